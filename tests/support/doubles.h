// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Doubles of the window's outside services, and a fixture that builds the real window with them.

#include "window/memoirerh.h"
#include "support/dossierreglage.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>

class HorlogeFixe : public HorlogeSystème {
public:
    QTime heure{10, 0, 0};
    QTime maintenant() const override { return heure; }
    QDateTime instant() const override { return {jour, heure, Qt::UTC}; }
    QDate jour{2027, 1, 4};
    QString texteHeure() const override { return heure.toString("HH:mm:ss"); }
};

// Returns the scripted draws in order, then repeats the last one (0 when none was scripted).
class AléatoireScripté : public GénérateurAléatoire {
public:
    std::deque<double> tirages;
    double dernier = 0;
    int réinitialisations = 0;
    double Rnd() override;
    void réinitialiserDepuisHorloge() override { ++réinitialisations; }
};

// Records every command; a file "plays" until the test says it has finished.
class LecteurEnregistreur : public LecteurSon {
public:
    QStringList commandes;  // "stop", "close", "open <path>", "play"
    QStringList joués;      // the file names (without folder) of every play
    QString ouvert;
    bool fini = true;
    void stop() override { commandes << "stop"; }
    void close() override { commandes << "close"; }
    void open(const QString &chemin) override;
    void play() override;
    bool finFichier() const override { return fini; }
};

// The code the fixture's teacher chooses and types.
inline const QString codeDuMaître = QStringLiteral("4821");

// How many of the 24 flower slots hold a picture.
int fleursOuvertes(const MémoireRH &w);

struct Fenêtre {
    std::unique_ptr<DossierRéglage> dossierPropre; // the settings folder when the test gives none
    QTemporaryDir dossierRésultats;                 // the results database of this window alone
    HorlogeFixe *horloge;
    AléatoireScripté *aléatoire;
    LecteurEnregistreur *lecteur;
    QStringList questions; // the Yes/No questions asked
    bool réponseOuiNon = false;
    QStringList informations;
    std::optional<QString> choixDansListe; // what the child or teacher picks in a list; none: cancelled
    QStringList listesProposées;           // title|items of every list shown
    QStringList textesListes, préchoisis;  // what each list said, and the item it had chosen
    QString fichierExport;                 // the path chosen in the export dialog; empty: cancelled
    QString fichierÀLire;                  // the path chosen in the open dialog; empty: cancelled
    std::optional<QString> choixPrénom;    // the name the child presses in "Qui es-tu ?"; none: closed
    QStringList prénomsProposés;           // the names of every "Qui es-tu ?", in their order, joined by ","
    QStringList codesDemandés;             // title|question of every code asked for
    // What is typed when a code is asked; by default the teacher's code, the first time and after.
    std::function<std::optional<QString>(const QString &question)> répondreCode = [](const QString &) {
        return std::optional(codeDuMaître);
    };
    QTemporaryDir dossierClé; // the computer's and the account's files of the teacher's code
    std::unique_ptr<MémoireRH> w;
    std::span<const Ensemble> ensembles = catalogueEnsembles();
    QStringList dossiersExercices;

    // Builds the window as the program does; the program folder is the source tree's data folder.
    // The settings file lies in a fresh folder of the window's own.
    explicit Fenêtre(QTime heure = QTime(10, 0, 0), bool charger = true);
    // With the school's server at that libpq connection.
    explicit Fenêtre(const QString &connexionServeur);
    // The settings file is the one in réglage, prepared by the test or shared with another window.
    explicit Fenêtre(const DossierRéglage &réglage, QTime heure = QTime(10, 0, 0), bool charger = true);
    // The menu holds these sets instead of the program's.
    explicit Fenêtre(std::span<const Ensemble> ensembles, QTime heure = QTime(10, 0, 0));
    // The menu holds the class sets of these folders besides the program's.
    explicit Fenêtre(const QStringList &dossiersExercices, QTime heure = QTime(10, 0, 0));
    Fenêtre(const Fenêtre &) = delete; // the dialogs record into this object
    Fenêtre &operator=(const Fenêtre &) = delete;

private:
    void construire(const QString &cheminRéglage, QTime heure, bool charger, const QString &connexionServeur = {});
};

// The child presses that name of the class, which the teacher made with it.
void prendre(Fenêtre &f, const QString &nom);
