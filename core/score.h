// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The flower pictures and the score text.

#include <QString>

// A flower picture is taken from the working directory, or else from the program's folder.
QString cheminFleur(const QString &fichier, const QString &dossierProg);

class QLocale;
// The score out of 20 as the child reads it: truncated to one decimal, in the given number format;
// "0" before the first question has been judged (fewer than 3 presses) or when nothing was recorded.
QString texteScore(int nbJustes, int nbFaux, int compteurDépart, const QLocale &format);
// The same score in tenths.
int dixièmesScore(int nbJustes, int nbFaux, int compteurDépart);
// A score out of 20 written as the child saw it, wherever it is shown again: a tenth only when there is one.
QString texteNoteSur20(double note, const QLocale &format);
