// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's code: how long setting it and checking it take on this computer (the gate waits that long).

#include "bench/mesure.h"
#include "core/cleenseignant.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main()
{
    constexpr int tours = 11;
    std::vector<double> empreintes, vérifications;
    QString e;
    for (int i = 0; i < tours; ++i) {
        QElapsedTimer t;
        t.start();
        e = empreinteDuCode(QStringLiteral("4821"));
        empreintes.push_back(t.nsecsElapsed() / 1e9);
        t.restart();
        if (!codeConforme(QStringLiteral("4821"), e))
            return 1;
        vérifications.push_back(t.nsecsElapsed() / 1e9);
    }
    std::printf("hash: median %.3f s, max %.3f s; check: median %.3f s, max %.3f s (%d runs)\n", médiane(empreintes),
                *std::max_element(empreintes.begin(), empreintes.end()), médiane(vérifications),
                *std::max_element(vérifications.begin(), vérifications.end()), tours);
    return 0;
}
