// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The private PostgreSQL that pg_demarrer.sh started for the suite (its state file named by CADRELIA_PG):
// psql as its superuser or as a login, a database per test made by the shipped script, stop and start.

#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

struct ServeurPrivé {
    QString bin, données, socket, compte;
    int port = 0;

    // False when the suite runs without the fixture.
    bool lire();
    // psql as the superuser on the private socket; the error text on failure, empty on success.
    QString psql(const QString &base, const QString &sql, QString *sortie = nullptr) const;
    // psql as the superuser left running: a transaction it opens holds what it took until sql ends.
    std::unique_ptr<QProcess> psqlPendant(const QString &base, const QString &sql) const;
    // psql as a login over TCP, its password taken from PGPASSFILE; the error text, empty on success.
    QString psqlEn(const QString &login, const QString &base, const QString &sql, QString *sortie = nullptr) const;
    // A new database made by cadrelia-serveur.sql, stopped at that version of the schema.
    QString nouvelleBase(int version);
    // The shipped script run again by the superuser; the error text, empty on success.
    QString passerScript(const QString &base) const;
    QString connexion(const QString &login, const QString &base) const;
    // The cluster's logins: salle1, salle2 and salle_b in cadrelia_poste, maitresse and maitre_b in
    // cadrelia_enseignant, and their passwords in that file, named by PGPASSFILE (salle2's wrong on purpose).
    // The error text, empty on success.
    QString créerLogins(const QString &fichierMotsDePasse) const;
    bool arrêter() const; // as a crash would: pg_ctl stop -m immediate
    bool démarrer() const;

private:
    QString lancer(const QString &programme, const QStringList &arguments, const QString &entrée,
                   QString *sortie, const QStringList &environnement = {}) const;
    QStringList enCompte(const QString &programme, const QStringList &arguments, QString &lancé) const;
    int bases = 0;
};
