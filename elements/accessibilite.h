// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader and a keyboard need beyond the widgets' own support.

class QMenuBar;
class QString;
class QWidget;
class Étiquette;

// Labels used as buttons are presented as buttons that can be pressed, or as boxes that can be ticked when
// they say whether they are; other labels read their text. Pictures with a name are read as pictures, those
// left empty have none; panels are groups of the window. Installed once for the program; later calls do nothing.
void installerAccessibilitéÉléments();

// A ticked box has been ticked or cleared: a screen reader on it says so.
void signalerCochée(Étiquette *case_);

// Says a text to a screen reader now, wherever its user is: a notification of the window, never seen, shown
// again with the text as its name.
void annoncer(QWidget *fenêtre, const QString &texte);

// The menu bar is reached from the keyboard with F10 as well as with Alt pressed and released alone, alike.
// The captions keep their exact texts: no access key is added to them.
void rendreMenusAccessiblesAuClavier(QMenuBar *barre);
