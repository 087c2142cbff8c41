// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The school's server seen from one computer. Each event written to the results file also goes, in the
// same transaction, into its outbox (the table envois), with an identifier made here; a thread of its own
// sends the outbox in order and empties it only once the server confirmed. The server stores a row once
// however often it comes: a set by its key, a question by its identifier.

#include "results/magasin.h"

#include <QJsonObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <thread>

class QSqlDatabase;
class QSqlQuery;

class ExpéditeurServeur {
public:
    // signaler hears, in French, each kind of trouble once, and when the rows could be sent again (rétabli: what
    // was said of the failures holds no more). The file is
    // opened under accèsFichier, shared.
    ExpéditeurServeur(const QString &cheminBase, std::shared_mutex &accèsFichier, OptionsServeur options,
                      std::function<void(const QString &, bool rétabli)> signaler);
    ~ExpéditeurServeur();
    ExpéditeurServeur(const ExpéditeurServeur &) = delete;
    ExpéditeurServeur &operator=(const ExpéditeurServeur &) = delete;

    // In the writer's transaction of each event.
    static bool créerBoîte(QSqlQuery &q);
    // rang: the row's place in the outbox, the next one when 0.
    static bool mettreEnBoîte(QSqlQuery &q, const MagasinRésultats::Événement &e, qint64 rang = 0);
    // After a recovery, in its transaction: the rows of the file the server has not confirmed and the outbox
    // lost, put back in it. Starts before every row kept, the rest after them; the server stores each once.
    static bool refaireBoîte(QSqlDatabase &base);

    // New rows in the outbox: sent at once unless the server is failing, then after the pause.
    void réveiller();
    // The network is back: try at once, whatever the pause.
    void réessayer();
    // Rows the server has not confirmed yet, those kept in memory included.
    int enAttente() const { return àEnvoyer + gardés; }

    // An event the results file refused, numbered by the writer in the order of the events: sent to the server
    // after the outbox, and kept in memory until the server confirmed it or the file took it.
    void garder(qint64 numéro, const MagasinRésultats::Événement &e);
    // The file took every event up to that number: its outbox sends them.
    void écrits(qint64 jusquÀ);
    // Stops the sending, after one last try of what is kept in memory while the server answers. Then, the
    // events from that number on that the server has not confirmed.
    int arrêter(qint64 depuis);
    bool enPanne() const { return panne; }
    // The login of the last connection, and its role; no login before the first.
    struct Identité {
        QString login;
        bool enseignant = false;
    };
    Identité identité() const;
    const QString &connexion() const { return options.connexion; }
    // The computer's clock.
    QDateTime heure() const { return options.horloge(); }
    // From the computer's clock to the server's now, in ms: the last measurement carried to now by a clock that
    // nobody sets, so that a clock set right since then is seen. None before the first measurement; 0 when the
    // two agree within a minute.
    std::optional<qint64> correction() const;
    struct Mesure {
        QDateTime serveur;                           // the server's time then
        std::chrono::steady_clock::time_point quand; // when
    };
    // The login's role, as the last connection found it, this run or an earlier one with the same connection.
    enum class Rôle { inconnu, poste, enseignant };
    Rôle rôle() const { return rôleConnu; }
    bool enseignant() const { return rôleConnu == Rôle::enseignant; }
    // Runs a reading of the server's tables on the sending thread's connection, connecting again first when
    // the connection was lost. Not run when the server cannot be reached now (why in French) or, unless
    // toutRôle, the login is not a teacher's (no reason); failed when a query was stopped part-way.
    Consultations::Issue consulter(const Consultations::Lecture &lecture, bool toutRôle = false);
    // Why the last reading failed, in French with what to do; empty when it was read.
    QString lectureImpossible() const;

private:
    void boucle();

    const QString cheminBase;
    std::shared_mutex &accèsFichier;
    const OptionsServeur options;
    const std::function<void(const QString &, bool rétabli)> signaler;
    mutable std::mutex verrou;
    std::condition_variable réveil;
    bool nouveau = true, maintenant = false, arrêt = false;
    Consultations consultations{verrou, réveil};
    std::atomic<int> àEnvoyer = 0, gardés = 0;
    std::deque<std::pair<qint64, QJsonObject>> mémoire; // under verrou
    mutable std::mutex verrouIdentité;
    Identité connue;
    std::optional<Mesure> mesure; // under verrouIdentité
    std::atomic<bool> panne = false;
    std::atomic<Rôle> rôleConnu = Rôle::inconnu;
    QString raisonLecture; // under verrou
    std::thread fil;
};

// "Détail pour l'informaticien", on a line of its own after the teacher's text; nothing without a detail.
QString texteDétail(const QString &détail);

// The longest pause between two tries of a failing server.
constexpr std::chrono::seconds pauseServeurMax(60);
