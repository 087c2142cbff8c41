// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as the program's captions hold them.

#include <QString>

// The number a caption reads as: its leading decimal number, 0 when there is none.
double valeurTexte(const QString &texte);
// Decimal text of a number as the program writes it ("12", "-5", "60.000065").
QString texteNombre(double nombre);
