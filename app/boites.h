// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's message boxes: modal, centred over the window that asks, wide enough for their title.

class QString;
class QWidget;

// "Oui" or "Non", no icon; "Non" is the default and the answer of Escape, so that no stray key quits.
bool demanderParBoîte(QWidget *parent, const QString &texte, const QString &titre);
// A notice with "OK".
void informerParBoîte(QWidget *parent, const QString &texte, const QString &titre);
