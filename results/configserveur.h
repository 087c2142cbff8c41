// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a school tells each computer about its results server: one libpq connection string,
// "connexion=host=… dbname=cadrelia user=salle1", in the account's file or else the computer's.

#include "results/schemaserveur.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

struct ConfigurationServeur {
    QString connexion; // empty: no server, the results stay in the computer's own file
    QString fichier;   // the file read, for the messages
    QString erreur;    // in French, when the file is there but cannot be used
};

// ~/.config/cadrelia/serveur.conf, then /etc/cadrelia/serveur.conf.
QStringList fichiersConfigurationServeur();
// The first of the files that exists is the one read.
ConfigurationServeur lireConfigurationServeur(const QStringList &fichiers = fichiersConfigurationServeur());

// How the results store reaches the server.
struct OptionsServeur {
    QString connexion; // a libpq connection string
    // The computer's clock; the rows' times are set right by the server's when the two differ.
    std::function<QDateTime()> horloge = [] { return QDateTime::currentDateTime(); };
    // The server schema this program writes; lower for an older program.
    int version = versionServeur;
};
