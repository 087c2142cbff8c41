// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program presents itself to the desktop, whatever the user's language.

class QApplication;
class QObject;
class QString;
class QRect;
class QWidget;

// The name docks and window managers match with the desktop entry ("cadrelia"), the widget style,
// and Qt's own texts (message box buttons, context menus) in French.
void préparerApplication(QApplication &application);

// Qt's French texts from its translations in dossier; the message box buttons in French even without them.
// The translators belong to propriétaire.
void installerTraductions(QObject *propriétaire, const QString &dossier);

// Puts a top-level window's centre, frame included, on the centre of an area of the screen.
void centrerSur(QWidget *fenêtre, const QRect &zone);
