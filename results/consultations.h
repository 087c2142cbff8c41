// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Readings asked from any thread and run by the one thread that owns a database connection: a Qt SQL
// connection is used only by the thread that opened it.

#include <QSqlError>
#include <QString>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <vector>

class QSqlDatabase;

class Consultations {
public:
    // A reading gives the database's error that stopped it; an invalid one when it read everything.
    using Lecture = std::function<QSqlError(QSqlDatabase &)>;

    // What became of a reading: read whole; not run, the owner's database not open now; or stopped part-way,
    // with why in French, what to do included.
    struct Issue {
        enum Quoi { lue, nonLue, échouée } quoi = lue;
        QString raison;
        explicit operator bool() const { return quoi == lue; }
    };

    // The owner's lock, and what wakes its thread.
    Consultations(std::mutex &sien, std::condition_variable &éveil) : verrou(sien), réveil(éveil) {}

    // From any thread but the owner's: waits until the owner has run the reading, or refused it.
    Issue demander(Lecture lecture);

    // The owner's side, its lock held by l.
    bool enAttente() const { return !attendues.empty(); }
    // Each reading asked so far, run by `exécuter` with the lock released.
    void répondre(std::unique_lock<std::mutex> &l, const std::function<Issue(const Lecture &)> &exécuter);
    void refuserTout();

private:
    struct Attendue {
        Lecture lecture;
        std::promise<Issue> faite;
    };
    std::mutex &verrou;
    std::condition_variable &réveil;
    std::vector<Attendue> attendues;
};
