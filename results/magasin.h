// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results database of the user account: one SQLite file, written by a thread of its own so that
// judging a question never waits for the disk. Whatever cannot be written yet (the file locked by
// another copy, read-only, the disk full) waits in memory and is written when the file takes it again.

#include "core/resultat.h"
#include "results/bilan.h"
#include "results/configserveur.h"
#include "results/consultations.h"
#include "results/releve.h"
#include "results/revisionseleve.h"

#include <QStringList>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <variant>

class ExpéditeurServeur;
class QSqlDatabase;

class MagasinRésultats {
public:
    // The file is "resultats.sqlite" in that folder, created with the folder when missing. With a server's
    // connection, every event also goes to the school's server (results/expediteur.h).
    explicit MagasinRésultats(const QString &dossierDonnées, OptionsServeur serveur = {});
    // Writes what it still can, then closes the file.
    ~MagasinRésultats();
    MagasinRésultats(const MagasinRésultats &) = delete;
    MagasinRésultats &operator=(const MagasinRésultats &) = delete;

    static QString nomFichier() { return QStringLiteral("resultats.sqlite"); }
    QString chemin() const { return cheminBase; }

    // The set's questions are left empty here: each comes with noter(), which gives the uid it is stored under.
    void débuter(const EnsembleJoué &ensemble);
    QString noter(const QString &cléEnsemble, const QuestionJugée &question);
    void clore(const QString &cléEnsemble, FinEnsemble état, const QDateTime &fin, double score);
    // With a class, on the school's server only that class's pupil of the name (Effacement::classe).
    void effacerÉlève(const QString &élève, const std::optional<QString> &classe = std::nullopt);
    void toutEffacer();
    // The sets kept under one name go to another: a pupil renamed, or two names of one pupil merged. In this
    // computer's file; the server keeps the names it was sent.
    void renommerÉlève(const QString &ancien, const QString &nouveau);

    // Each reading below fails, saying why in French with what to do, when a query of the file or the server
    // stopped part-way (a timeout, the connection lost): never an empty reading in its place. A file that cannot
    // be opened is no failure: what waits in memory is read, and the incidents say why the rest is not.

    // Everything kept, or one child's, of the sets begun in the period, what still waits in memory included;
    // first tries once more to write it. With a teacher's login, what the server holds of the whole class.
    Résultat<Relevé> lire(const std::optional<Inscrit> &élève = std::nullopt, const Période &période = {});
    // Each set's figures for the period, every child's, what still waits in memory included.
    // Without détaillés, only what the class's lines need (results/bilan.h); one child's when élève is named.
    Résultat<std::vector<BilanEnsemble>> bilans(const Période &période, const std::optional<Inscrit> &élève = std::nullopt,
                                                bool détaillés = true);
    // Every child's missed times, what still waits in memory included.
    Résultat<HeuresManquées> heuresManquées();
    // The children with a set kept or waiting in memory, in the French order of the names, each of a class once;
    // a teacher's login has those of her classes on the server.
    Résultat<std::vector<Inscrit>> inscrits();
    // Their first names, each once.
    Résultat<QStringList> élèves();
    // Runs a reading of the file's tables on the writer's own connection, once what was sent before is
    // written or waits in memory; with a teacher's login, of the server's. A failure, and the reading not run,
    // when the file cannot be opened.
    Résultat<> consulter(const Consultations::Lecture &lecture);
    // The same on this computer's file alone, with any login: never the network.
    Résultat<> consulterIci(const Consultations::Lecture &lecture);
    // What happened to the file since the last call, in French, each kind once.
    QStringList incidents();
    // What was told before and holds no more, each once since the last call: the server's failures once it
    // answers again, its answering again once it fails.
    QStringList incidentsCaducs();
    // Questions and sets waiting in memory for the file.
    int enAttente();
    // Something to tell the teacher with the rest, the server's configuration for one.
    void noterIncident(const QString &texte);

    // Where the readings come from: this computer's file, alone (no server) or beside a server that holds the
    // class (a classroom computer); the whole class on the server (a teacher's login); or nothing, the server
    // being out of reach of a teacher's login, whose own file never stands in for the class.
    enum class Source { fichier, fichierDuPoste, classe, classeIllisible };
    Source source() const;
    // Why the class cannot be read, with what to do; empty unless the source is classeIllisible.
    QString lectureImpossible() const;

    // Rows written here that the server has not confirmed; none without a server.
    int enAttenteServeur() const;
    bool serveurEnPanne() const;
    // Connected with a teacher's login: the server holds the whole class.
    bool serveurEnseignant() const;
    // The school's server's connection string; empty without a server.
    QString connexionServeur() const;
    // The pupils a computer of a school's server offers the child (its classes', or the names played where
    // its login serves no class), as last read, in the French order; "Sans prénom" left out. Each call reads
    // them again in the background, so that the window never waits on the network; none without a server.
    QStringList élèvesDuServeur();
    // The network is back: the server is tried at once.
    void réessayerServeur();
    // One child's answers of the last days from every computer of her class, as the school's server gives any
    // login (results/revisionseleve.h), read on the server's sending thread: `reçues` hears them on another
    // thread than the caller's once the server answered, and never without a server, when it cannot be read or
    // when its schema is older (a trace then). The caller never waits.
    void réponsesDuServeur(const QString &élève, std::function<void(std::vector<RéponseDonnée>)> reçues);

    // correction: from this computer's clock to the server's, in ms, as known when the event was made; none when
    // not known yet. The server's times are set right by it.
    struct Début { EnsembleJoué ensemble; std::optional<qint64> correction = {}; };
    struct Question { QString clé; QuestionJugée question; QString uid; std::optional<qint64> correction = {}; };
    struct Clôture { QString clé; FinEnsemble état; QDateTime fin; double score; std::optional<qint64> correction = {}; };
    // Sent to the server only when made with a teacher's login, and by that login alone; it erases there only
    // what had arrived before it was made.
    struct Effacement {
        std::optional<QString> élève; // none: every child
        QDateTime quand;
        QString login;
        bool enseignant = false;
        std::optional<qint64> correction = {};
        // On the server, the pupil of that class only ("" for the sets of no class); none: every pupil of that
        // name the login may erase. This computer's file, of one class, erases the name.
        std::optional<QString> classe = {};
    };
    struct Renommage { QString ancien, nouveau; };
    using Événement = std::variant<Début, Question, Clôture, Effacement, Renommage>;

private:
    void envoyer(Événement e);
    void noterIncidentServeur(const QString &texte, bool rétabli);
    // The children of the sets waiting in memory added, those erased there taken away.
    void ajouterEnMémoire(QStringList &noms);
    Effacement effacement(std::optional<QString> élève, std::optional<QString> classe = std::nullopt) const;
    std::optional<qint64> correction() const;
    // A reading run on the server, for a teacher's login: none when the reading belongs to the file.
    std::optional<Consultations::Issue> consulterServeur(const Consultations::Lecture &lecture);
    // On the server or the file, as consulter.
    Consultations::Issue consultation(const Consultations::Lecture &lecture);
    void boucle();

    const QString dossier, cheminBase;
    std::mutex verrou;
    std::condition_variable réveil;
    std::deque<Événement> file;
    // Under verrou: the events the file took so far, and how many of the first ones waiting in file were handed
    // to the server's sender because the file refused them.
    qint64 écrits = 0;
    std::size_t remis = 0;
    struct Lecture {
        std::optional<Inscrit> élève;
        Période période;
        std::promise<Résultat<Relevé>> lu;
    };
    std::vector<Lecture> lectures;
    Consultations consultations{verrou, réveil};
    QStringList nouveauxIncidents;
    // Under verrou: the server's failures told since it last answered, that answer, and what holds no more.
    QStringList pannesDites, caducs;
    QString retourDit;
    bool arrêt = false;
    // Held shared while the server's sender has the file open, alone by the writer to set a damaged file aside.
    std::shared_mutex accèsFichier;
    std::unique_ptr<ExpéditeurServeur> expéditeur;
    std::thread écrivain;
    std::mutex verrouNoms;
    QStringList nomsServeur;
    // Ended before the sender it reads through.
    std::future<void> lectureNoms;
    // A child's answers from the server: one reading at a time, and of those asked meanwhile only the last, so
    // that a server out of reach costs one connection's wait however often the child changes. Under
    // verrouRéponses; the reading is waited for before the sender stops.
    struct DemandeRéponses {
        QString élève;
        std::function<void(std::vector<RéponseDonnée>)> reçues;
    };
    std::mutex verrouRéponses;
    std::optional<DemandeRéponses> demandeRéponses;
    bool lectureRéponsesEnCours = false;
    std::future<void> lectureRéponses;
    void lireRéponsesDemandées();
};
