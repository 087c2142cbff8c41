// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/sessionserveur.h"

#include "results/configserveur.h"
#include "results/schemaserveur.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

// Opens one PostgreSQL connection under a random name and checks it step by step; the first step
// that fails leaves its reason in erreur and ends the constructor, so callers read erreur before
// using base(). The destructor closes and removes that same connection.
SessionServeur::SessionServeur(const QString &connexion, int versionMin, const QString &tropAncien)
    : nom(QStringLiteral("classe-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // Qt's connection list is shared by the whole program and a repeated name replaces the earlier
    // connection, hence one name per session.
    QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nom);
    if (!base.isValid()) {
        erreur = QString::fromUtf8("Le pilote PostgreSQL de Qt (paquet libqt6sql6-psql) n'est pas installé.");
        return;
    }
    const ChaîneConnexion chaîne = chaîneConnexion(connexion);
    if (!chaîne.erreur.isEmpty()) {
        erreur = chaîne.erreur;
        return;
    }
    base.setConnectOptions(chaîne.texte);
    if (!base.open()) {
        erreur = QString::fromUtf8("Le serveur de l'école ne répond pas : vérifiez qu'il est en marche et que cet "
                                   "ordinateur est relié au réseau, puis réessayez. Détail pour l'informaticien : %1")
                     .arg(base.lastError().text().simplified());
        return;
    }
    QSqlQuery q(base);
    // The path comes first because the later statements resolve names through it. An empty answer
    // counts as failure too.
    if (!q.exec(instructionCheminServeur()) || !q.exec(instructionIdentitéServeur()) || !q.next()) {
        erreur = schémaAbsent(q);
        return;
    }
    enseignant = q.value(0).toBool();
    if (!q.exec(instructionVersionServeur()) || !q.next()) {
        erreur = schémaAbsent(q);
        return;
    }
    version = q.value(0).toInt();
    // With versionMin 4, a server at 3 gets tropAncien; version still holds 3.
    if (version < versionMin)
        erreur = tropAncien;
}

SessionServeur::~SessionServeur()
{
    // The temporary handle dies with this statement, since removeDatabase needs every copy and
    // query gone.
    QSqlDatabase::database(nom, false).close();
    QSqlDatabase::removeDatabase(nom);
}

QSqlDatabase SessionServeur::base() const { return QSqlDatabase::database(nom, false); }

QString SessionServeur::schémaAbsent(const QSqlQuery &q)
{
    return QString::fromUtf8("Le serveur de l'école n'a pas la base de Cadrelia que ce login peut lire (%1) : le "
                             "service informatique doit y passer le script cadrelia-serveur.sql.")
        .arg(q.lastError().text().simplified());
}

FilsServeur::~FilsServeur()
{
    // Waiting must precede QObject's destructor, which deletes these children: destroying a
    // running QThread aborts the program.
    for (QThread *fil : findChildren<QThread *>(Qt::FindDirectChildrenOnly))
        fil->wait();
}
