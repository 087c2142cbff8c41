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
#include <functional>
#include <memory>

class GraphiqueErreurs;
class MagasinRésultats;
class QComboBox;
class QDateEdit;
class QPagedPaintDevice;
class QPrinter;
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
    // Reads the database again, on a thread of the pool: the window never waits for the file or the server.
    // The child shown stays chosen, or enVue when that child has results.
    void actualiser(const QString &enVue = {});
    // Asked and not shown yet. Meanwhile what is shown stays when it is of the period and the child chosen,
    // else "Lecture en cours…" stands in its place.
    bool enLecture() const { return lectureAttendue; }
    // Follows the scene's scale: the font, and the size the teacher gave the window.
    void rééchelonner();

    Période période() const;
    // Its size at the scene's 100 %: the chart's legend, the class's columns and the questions shown whole.
    static QSize tailleDeBase() { return {960, 720}; }
    bool vueClasse() const;
    // The report of what is shown, the class or the child, to a PDF file; the error in French, if any. Reads
    // on the caller's thread: the buttons read on a thread of the pool.
    Résultat<> écrirePdf(const QString &chemin) const;
    // An export's or the printed report's reading under way, its file or printer chosen: the three buttons
    // wait for it, "Lecture en cours…" shown beside "Actualiser".
    bool enExport() const { return exportEnCours; }

    QComboBox *choixPériode, *choixÉlève;
    // The dates of the last period offered, shown only when it is chosen.
    QDateEdit *du, *au;
    QTabWidget *onglets, *vuesÉlève;
    VueClasse *classe;
    QLabel *incidents, *résumé, *lectureEnCours;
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
    // What a reading asks: the class's lines and names too, or the child's page alone. The child shown is the
    // first named enVue, or else courant, if that child has results.
    struct Demande {
        Période période;
        QString enVue;
        Inscrit courant;
        bool classe = true;
    };
    // What it found; each part read whole, or why not.
    struct Lecture {
        Demande demande;
        Résultat<std::vector<Inscrit>> inscrits = std::vector<Inscrit>();
        Résultat<std::vector<BilanEnsemble>> bilans = std::vector<BilanEnsemble>();
        Inscrit élève; // whose sets were read
        Résultat<Relevé> relevé = Relevé();
        QString raison() const; // the first part's that failed
    };
    static Lecture lire(MagasinRésultats &magasin, const Demande &demande);
    // A reading asked while another runs waits for it; that one's result is dropped when it is of another
    // period or child: what is shown is never of a period or child other than the one chosen last.
    void demander(Demande demande);
    void lancer(const Demande &demande);
    void lectureFinie();
    void montrer(const Lecture &lue);
    void écrireBandeau();
    // Why the class or the child shows nothing: nothing recorded.
    QString texteVide() const;
    void lireManquées();
    void àRevoirParÉlève(std::vector<LigneClasse> &lignes) const;
    void montrerManquées();
    // The child's page, from the sets just read; "Lecture en cours…" while none are.
    void montrerÉlève(Relevé lu);
    // The child chosen in the list; an empty name when there is none.
    Inscrit élèveMontré() const;
    int rangDans(const Inscrit &élève) const;
    void montrerEnsemble();
    void remplirTablesÉlève(const std::vector<BilanEnsemble> &sesEnsembles);
    // What an export or the printed report is of, as shown when it was asked: the class, or the child.
    struct Rapport {
        bool classe = true;
        Période période;
        Inscrit élève;
        QString nomÉlève; // as the list shows it
        bool avecClasses = false;
        bool tableur = false; // the spreadsheet's rows, else the printed report's figures
    };
    struct RapportLu {
        Relevé relevé; // the spreadsheet's
        std::vector<BilanEnsemble> ensembles;
        HeuresManquées manquées;
    };
    Rapport rapportDemandé(bool tableur) const;
    // On any thread: the rows or the figures read whole now (the class's report prints each child's tables
    // too; the child's page may still wait for its own reading), the missed times once the window's reading of
    // them ends, else those shown; why nothing can be printed or written when they cannot be read.
    static Résultat<RapportLu> lireRapport(MagasinRésultats &magasin, const Rapport &r,
                                           QFuture<Résultat<HeuresManquées>> manquéesEnLecture,
                                           std::optional<HeuresManquées> manquéesMontrées);
    static void dessiner(QPagedPaintDevice &page, const Rapport &r, const RapportLu &lu);
    // The report read on a thread of the pool, then écrire run here; what it says, or the reading's reason,
    // told the teacher.
    void exporter(const QString &titre, const Rapport &r, std::function<QString(const RapportLu &)> écrire);
    void exportFini();
    void montrerLecture();
    QString nomProposé(const QString &extension) const;
    void imprimer_Click();
    bool illisible(const QString &titre);
    void exporterPdf_Click();
    void exporterTableur_Click();
    void listeClasse_Click();

    MagasinRésultats &magasin;
    QFutureWatcher<Lecture> lecture;
    Demande enCours;
    std::optional<Demande> suivante;
    bool lectureAttendue = false;
    // Shows "Lecture en cours…" beside "Actualiser" once a reading takes long enough to be seen.
    QTimer *lectureLongue;
    // The period of the class's lines shown, and the child and period of the child's page; none while they show
    // a placeholder in their place.
    std::optional<Période> classeMontrée;
    std::optional<std::pair<Inscrit, Période>> pageMontrée;
    QDateTime luÀ;       // when the class shown was read
    QString raisonÉchec; // why the last reading could not be made; empty once one was
    Relevé relevé;
    std::vector<BilanEnsemble> bilans; // every child's sets of the period, as the class's lines need them
    bool avecClasses = false;          // the children seen are of more than one class
    // Every child's missed times, from the whole of their results: a review knows no period. Read on a
    // thread of the pool, since the whole record takes the most time of a reading; shown once read.
    std::optional<HeuresManquées> manquées; // none until first read
    QFutureWatcher<Résultat<HeuresManquées>> lectureManquées;
    QFutureWatcher<Résultat<RapportLu>> lectureExport;
    bool exportEnCours = false;
    QString titreExport;
    std::function<QString(const RapportLu &)> écritureExport;
    // The printer chosen, while its report is read.
    std::unique_ptr<QPrinter> imprimante;
    std::vector<BilanEnsemble> siens;  // the child's, whole
    std::vector<const EnsembleJoué *> ensemblesMontrés;
    QStringList incidentsVus;
    double échelleMontrée = 1.0;
};
