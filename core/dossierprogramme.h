// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program finds its pictures, recordings and help.

#include <QString>

// The folder of the program file when the data lies next to it (a build tree, a portable copy),
// otherwise the installed data folder found from there, so that any prefix works. When neither
// holds the data, the program's own folder. Always ends with one separator.
QString dossierProgramme(const QString &cheminProgramme);

// What a data folder holds, one line each: the folder, its pictures, its recordings, its help.
QString inventaireDonnées(const QString &dossier);
