// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program presents itself to the desktop, whatever the user's language.

class QApplication;
class QRect;
class QWidget;

// The name docks and window managers match with the desktop entry ("cadrelia"), the widget style,
// and Qt's own texts (message box buttons, context menus) in French.
void préparerApplication(QApplication &application);

// Puts a top-level window's centre on the centre of an area of the screen.
void centrerSur(QWidget *fenêtre, const QRect &zone);
