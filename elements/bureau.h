// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program presents itself to the desktop, whatever the user's language.

#include <thread>
#include <vector>

class QApplication;
class QObject;
class QString;
class QRect;
class QWidget;

// Before the application is made. On X11 the frames go to the server over the connection, not through shared
// memory: a caterpillar's step repaints where the last step was drawn, and with shared memory each such frame
// first waits for the server to have read the last one, a round trip every 80 ms; over the connection the frames
// simply queue. A setting of the user's own for it is left as it is.
void préparerEnvoiDesImages();

// The name docks and window managers match with the desktop entry ("cadrelia"), the widget style,
// and Qt's own texts (message box buttons, context menus) in French.
void préparerApplication(QApplication &application);

// Once the application is made. The first window to need them reads the font configuration and, for screen
// readers, joins the session bus: waits of several milliseconds each on the main thread, before the first frame.
// Both are shared and safe from any thread: other threads start them while the window is built. The threads are
// joined when the returned object goes, which must be before the application.
std::vector<std::jthread> devancerPolicesEtBus();

// Qt's French texts from its translations in dossier; the message box buttons in French even without them.
// The translators belong to propriétaire.
void installerTraductions(QObject *propriétaire, const QString &dossier);

// Puts a top-level window's centre, frame included, on the centre of an area of the screen.
void centrerSur(QWidget *fenêtre, const QRect &zone);
