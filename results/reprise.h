// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What can still be read of a damaged results file once it has been set aside.

#include <QString>

class QDateTime;
class QSqlDatabase;

struct Reprise {
    int ensembles = 0, questions = 0;
    int version = 0; // of the damaged file
};

// Copies into base, in base's transaction, the rows of the damaged file that can still be read, the sets, their
// questions and the server's outbox: each table in the order of its rows, through the table itself and never its
// indexes, up to the first page that cannot be read. Only the tables and columns base has are taken; rows base
// already holds are kept as they are. Counts the sets and questions.
Reprise reprendre(const QString &cheminAbîmé, QSqlDatabase &base);

// Where the recovery of the file is written, and the name it takes once complete.
QString nomReprise(const QString &cheminBase);
QString nomRepriseFaite(const QString &cheminBase);

// The name the damaged file at that time takes beside the results file, and the pattern of every such name.
QString nomMisDeCôté(const QString &cheminBase, const QDateTime &quand);
QString motifMisDeCôté(const QString &cheminBase);

// The name that opens a database file only to read it, with QSQLITE_OPEN_URI: without a journal beside it,
// the file is read as it lies, and no journal is made for it either.
QString adresseEnLecture(const QString &chemin);
