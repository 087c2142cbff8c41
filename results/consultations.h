// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Readings asked from any thread and run by the one thread that owns a database connection: a Qt SQL
// connection is used only by the thread that opened it.

#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <vector>

class QSqlDatabase;

class Consultations {
public:
    using Lecture = std::function<void(QSqlDatabase &)>;

    // The owner's lock, and what wakes its thread.
    Consultations(std::mutex &sien, std::condition_variable &éveil) : verrou(sien), réveil(éveil) {}

    // From any thread but the owner's: waits until the owner has run the reading, or refused it (false).
    bool demander(Lecture lecture);

    // The owner's side, its lock held by l.
    bool enAttente() const { return !attendues.empty(); }
    // Each reading asked so far, run by `exécuter` with the lock released; `exécuter` says whether it ran.
    void répondre(std::unique_lock<std::mutex> &l, const std::function<bool(const Lecture &)> &exécuter);
    void refuserTout();

private:
    struct Attendue {
        Lecture lecture;
        std::promise<bool> faite;
    };
    std::mutex &verrou;
    std::condition_variable &réveil;
    std::vector<Attendue> attendues;
};
