// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program presents itself to the desktop, whatever the user's language.

class QApplication;

// The name docks and window managers match with the desktop entry ("cadrelia"), the widget style,
// and Qt's own texts (message box buttons, context menus) in French.
void préparerApplication(QApplication &application);
