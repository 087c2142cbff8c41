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
