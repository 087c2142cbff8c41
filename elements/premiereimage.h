// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The moment the first frame of the program's windows is on the screen, for whoever measures the start.

#include <QObject>
#include <functional>

// Calls Peinte once, on the event-loop turn after the first widget was painted: by then the frame has been
// handed to the display.
class PremièreImage : public QObject {
public:
    explicit PremièreImage(std::function<void()> peinte);

protected:
    bool eventFilter(QObject *objet, QEvent *e) override;

private:
    std::function<void()> Peinte;
    bool vue = false;
};

// With the category cadrelia.demarrage on, logs the wall-clock time of the first frame, in seconds.
void journaliserPremièreImage(QObject *propriétaire);

// What the start leaves for after its first frame: runs travail one event-loop turn after the first frame, so that
// the frame's log above is written first. Not run if propriétaire goes before.
void aprèsPremièreImage(QObject *propriétaire, std::function<void()> travail);
