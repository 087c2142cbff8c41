#pragma once
// Doubles of the window's outside services, and a fixture that builds the real window with them.

#include "app/memoirerh.h"

#include <QStringList>
#include <deque>
#include <memory>

class HorlogeFixe : public HorlogeSystème {
public:
    QTime heure{10, 0, 0};
    QTime maintenant() const override { return heure; }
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

// How many of the 24 flower slots hold a picture.
int fleursOuvertes(const MémoireRH &w);

struct Fenêtre {
    HorlogeFixe *horloge;
    AléatoireScripté *aléatoire;
    LecteurEnregistreur *lecteur;
    std::unique_ptr<MémoireRH> w;
    QStringList questions; // the Yes/No questions asked
    bool réponseOuiNon = false;
    QStringList informations;

    // Builds the window as the program does; the program folder is the source tree's data folder.
    explicit Fenêtre(QTime heure = QTime(10, 0, 0), bool charger = true);
};
