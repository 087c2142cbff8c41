// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work done ahead on two threads of the program's own, for whoever needs it first: a thread, or the one that
// asks for the result before any thread has begun it, which then does it itself rather than wait in a queue.
// Two threads are enough to keep ahead of the window being built, and each thread costs its memory.

#include <QThreadPool>
#include <atomic>
#include <functional>
#include <future>
#include <memory>

QThreadPool &filsDevancés();
// Drops what no thread has begun and waits for the rest: what a window asked for ends with it.
void attendreDevancés();

template <class T> class Devancé {
public:
    static std::shared_ptr<Devancé> lancer(std::function<T()> travail)
    {
        auto d = std::shared_ptr<Devancé>(new Devancé(std::move(travail)));
        // Work nobody waits for any more is not done.
        filsDevancés().start([attendu = std::weak_ptr<Devancé>(d)] {
            if (const auto encore = attendu.lock())
                encore->faire();
        });
        return d;
    }
    // Waits for a thread that has begun it.
    T résultat()
    {
        faire();
        return fait.get();
    }

private:
    explicit Devancé(std::function<T()> t) : travail(std::move(t)) {}
    void faire()
    {
        if (!pris.test_and_set())
            promesse.set_value(travail());
    }
    std::function<T()> travail;
    std::atomic_flag pris;
    std::promise<T> promesse;
    std::shared_future<T> fait = promesse.get_future().share();
};
