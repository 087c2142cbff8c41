// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's list of the class sets, wherever each is kept (this account, this computer, the school's
// server), with the files refused and why; a set made, changed, copied or removed through the editor; and the
// setting that turns "Mes révisions" off for the class or for some children. The server is read and written
// on threads of their own: the list shows the sets last read from it until it answers.

#include "core/ensemblesclasse.h"
#include "core/revisionsclasse.h"
#include "core/seams.h"
#include "reports/editeurensemble.h"

#include <QDialog>
#include <QPointer>

class FilsServeur;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class FenêtreEnsembles : public QDialog {
public:
    struct Lieux {
        QString dossierCompte, dossierOrdinateur; // as dossiersEnsemblesClasse() gives them
        QString connexion;                        // the school's server; empty: none
        QString fichierCopie;                     // what the server last gave (core/copieclasse.h)
    };
    enum class Lieu { compte, ordinateur, serveur };

    FenêtreEnsembles(QWidget *parent, Lieux lieux, GénérateurAléatoire &aléa, bool lettres);
    ~FenêtreEnsembles() override;

    // Reads the folders and the server's copy at once, then the server.
    void actualiser();

    // One line per set or refused file.
    struct Ligne {
        Lieu lieu;
        QString fichier;                 // the file, or "serveur/KEY.exercice"
        std::optional<Ensemble> ensemble; // none for a file refused
        QString refus;                   // why, for a file refused
        bool remplacé = false;           // a place that wins holds a set of the same name
    };
    const std::vector<Ligne> &lignes() const { return contenu; }

    QTableWidget *liste;
    QPushButton *nouveau, *modifier, *dupliquer, *supprimer;
    QComboBox *destination; // where a new set and the review setting go
    QLabel *étatServeur;
    QCheckBox *révisionsClasse;
    QLineEdit *révisionsSans;
    QPushButton *enregistrerRévisions;
    QLabel *messageRévisions;
    // The editor open now, if any.
    ÉditeurEnsemble *éditeur() const { return éditeurOuvert; }
    // Work still waiting for the server.
    int enAttenteServeur() const;
    Dialogues dialogues;

    static QString texteLieu(Lieu lieu);

private:
    void remplir();
    void lireServeurFini(const Résultat<CopieClasse> &lu, bool enseignant);
    void ouvrirÉditeur(const Définition &départ, std::optional<Lieu> lieu, const QString &ancien);
    void écrireEnsemble(const Ensemble &e, Lieu lieu, const QString &ancien,
                        std::function<void(const Résultat<>&)> fait);
    void nouveau_Click();
    void modifier_Click();
    void dupliquer_Click();
    void supprimer_Click();
    void enregistrerRévisions_Click();
    const Ligne *ligneChoisie() const;
    Définition définitionDe(const Ligne &l) const;
    bool modifiable(Lieu lieu) const;
    QString dossierDe(Lieu lieu) const;
    Lieu lieuChoisi() const;
    void montrerRévisions();
    void montrerBoutons();

    const Lieux lieux;
    GénérateurAléatoire &aléa;
    const bool lettres;
    std::vector<Ligne> contenu;
    std::optional<CopieClasse> copie;
    bool serveurEnseignant = false;
    bool destinationChoisie = false; // by the teacher, not by default
    QPointer<ÉditeurEnsemble> éditeurOuvert;
    FilsServeur *fils;
};
