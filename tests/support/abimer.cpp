// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/abimer.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

// Asks SQLite for the root page of the index and the page size, then overwrites that page through
// plain file access once the database is closed.
bool abîmerIndex(const QString &chemin, const QString &index)
{
    qint64 page = 0, taille = 0;
    const QString nom = QUuid::createUuid().toString();
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom);
        base.setDatabaseName(chemin);
        if (base.open()) {
            QSqlQuery q(base);
            q.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"));
            q.addBindValue(index);
            if (q.exec() && q.next())
                page = q.value(0).toLongLong();
            if (q.exec(QStringLiteral("PRAGMA page_size")) && q.next())
                taille = q.value(0).toLongLong();
        }
    }
    // Qt wants no QSqlDatabase or QSqlQuery left alive on a connection being removed; the end of
    // the inner block has destroyed both.
    QSqlDatabase::removeDatabase(nom);
    QFile f(chemin);
    // Pages count from 1, so page 5 of 4096 bytes starts at 16384. A "-wal" file could hold a
    // newer copy of the page.
    if (page <= 1 || taille <= 0 || QFile::exists(chemin + QStringLiteral("-wal")) || !f.open(QIODevice::ReadWrite)
        || !f.seek((page - 1) * taille))
        return false;
    return f.write(QByteArray(int(taille), '\x5A')) == taille;
}
