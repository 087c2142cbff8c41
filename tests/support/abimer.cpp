// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/abimer.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace {

// The page the query names, overwritten with bytes no page has.
bool écraser(const QString &chemin, const QString &requête, const QString &nomObjet)
{
    qint64 page = 0, taille = 0;
    // A fresh UUID names the connection, because addDatabase would replace an existing connection
    // of the same name.
    const QString nom = QUuid::createUuid().toString();
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom);
        base.setDatabaseName(chemin);
        if (base.open()) {
            QSqlQuery q(base);
            q.prepare(requête);
            q.addBindValue(nomObjet);
            // A query that fails or finds no row leaves page at 0, which the test below turns into
            // false before the file is touched.
            if (q.exec() && q.next())
                page = q.value(0).toLongLong();
            if (q.exec(QStringLiteral("PRAGMA page_size")) && q.next())
                taille = q.value(0).toLongLong();
        }
    }
    // The inner block has ended by now, so base and q are gone. Removing a connection that they
    // still used would draw a Qt warning, and the file would be overwritten while SQLite had it
    // open.
    QSqlDatabase::removeDatabase(nom);
    QFile f(chemin);
    // SQLite counts pages from 1, so page 5 of 4096 bytes starts at 4 * 4096 = 16384. Page 1 is
    // refused because it holds the file header. A "-wal" file could hold a newer copy of the page,
    // which would hide the damage. ReadWrite keeps the rest of the file, where WriteOnly alone
    // would truncate it.
    if (page <= 1 || taille <= 0 || QFile::exists(chemin + QStringLiteral("-wal")) || !f.open(QIODevice::ReadWrite)
        || !f.seek((page - 1) * taille))
        return false;
    return f.write(QByteArray(int(taille), '\x5A')) == taille;
}

} // namespace

bool abîmerIndex(const QString &chemin, const QString &index)
{
    return écraser(chemin, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), index);
}

// The integer division picks row 3 of 5 leaves and row 2 of 4. With fewer than three the query
// gives no row, so écraser returns false.
bool abîmerTable(const QString &chemin, const QString &table)
{
    // Leaf pages in the order of the rows; the middle one if there are three or more.
    return écraser(chemin,
                   QStringLiteral("WITH f AS (SELECT pageno, row_number() OVER (ORDER BY path) AS r, count(*) OVER () "
                                  "AS n FROM dbstat WHERE name = ? AND pagetype = 'leaf') "
                                  "SELECT pageno FROM f WHERE n >= 3 AND r = (n + 1) / 2"),
                   table);
}
