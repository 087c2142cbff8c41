// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results as a spreadsheet in the French way: UTF-8 with a byte order mark, semicolons, decimal
// commas, one row per question.

#include "core/resultat.h"
#include "results/releve.h"

#include <QByteArray>

// One field, quoted; a leading character that would start a formula is neutralised.
QString champCsv(const QString &texte);
// Where the sets are of pupils of more than one class, a last column names the class.
QByteArray csvRésultats(const Relevé &relevé);

// Writes the whole file or nothing: a temporary file renamed at the end. On failure the reason, in French,
// for the teacher.
Résultat<> écrireFichier(const QString &chemin, const QByteArray &contenu);
