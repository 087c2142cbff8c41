// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class of a computer without a school server: the pupils' first names, one a line, in "classe.txt" beside
// the results file. The teacher makes it; the child picks a name from it, never types one.

#include "core/resultat.h"

#include <QStringList>

QString fichierClasse(const QString &dossierDonnées);
// The names kept, cleaned and in the French order; none when there is no file.
QStringList lireClasse(const QString &dossierDonnées);
Résultat<> écrireClasse(const QString &dossierDonnées, QStringList prénoms);

// Why that name cannot join the class (empty, the name of the results kept without one, already there
// written alike); empty when it can.
QString refusPrénom(const QString &prénom, const QStringList &classe);

// The first names of a spreadsheet's CSV: the first field of each line, a heading line ("Prénom", "Nom")
// left out, the separator ";" or ",", quotes and a byte order mark understood.
QStringList prénomsDuCsv(const QByteArray &csv);
// The names added to the class in that order; one already there, written alike, gets a number ("Léa 2").
QStringList classeAvec(QStringList classe, const QStringList &ajoutés);
