// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading the help document into the viewer.

#include "core/resultat.h"

#include <QString>

class QTextDocument;

// Larger help files are not read: the window must not stall on a huge file.
constexpr qint64 tailleAideMax = 4 * 1024 * 1024;

// Fills doc with the RTF document at chemin, or with a short message when it cannot be shown, and then
// tells why.
Résultat<> chargerAide(const QString &chemin, QTextDocument &doc);

// Draws a loaded document that many times larger: its fonts, margins and indents.
void agrandirDocument(QTextDocument &doc, double échelle);
