// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every benchmark measures with: the median of its runs, and one run's milliseconds.

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

inline double médiane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template <typename F> double chrono(F &&f)
{
    QElapsedTimer c;
    c.start();
    f();
    return double(c.nsecsElapsed()) / 1e6;
}
