// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The paints of a window, as times from the start: how long the window went without drawing.

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <vector>

class Peintures : public QObject {
public:
    QElapsedTimer chrono;
    std::vector<qint64> instants;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            instants.push_back(chrono.nsecsElapsed());
        return false;
    }
    // The longest gap between two paints, the second one in [de, à) ns.
    double plusLongue(qint64 de, qint64 à) const
    {
        qint64 m = 0;
        for (std::size_t i = 1; i < instants.size(); ++i)
            if (instants[i] >= de && instants[i] < à)
                m = std::max(m, instants[i] - instants[i - 1]);
        return double(m) / 1e6;
    }
};
