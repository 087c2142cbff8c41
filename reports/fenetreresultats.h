// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's view: first the class at a glance, one line per child; then per child the sets played,
// a summary of the kinds of mistakes with a chart, and the questions of the chosen set. Both over a period,
// printed or written as PDF, the child's results or the class's written as a spreadsheet.

#include "core/resultat.h"
#include "core/seams.h"
#include "results/bilan.h"
#include "results/revisionseleve.h"

#include <QDialog>
#include <QFutureWatcher>

class GraphiqueErreurs;
class MagasinRésultats;
class QComboBox;
class QDateEdit;
class QPagedPaintDevice;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QTableWidget;
class VueClasse;

class FenêtreRésultats : public QDialog {
public:
    FenêtreRésultats(QWidget *parent, MagasinRésultats &source);
    // Waits for a reading still running on the store.
    ~FenêtreRésultats() override;
    // Reads the database again; the child shown stays chosen, or enVue when that child has results.
    void actualiser(const QString &enVue = {});
    // Follows the scene's scale: the font, and the size the teacher gave the window.
    void rééchelonner();

    Période période() const;
    // Its size at the scene's 100 %: the chart's legend, the class's columns and the questions shown whole.
    static QSize tailleDeBase() { return {960, 720}; }
    bool vueClasse() const;
    // The report of what is shown, the class or the child, to a PDF file; the error in French, if any.
    Résultat<> écrirePdf(const QString &chemin) const;

    QComboBox *choixPériode, *choixÉlève;
    // The dates of the last period offered, shown only when it is chosen.
    QDateEdit *du, *au;
    QTabWidget *onglets, *vuesÉlève;
    VueClasse *classe;
    QLabel *incidents, *résumé;
    GraphiqueErreurs *graphique;
    QTableWidget *tableEnsembles, *tableQuestions, *tableProgression, *tableSemaines, *tableSéances, *tableManquées;
    QPushButton *actualiserMaintenant, *imprimer, *exporterPdf, *exporterTableur, *listeClasse;
    // Reads again while the window is shown, so that what is played meanwhile comes in.
    QTimer *minuterie;
    static constexpr int intervalleActualisation = 30000; // ms
    // The file dialog and the notices; the desktop's boxes unless the program gives its own.
    Dialogues dialogues;

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    // Why the class or the child shows nothing: nothing recorded, or nothing that could be read.
    QString texteVide() const;
    void lireClasse();
    void àRevoirParÉlève(std::vector<LigneClasse> &lignes) const;
    void montrerManquées();
    HeuresManquées manquéesLues() const;
    void montrerÉlève();
    // The child chosen in the list; an empty name when there is none.
    Inscrit élèveMontré() const;
    int rangDans(const Inscrit &élève) const;
    void montrerEnsemble();
    void remplirTablesÉlève(const std::vector<BilanEnsemble> &sesEnsembles);
    void dessiner(QPagedPaintDevice &page) const;
    QString nomProposé(const QString &extension) const;
    void imprimer_Click();
    bool illisible(const QString &titre);
    void exporterPdf_Click();
    void exporterTableur_Click();
    void listeClasse_Click();

    MagasinRésultats &magasin;
    Relevé relevé;
    std::vector<BilanEnsemble> bilans; // every child's sets of the period, as the class's lines need them
    bool avecClasses = false;          // the children seen are of more than one class
    // Every child's missed times, from the whole of their results: a review knows no period. Read on a
    // thread of the pool, since the whole record takes the most time of a reading; shown once read.
    std::optional<HeuresManquées> manquées; // none until first read
    QFutureWatcher<HeuresManquées> lectureManquées;
    std::vector<BilanEnsemble> siens;  // the child's, whole
    std::vector<const EnsembleJoué *> ensemblesMontrés;
    QStringList incidentsVus;
    double échelleMontrée = 1.0;
};
