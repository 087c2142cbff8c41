// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/consultations.h"

#include <utility>

Consultations::Issue Consultations::demander(Lecture lecture)
{
    // The future is taken under the lock, as the owner may empty the list once it is released; the
    // wait comes after, or the owner could never take the lock.
    std::future<Issue> faite;
    {
        std::lock_guard l(verrou);
        attendues.push_back({std::move(lecture), {}});
        faite = attendues.back().faite.get_future();
    }
    réveil.notify_all();
    return faite.get();
}

void Consultations::répondre(std::unique_lock<std::mutex> &l, const std::function<Issue(const Lecture &)> &exécuter)
{
    if (attendues.empty())
        return;
    // Emptied before unlocking: readings asked meanwhile wait for the next call.
    auto enCours = std::exchange(attendues, {});
    l.unlock();
    for (Attendue &a : enCours)
        a.faite.set_value(exécuter(a.lecture));
    l.lock();
}

void Consultations::refuserTout()
{
    for (Attendue &a : std::exchange(attendues, {}))
        a.faite.set_value({Issue::nonLue, {}});
}
