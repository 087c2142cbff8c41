// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/reprise.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>
#include <QVariant>

namespace {

QStringList colonnes(QSqlDatabase &base, const QString &table)
{
    QStringList noms;
    QSqlQuery q(base);
    // PRAGMA takes no bound parameter; the table is a name of ours.
    if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        while (q.next())
            noms << q.value(1).toString();
    return noms;
}

int copier(QSqlDatabase &abîmée, QSqlDatabase &base, const QString &table)
{
    const QStringList vieilles = colonnes(abîmée, table);
    QStringList communes;
    for (const QString &c : colonnes(base, table))
        if (vieilles.contains(c))
            communes << c;
    if (communes.isEmpty())
        return 0;
    const QString liste = communes.join(QStringLiteral(", "));
    QSqlQuery lue(abîmée), écrite(base);
    lue.setForwardOnly(true);
    if (!lue.exec(QStringLiteral("SELECT %1 FROM %2 NOT INDEXED ORDER BY rowid").arg(liste, table)))
        return 0;
    écrite.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                       .arg(table, liste, QStringList(communes.size(), QStringLiteral("?")).join(", ")));
    int copiées = 0;
    // A page that cannot be read ends the walk: next() fails there.
    while (lue.next()) {
        for (int i = 0; i < communes.size(); ++i)
            écrite.bindValue(i, lue.value(i));
        copiées += écrite.exec() && écrite.numRowsAffected() > 0 ? 1 : 0;
    }
    return copiées;
}

} // namespace

Reprise reprendre(const QString &cheminAbîmé, QSqlDatabase &base)
{
    Reprise r;
    const QString nom = QUuid::createUuid().toString();
    {
        QSqlDatabase abîmée = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom);
        abîmée.setDatabaseName(adresseEnLecture(cheminAbîmé));
        abîmée.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (abîmée.open()) {
            QSqlQuery version(abîmée);
            if (version.exec(QStringLiteral("PRAGMA user_version")) && version.next())
                r.version = version.value(0).toInt();
            // The sets first: a question comes back only with its set.
            r.ensembles = copier(abîmée, base, QStringLiteral("ensembles"));
            r.questions = copier(abîmée, base, QStringLiteral("questions"));
            // The rows the server has not confirmed, under the identifiers it knows them by: each is sent once,
            // and those it confirmed are not sent again. What a damaged page hides is made again from the rows.
            copier(abîmée, base, QStringLiteral("envois"));
        }
        abîmée.close();
    }
    QSqlDatabase::removeDatabase(nom);
    return r;
}

QString nomMisDeCôté(const QString &cheminBase, const QDateTime &quand)
{
    return cheminBase + QStringLiteral(".abimee-") + quand.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString nomReprise(const QString &cheminBase) { return cheminBase + QStringLiteral(".reprise"); }

QString nomRepriseFaite(const QString &cheminBase) { return cheminBase + QStringLiteral(".reprise-faite"); }

QString adresseEnLecture(const QString &chemin)
{
    QUrl adresse = QUrl::fromLocalFile(chemin);
    if (!QFile::exists(chemin + QStringLiteral("-wal")))
        adresse.setQuery(QStringLiteral("immutable=1"));
    return adresse.toString(QUrl::FullyEncoded);
}

QString motifMisDeCôté(const QString &cheminBase)
{
    return QFileInfo(cheminBase).fileName() + QStringLiteral(".abimee-*");
}
