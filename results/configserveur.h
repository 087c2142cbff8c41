// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a school tells each computer about its results server: one libpq connection string,
// "connexion=host=… dbname=cadrelia user=salle1", in the computer's file or, where it has none, the account's.

#include "results/schemaserveur.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

struct ConfigurationServeur {
    QString connexion; // empty: no server, the results stay in the computer's own file
    QString fichier;   // the file read, for the messages
    QString erreur;    // in French, when the file is there but cannot be used
};

// /etc/cadrelia/serveur.conf, then ~/.config/cadrelia/serveur.conf: a child's account does not take its
// results off the school's server.
QStringList fichiersConfigurationServeur();
// The first of the files that exists is the one read, even when it cannot be used.
ConfigurationServeur lireConfigurationServeur(const QStringList &fichiers = fichiersConfigurationServeur());

// A connection string as libpq reads it (keywords or a postgresql:// URI), written again keyword by keyword,
// quoted, with the timeouts the program needs where neither the string nor libpq's environment sets them:
// connect_timeout, tcp_user_timeout, and options with statement_timeout and lock_timeout. An error, in
// French, for a string libpq refuses or one with a password. The string is read as Qt's driver hands it on.
struct ChaîneConnexion {
    QString texte;
    QString erreur;
};
ChaîneConnexion chaîneConnexion(const QString &écrite);

// How the results store reaches the server.
struct OptionsServeur {
    QString connexion; // a libpq connection string
    // The computer's clock; the rows' times are set right by the server's when the two differ.
    std::function<QDateTime()> horloge = [] { return QDateTime::currentDateTime(); };
    // The server schema this program writes; lower for an older program.
    int version = versionServeur;
};
