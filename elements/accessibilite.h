// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader and a keyboard need beyond the widgets' own support.

class QMenuBar;

// Labels used as buttons are presented as buttons that can be pressed; other labels read their text.
// Installed once for the program; later calls do nothing.
void installerAccessibilitéÉtiquettes();

// The menu bar is reached from the keyboard with F10 as well as with Alt pressed and released alone, alike.
// The captions keep their exact texts: no access key is added to them.
void rendreMenusAccessiblesAuClavier(QMenuBar *barre);
