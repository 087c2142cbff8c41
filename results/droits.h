// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the file system lets this account do with the results file, asked before SQLite opens it: SQLite
// would open a file it cannot write read-only without a word, and the journals it makes beside it then
// take the file's mode, so that they stay read-only once the file itself is set right.

#include <QString>

enum class Droits { complets, fichierEnLectureSeule, fichierIllisible, dossierFermé, journalFermé, supportEnLectureSeule };

// A journal left read-only beside a file that is writable again is given the file's mode when it can be.
// journal receives the path of one that could not.
Droits droitsDuFichier(const QString &cheminBase, QString *journal = nullptr);

// The results folder, made when missing, and the results file with its journals, closed to other accounts:
// the children of a class share computers. Done by the path alone, for the reason above.
void fermerDossier(const QString &dossier);
void fermerFichier(const QString &cheminBase);
