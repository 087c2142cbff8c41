// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outside services the window depends on; tests replace them with doubles.

#include "core/cleenseignant.h"
#include "core/ensembles.h"

#include <QStringList>
#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

class HorlogeSystème {
public:
    virtual ~HorlogeSystème() = default;
    virtual QTime maintenant() const = 0;
    // The date and time, UTC: what must outlive the program is counted by it.
    virtual QDateTime instant() const = 0;
    // The time of day in the desktop's own time format, seconds included.
    virtual QString texteHeure() const = 0;
};

class GénérateurAléatoire {
public:
    virtual ~GénérateurAléatoire() = default;
    // Uniform on [0, 1).
    virtual double Rnd() = 0;
    virtual void réinitialiserDepuisHorloge() = 0;
};

// Mirrors the commands of a multimedia player: stop, close, open a file, play it.
class LecteurSon {
public:
    virtual ~LecteurSon() = default;
    virtual void stop() = 0;
    virtual void close() = 0;
    virtual void open(const QString &chemin) = 0;
    virtual void play() = 0;
    // True once the open file has played to its end, and whenever nothing is playing.
    virtual bool finFichier() const = 0;
};

// The message boxes, modal over parent: a Yes/No question (true for Yes) and a notice.
struct Dialogues {
    std::function<bool(QWidget *parent, const QString &texte, const QString &titre)> demanderOuiNon;
    std::function<void(QWidget *parent, const QString &texte, const QString &titre)> informer;
    // One of the items, or another typed in when libre; nothing when cancelled.
    std::function<std::optional<QString>(QWidget *parent, const QString &titre, const QString &texte,
                                         const QStringList &items, const QString &actuel, bool libre)>
        choisirDansListe;
    // A code typed in answer to texte, its characters hidden; nothing when cancelled.
    std::function<std::optional<QString>(QWidget *parent, const QString &titre, const QString &texte)> saisirCode;
    // The file to write, proposé first; empty when cancelled.
    std::function<QString(QWidget *parent, const QString &titre, const QString &proposé, const QString &filtre)>
        choisirFichier;
    // "Qui es-tu ?": a first name of the class pressed by the child, the names in the order shown; nothing
    // when closed.
    std::function<std::optional<QString>(QWidget *parent, const QStringList &prénoms)> choisirPrénom;
    // A file to read; empty when cancelled.
    std::function<QString(QWidget *parent, const QString &titre, const QString &filtre)> choisirFichierÀLire;
};

struct Services {
    std::unique_ptr<HorlogeSystème> horloge;
    std::unique_ptr<GénérateurAléatoire> aléatoire;
    std::unique_ptr<LecteurSon> lecteur;
    Dialogues dialogues;
    // Full path of the program file; the data files are found from its folder (core/dossierprogramme.h).
    QString cheminProgramme;
    // The digits-or-words settings file.
    QString cheminRéglage;
    // Where the results database lives; empty: the user's data folder.
    QString dossierRésultats;
    // The school's results server, a libpq connection string; empty: the results stay on this computer.
    QString connexionServeur;
    // What is wrong with the server's configuration file, in French, for the results window.
    QString erreurConfigurationServeur;
    // Where the teacher's code is looked for, the computer's file first; a code set in the program goes to the last.
    QStringList fichiersClé = fichiersCléEnseignant();
    // The per-user file where the zoom and full screen are remembered; empty remembers nothing.
    QString fichierAffichage;
    // The exercise sets of the menu.
    std::span<const Ensemble> ensembles = catalogueEnsembles();
    // Where the class's own sets are read, in the order that wins (core/ensemblesclasse.h), and the copy of the
    // school's server's (core/copieclasse.h); none: the menu has the program's sets alone.
    QStringList dossiersExercices;
    QString copieExercices;

    static Services réels();
};
