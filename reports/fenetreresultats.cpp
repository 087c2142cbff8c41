// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/fenetreresultats.h"

#include "elements/boites.h"
#include "elements/elements.h"

#include "core/journal.h"
#include "core/score.h"
#include "reports/editeurclasse.h"
#include "reports/graphique.h"
#include "reports/rapport.h"
#include "reports/tableaux.h"
#include "reports/vueclasse.h"
#include "results/csv.h"
#include "results/erreurs.h"
#include "results/magasin.h"

#include <QApplication>
#include <QtConcurrent/QtConcurrentRun>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// After the named periods, two dates of the teacher's choosing.
const char *const datesChoisies = "Dates choisies";

// The program speaks French whatever the desktop's language.
QString date(const QDateTime &d) { return QLocale(QLocale::French).toString(d, QLocale::ShortFormat); }

// Builds a read-only table with no rows, where a click selects one whole row and no more.
// montrerÉlève() and montrerEnsemble() rely on this: they take the first selected row as the row
// chosen.
QTableWidget *table(const QStringList &titres)
{
    auto *t = new QTableWidget(0, int(titres.size()));
    t->setHorizontalHeaderLabels(titres);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Fills one row from left to right. The row must already exist, so callers set the row count
// first. The table owns the items and deletes the one a new item replaces, so refilling a row
// leaks nothing.
void remplirLigne(QTableWidget *t, int ligne, const QStringList &cellules)
{
    for (int c = 0; c < cellules.size(); ++c)
        t->setItem(ligne, c, new QTableWidgetItem(cellules[c]));
}

} // namespace

// Builds the widgets, then the layouts, then the connections, and reads nothing: the tables stay
// empty until actualiser() is called. The store is kept by reference and must outlive the window,
// whose worker threads use it too.
FenêtreRésultats::FenêtreRésultats(QWidget *parent, MagasinRésultats &source)
    : QDialog(parent, Qt::Window), magasin(source)
{
    setWindowTitle(QString::fromUtf8("Résultats"));
    // Message boxes and file choosers are reached through these replaceable functions. The same
    // set is handed to the class editor in listeClasse_Click(), so a caller that replaces them
    // changes both windows.
    dialogues.informer = informerParBoîte;
    dialogues.choisirFichier = choisirFichierParBoîte;
    dialogues.demanderOuiNon = demanderParBoîte;
    dialogues.choisirDansListe = choisirParBoîte;
    dialogues.choisirFichierÀLire = choisirFichierÀLireParBoîte;
    incidents = new QLabel;
    incidents->setWordWrap(true);
    incidents->setStyleSheet(QStringLiteral("QLabel { background: #FFF0C0; border: 1px solid #C09000; padding: 4px; }"));
    incidents->hide();
    choixPériode = new QComboBox;
    choixPériode->setAccessibleName(QString::fromUtf8("Période"));
    for (PériodeNommée p : périodesNommées)
        choixPériode->addItem(nomPériode(p));
    choixPériode->addItem(QString::fromUtf8(datesChoisies));
    // The last named period is the default. With four named periods they hold indexes 0 to 3, the
    // default is 3, and index 4 is the entry for chosen dates. It is set before the signal is
    // connected, so it starts no reading.
    choixPériode->setCurrentIndex(int(périodesNommées.size()) - 1);
    // Seven days, today included. The two fields stay hidden until the entry for chosen dates is
    // picked.
    du = new QDateEdit(QDate::currentDate().addDays(-6));
    au = new QDateEdit(QDate::currentDate());
    for (QDateEdit *d : {du, au}) {
        d->setCalendarPopup(true);
        d->setLocale(QLocale(QLocale::French, QLocale::France));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->hide();
    }
    du->setAccessibleName(QStringLiteral("Du"));
    au->setAccessibleName(QStringLiteral("Au"));
    actualiserMaintenant = new QPushButton(QStringLiteral("Actualiser"));
    actualiserMaintenant->setToolTip(QString::fromUtf8("Lire de nouveau les résultats (ils le sont aussi toutes les 30 "
                                                       "secondes tant que la fenêtre est ouverte)."));
    minuterie = new QTimer(this);
    minuterie->setInterval(intervalleActualisation);
    lectureEnCours = new QLabel(QString::fromUtf8("Lecture en cours…"));
    lectureEnCours->hide();
    // Delays the "Lecture en cours…" label: a reading that ends within 300 ms never shows it,
    // which spares the teacher a flicker at each refresh. montrerLecture() starts and stops this
    // timer.
    lectureLongue = new QTimer(this);
    lectureLongue->setSingleShot(true);
    lectureLongue->setInterval(300);
    imprimer = new QPushButton(QString::fromUtf8("Imprimer…"));
    listeClasse = new QPushButton(QString::fromUtf8("Classe…"));
    listeClasse->setToolTip(QString::fromUtf8("Les prénoms parmi lesquels chaque enfant choisit le sien."));
    exporterPdf = new QPushButton(QString::fromUtf8("Exporter en PDF…"));
    exporterTableur = new QPushButton(QString::fromUtf8("Exporter en tableur…"));
    choixÉlève = new QComboBox;
    choixÉlève->setAccessibleName(QString::fromUtf8("Élève"));
    résumé = new QLabel;
    résumé->setWordWrap(true);
    graphique = new GraphiqueErreurs;
    tableEnsembles = table({QStringLiteral("Date"), QStringLiteral("Exercice"), QString::fromUtf8("État et score sur 20")});
    tableQuestions = table({QStringLiteral("Heure"), QStringLiteral("Niveau"), QString::fromUtf8("Heure demandée"),
                            QString::fromUtf8("Réponse"), QStringLiteral("Verdict"), QStringLiteral("Juste")});
    tableProgression = table(titresProgression());
    tableSemaines = table(titresSemaines());
    tableSéances = table(titresSéances());
    tableManquées = table(titresManquées());
    // Each column as wide as its title and its cells: a stretched last one would cut its title.
    for (QTableWidget *t : {tableProgression, tableSemaines, tableSéances, tableManquées})
        t->horizontalHeader()->setStretchLastSection(false);

    auto *lignePériode = new QHBoxLayout;
    auto *étiquettePériode = new QLabel(QString::fromUtf8("Période :"));
    étiquettePériode->setBuddy(choixPériode);
    lignePériode->addWidget(étiquettePériode);
    lignePériode->addWidget(choixPériode);
    lignePériode->addWidget(du);
    lignePériode->addWidget(au);
    lignePériode->addWidget(actualiserMaintenant);
    lignePériode->addWidget(lectureEnCours);
    lignePériode->addStretch();
    for (QPushButton *b : {imprimer, exporterPdf, exporterTableur})
        lignePériode->addWidget(b);

    auto *ligneÉlève = new QHBoxLayout;
    auto *étiquette = new QLabel(QString::fromUtf8("Élève :"));
    étiquette->setBuddy(choixÉlève);
    ligneÉlève->addWidget(étiquette);
    ligneÉlève->addWidget(choixÉlève, 1);
    // The sets above, the chosen set's questions below, more room for those.
    auto *partage = new QSplitter(Qt::Vertical);
    partage->addWidget(tableEnsembles);
    partage->addWidget(tableQuestions);
    partage->setStretchFactor(0, 2);
    partage->setStretchFactor(1, 3);
    vuesÉlève = new QTabWidget;
    vuesÉlève->addTab(graphique, QStringLiteral("Graphique"));
    vuesÉlève->addTab(partage, QStringLiteral("Exercices et questions"));
    vuesÉlève->addTab(tableProgression, QStringLiteral("Progression"));
    vuesÉlève->addTab(tableSemaines, QStringLiteral("Semaine par semaine"));
    vuesÉlève->addTab(tableSéances, QString::fromUtf8("Séances"));
    vuesÉlève->addTab(tableManquées, QString::fromUtf8("Heures les plus manquées"));
    auto *pageÉlève = new QWidget;
    auto *colonneÉlève = new QVBoxLayout(pageÉlève);
    colonneÉlève->addLayout(ligneÉlève);
    colonneÉlève->addWidget(résumé);
    colonneÉlève->addWidget(vuesÉlève, 1);

    classe = new VueClasse;
    onglets = new QTabWidget;
    // Beside the tabs, where it takes none of the width the buttons' row needs.
    onglets->setCornerWidget(listeClasse, Qt::TopRightCorner);
    onglets->addTab(classe, QStringLiteral("Classe"));
    onglets->addTab(pageÉlève, QString::fromUtf8("Élève"));

    auto *colonne = new QVBoxLayout(this);
    colonne->addWidget(incidents);
    colonne->addLayout(lignePériode);
    colonne->addWidget(onglets, 1);
    // This comes once every widget is in the layout: rééchelonner() finds the table headers among
    // the window's descendants and needs the layout in place to measure the smallest size.
    resize(tailleDeBase());
    rééchelonner();

    // A child picked in the class view is selected in the list, whose signal starts the reading of
    // the page, and then tab 1, the child's, is brought to the front. A child not in the list
    // falls back to the first entry.
    classe->élèveChoisi = [this](const Inscrit &élève) {
        choixÉlève->setCurrentIndex(std::max(0, rangDans(élève)));
        onglets->setCurrentIndex(1);
    };
    connect(choixPériode, &QComboBox::currentIndexChanged, this, [this] {
        // The entry for chosen dates was added after the named periods, so its index equals their
        // number.
        const bool choisies = choixPériode->currentIndex() == int(périodesNommées.size());
        du->setVisible(choisies);
        au->setVisible(choisies);
        actualiser();
    });
    for (QDateEdit *d : {du, au})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            // The dates count only while the entry for chosen dates is selected. A change made
            // while the fields are hidden would not alter the period and needs no reading.
            if (du->isVisible())
                actualiser();
        });
    connect(choixÉlève, &QComboBox::currentIndexChanged, this, [this] {
        // Another child needs only that child's sets, so the class part is left out of the
        // request. The list filled by montrer() blocks this signal, otherwise each refresh would
        // start a second reading.
        demander({période(), {}, élèveMontré(), false});
    });
    connect(tableEnsembles, &QTableWidget::itemSelectionChanged, this, [this] { montrerEnsemble(); });
    connect(actualiserMaintenant, &QPushButton::clicked, this, [this] {
        // A reading asked for by hand first has the store try the server again, which the timer's
        // ticks do not do.
        magasin.réessayerServeur();
        actualiser();
    });
    // While the server is out of reach, its sender tries it again on its own thread; the window waits for
    // that rather than hold the teacher for the connection's timeout at every tick.
    connect(minuterie, &QTimer::timeout, this, [this] {
        // A tick is skipped only when both hold: the class cannot be read and the server is down.
        // A class that is unreadable while the server is not reported down is still read again at
        // each tick.
        if (magasin.source() != MagasinRésultats::Source::classeIllisible || !magasin.serveurEnPanne())
            actualiser();
    });
    connect(imprimer, &QPushButton::clicked, this, [this] { imprimer_Click(); });
    connect(exporterPdf, &QPushButton::clicked, this, [this] { exporterPdf_Click(); });
    connect(exporterTableur, &QPushButton::clicked, this, [this] { exporterTableur_Click(); });
    connect(listeClasse, &QPushButton::clicked, this, [this] { listeClasse_Click(); });
    // The three watchers report the end of work done on other threads. Their slots run on the
    // window's thread, the only one on which widgets may be touched.
    connect(&lectureManquées, &QFutureWatcherBase::finished, this, [this] { montrerManquées(); });
    connect(&lecture, &QFutureWatcherBase::finished, this, [this] { lectureFinie(); });
    connect(&lectureExport, &QFutureWatcherBase::finished, this, [this] { exportFini(); });
    connect(lectureLongue, &QTimer::timeout, lectureEnCours, &QWidget::show);
}

// The tasks hold a reference to the store, which may be destroyed soon after the window. Closing
// therefore waits for each of them, and can take as long as the slowest one still running.
FenêtreRésultats::~FenêtreRésultats()
{
    lecture.waitForFinished();
    lectureManquées.waitForFinished();
    lectureExport.waitForFinished();
}

// The periodic reading runs only while the window is shown. The first tick comes a full interval
// after showing, so showing the window does not by itself refresh it.
void FenêtreRésultats::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    minuterie->start();
}

// Stops further ticks only. A reading already under way goes on, and its result is still put in
// the hidden window.
void FenêtreRésultats::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    minuterie->stop();
}

// Asks for everything: the class's list and figures, and one child's page. enVue is the first name
// to bring forward if it is in the list; otherwise the child now selected is kept where possible.
void FenêtreRésultats::actualiser(const QString &enVue) { demander({période(), enVue, élèveMontré(), true}); }

QString FenêtreRésultats::Lecture::raison() const
{
    // The parts are tested in the order lire() fills them, so the reason given is that of the step
    // that stopped it. An empty text means that nothing failed; a failure without a reason gets a
    // general sentence instead.
    const QString *r = !inscrits ? &inscrits.raison() : !bilans ? &bilans.raison() : !relevé ? &relevé.raison() : nullptr;
    if (!r)
        return {};
    // Never taken for a reading that found nothing.
    return r->isEmpty() ? QString::fromUtf8("Les résultats ne peuvent pas être lus en ce moment.") : *r;
}

// Runs on a worker thread, so it is given a copy of the request and touches no widget. It returns
// at the first part that fails, and montrer() must check raison() before using the others.
FenêtreRésultats::Lecture FenêtreRésultats::lire(MagasinRésultats &magasin, const Demande &demande)
{
    Lecture lue;
    lue.demande = demande;
    lue.élève = demande.courant;
    if (demande.classe) {
        lue.inscrits = magasin.inscrits();
        if (!lue.inscrits)
            return lue;
        const std::vector<Inscrit> &inscrits = *lue.inscrits;
        // The child playing here is named without a class: the first of that name.
        const auto enJeu = std::ranges::find(inscrits, demande.enVue, &Inscrit::prénom);
        // The child is chosen in this order: the one named by enVue, the one selected before if
        // still in the list, no one if the list is empty, else the first. If the selected child
        // was renamed meanwhile, for instance, the page goes to the first of the list.
        lue.élève = enJeu != inscrits.end()                            ? *enJeu
                    : std::ranges::find(inscrits, demande.courant) != inscrits.end() ? demande.courant
                    : inscrits.empty()                                 ? Inscrit()
                                                                       : inscrits.front();
        lue.bilans = magasin.bilans(demande.période, std::nullopt, false);
        if (!lue.bilans)
            return lue;
    }
    // Only the child's sets of the period are read: the class's figures come from their own queries.
    if (!lue.élève.prénom.isEmpty())
        lue.relevé = magasin.lire(lue.élève, demande.période);
    return lue;
}

// The one entry point for readings of the window's tables, apart from the missed times. It clears
// what is out of date, then either starts the reading or keeps it for when the current one ends.
void FenêtreRésultats::demander(Demande demande)
{
    // What no longer matches what is asked is not left in view meanwhile.
    if (demande.classe && classeMontrée != demande.période) {
        classeMontrée.reset();
        bilans.clear();
        classe->setLignes({}, QString::fromUtf8("Lecture en cours…"), avecClasses);
    }
    // The page is out of date when its period differs, or when another child alone is asked for.
    // When the class is read too, the child is settled only by lire(), so a difference there is
    // not yet a reason to clear the page.
    if (pageMontrée
        && (pageMontrée->second != demande.période || (!demande.classe && pageMontrée->first != demande.courant)))
        pageMontrée.reset();
    if (!pageMontrée)
        montrerÉlève({});
    // One reading runs at a time and one at most waits, the latest replacing the one before. Three
    // quick changes of period during a reading thus cost one more reading, not three.
    if (lectureAttendue) {
        // The class part is inherited from the running and the waiting requests, because either
        // may be dropped unseen. Without this, choosing a child just after a new period would
        // leave the class view stuck on "Lecture en cours…".
        demande.classe = demande.classe || enCours.classe || (suivante && suivante->classe);
        suivante = demande;
        return;
    }
    lancer(demande);
}

// enCours must be set before the task starts: demander() and lectureFinie() compare later requests
// with it. The task gets its own copy of the request, since the member can change while it runs.
void FenêtreRésultats::lancer(const Demande &demande)
{
    enCours = demande;
    lectureAttendue = true;
    montrerLecture();
    lecture.setFuture(QtConcurrent::run([&m = magasin, demande] { return lire(m, demande); }));
}

void FenêtreRésultats::lectureFinie()
{
    if (suivante) {
        // The waiting request is copied and cleared before lancer(), so that the end of the next
        // reading does not find it again and start it endlessly. lectureAttendue stays true in
        // between, as there is still a reading to wait for.
        const Demande d = *suivante;
        suivante.reset();
        // Of the same period and child, it is shown until the next one ends; of others, it would be shown
        // under what the teacher chose since.
        if (d.période == enCours.période && d.courant == enCours.courant)
            montrer(lecture.result());
        lancer(d);
        return;
    }
    lectureAttendue = false;
    montrerLecture();
    montrer(lecture.result());
}

// Puts a finished reading in the window: the banner alone on failure, else the class part if it
// was asked for, then the child's page. It runs on the window's thread.
void FenêtreRésultats::montrer(const Lecture &lue)
{
    const Période &p = lue.demande.période;
    const QString raison = lue.raison();
    // The child's page read alone says nothing of the class's lines, which may still be an older reading's.
    if (lue.demande.classe || !raison.isEmpty())
        raisonÉchec = raison;
    if (!raison.isEmpty()) {
        // What was shown stays, said so in the banner; where nothing was, why.
        qCWarning(journalRésultats) << "the results window could not read the results:" << raison.simplified();
        const QString illisible = QString::fromUtf8("Les résultats ne peuvent pas être lus en ce moment : le message en "
                                                    "haut de la fenêtre dit pourquoi et que faire.");
        // classeMontrée and pageMontrée are empty when demander() cleared the view or nothing was
        // ever read. Only then is the explanation written in place of the figures; figures of the
        // same period stay as they are.
        if (!classeMontrée)
            classe->setLignes({}, illisible, avecClasses);
        if (!pageMontrée)
            résumé->setText(illisible);
        écrireBandeau();
        return;
    }
    if (lue.demande.classe) {
        const std::vector<Inscrit> &inscrits = *lue.inscrits;
        // Whether the class is written beside each first name depends on the whole list, so this
        // is settled before any name is added, and kept for the class view and the reports.
        avecClasses = plusieursClasses(inscrits);
        {
            // Clearing and refilling the list changes its current index several times. With the
            // signal let through, each change would ask for the page of a child nobody chose.
            const QSignalBlocker bloqueur(choixÉlève);
            choixÉlève->clear();
            for (const Inscrit &i : inscrits) {
                // The text shown may carry the class as well, so it does not identify the child.
                // The class and the first name are stored apart, under two roles that
                // élèveMontré() and rangDans() read back.
                choixÉlève->addItem(nomMontré(i, avecClasses), i.classe);
                choixÉlève->setItemData(choixÉlève->count() - 1, i.prénom, Qt::UserRole + 1);
            }
            choixÉlève->setCurrentIndex(std::max(0, rangDans(lue.élève)));
        }
        // The figures are kept, and not just the lines made from them, so that montrerManquées()
        // can rebuild the lines later without reading the store again.
        bilans = *lue.bilans;
        classeMontrée = p;
        luÀ = QDateTime::currentDateTime();
        std::vector<LigneClasse> lignesClasse = bilanClasse(bilans);
        // The lines first use the missed times read earlier, if any. lireManquées() then reads
        // them anew in the background, and the class is shown a second time when they arrive.
        àRevoirParÉlève(lignesClasse);
        classe->setLignes(lignesClasse, texteVide(), avecClasses);
        lireManquées();
    }
    // Set before montrerÉlève(), which takes an empty pageMontrée to mean that the reading is not
    // over and would write "Lecture en cours…" over the summary.
    pageMontrée = std::pair(lue.élève, p);
    écrireBandeau();
    montrerÉlève(*lue.relevé);
}

// Rebuilds the banner from the last failure, the store's incidents and the records still waiting,
// and hides it when there is nothing to say.
void FenêtreRésultats::écrireBandeau()
{
    // Incidents pile up from one call to the next, so one seen once stays in the banner even if
    // the store no longer repeats it. It leaves only when the store lists it as lapsed, hence the
    // removal after the addition.
    incidentsVus << magasin.incidents();
    incidentsVus.removeDuplicates();
    for (const QString &caduc : magasin.incidentsCaducs())
        incidentsVus.removeAll(caduc);
    QStringList lignes;
    if (!raisonÉchec.isEmpty()) {
        if (classeMontrée)
            lignes << QString::fromUtf8("Ce qui est montré a été lu le %1 et n'a pas pu être relu depuis.")
                          .arg(QLocale(QLocale::French).toString(luÀ, QStringLiteral("dd/MM/yyyy 'à' HH:mm")));
        lignes << raisonÉchec;
    }
    lignes << incidentsVus;
    if (const int attente = magasin.enAttente())
        lignes << QString::fromUtf8("%1 enregistrement(s) encore en mémoire, en attente du fichier.").arg(attente);
    // Results waiting for the server are mentioned only while it is down; otherwise a short wait
    // is part of ordinary sending.
    if (const int serveur = magasin.enAttenteServeur(); serveur > 0 && magasin.serveurEnPanne())
        lignes << QString::fromUtf8("%1 résultat(s) en attente d'envoi au serveur des résultats.").arg(serveur);
    incidents->setText(lignes.join('\n'));
    incidents->setVisible(!incidents->text().isEmpty());
}

// The sentence for an empty view depends on where the store reads from, so that a teacher can tell
// an empty class from a computer that shows only its own exercises. The period is added when it
// has at least one bound.
QString FenêtreRésultats::texteVide() const
{
    using Source = MagasinRésultats::Source;
    const Source source = magasin.source();
    const Période p = période();
    const QString quand = p.du.isValid() || p.au.isValid() ? QStringLiteral(" ") + p.texte() : QString();
    if (source == Source::classe || source == Source::classeIllisible)
        return QString::fromUtf8("Aucun exercice de la classe n'est enregistré sur le serveur de l'école%1.").arg(quand);
    QString texte = QString::fromUtf8("Aucun exercice n'est enregistré sur cet ordinateur%1. Les résultats d'un élève "
                                      "apparaissent ici dès qu'il a répondu à une question.")
                        .arg(quand);
    if (source == Source::fichierDuPoste)
        texte += QString::fromUtf8(" Cet ordinateur ne montre que les exercices faits sur lui : ceux de toute la classe "
                                   "se lisent sur le compte de l'enseignant, qui les lit sur le serveur de l'école.");
    return texte;
}

Période FenêtreRésultats::période() const
{
    const int rang = choixPériode->currentIndex();
    // Any index outside the named periods means the two chosen dates. They may be given in either
    // order: from the 20th back to the 5th is read as the 5th to the 20th.
    if (rang >= 0 && rang < int(périodesNommées.size()))
        return ::période(périodesNommées[std::size_t(rang)], QDate::currentDate());
    return {std::min(du->date(), au->date()), std::max(du->date(), au->date())};
}

bool FenêtreRésultats::vueClasse() const { return onglets->currentWidget() == classe; }

// Called after each successful reading of the class. If the previous reading of missed times is
// still running, no second one is started, and its result will serve.
void FenêtreRésultats::lireManquées()
{
    if (!lectureManquées.isRunning())
        lectureManquées.setFuture(QtConcurrent::run([&m = magasin]() -> Résultat<HeuresManquées> {
            // An exception left to escape the task would be thrown again by result(), on the
            // window's thread in montrerManquées(). It is turned here into a failure like the
            // others.
            try {
                return m.heuresManquées();
            } catch (const std::exception &e) {
                qCWarning(journalRésultats) << "the missed times could not be read:" << e.what();
                return Résultat<HeuresManquées>::échec(QString::fromUtf8(e.what()));
            }
        }));
}

void FenêtreRésultats::montrerManquées()
{
    // Not read now, those read before stay: the times to review change slowly.
    if (const Résultat<HeuresManquées> lues = lectureManquées.result())
        manquées = *lues;
    // Without a class in view there are no lines to complete. The child's tables are refilled in
    // either case, since one of them lists the missed times.
    if (classeMontrée) {
        std::vector<LigneClasse> lignes = bilanClasse(bilans);
        àRevoirParÉlève(lignes);
        classe->setLignes(lignes, texteVide(), avecClasses);
    }
    remplirTablesÉlève(siens);
}

// Adds to each line the number of times the child has to review now. Until the missed times have
// been read once, the lines keep the value they came with.
void FenêtreRésultats::àRevoirParÉlève(std::vector<LigneClasse> &lignes) const
{
    if (!manquées)
        return;
    const QDateTime maintenant = QDateTime::currentDateTimeUtc();
    for (LigneClasse &l : lignes)
        l.àRevoir = nombreÀRevoir(heuresDe(*manquées, l.inscrit()), maintenant);
}

// Adapts the fonts and the size to the scale now in force. The fonts are computed from the
// application's, not from the present ones, so repeated calls do not add up.
void FenêtreRésultats::rééchelonner()
{
    // Taken before the fonts change, as the layout may enlarge the window by itself and the ratio
    // would then apply to a size already grown.
    const QSize avant = size();
    // The tables' titles have a font of their own, which the window's does not reach; set first, so that
    // the columns are measured with both.
    for (QHeaderView *titres : findChildren<QHeaderView *>())
        titres->setFont(policeÀÉchelle(QApplication::font(titres)));
    setFont(policeÀÉchelle(QApplication::font(this)));
    // The smallest size the layout allows follows the font before the window is sized.
    layout()->activate();
    // Only the ratio of the new scale to the one shown is applied, so a size set by the teacher
    // keeps its proportions: going from 1 to 1.25 turns 800 by 600 into 1000 by 750. A second call
    // at the same scale changes nothing.
    resize((QSizeF(avant) * (échelleScène() / échelleMontrée)).toSize());
    échelleMontrée = échelleScène();
}

// Class first, then first name, as Inscrit is built. With an empty list both are empty, which the
// callers read as no child.
Inscrit FenêtreRésultats::élèveMontré() const
{
    return {choixÉlève->currentData().toString(), choixÉlève->currentData(Qt::UserRole + 1).toString()};
}

// Both the class and the first name must match, since two classes may have a child of the same
// first name. Returns -1 when there is none, which callers turn into the first entry.
int FenêtreRésultats::rangDans(const Inscrit &élève) const
{
    for (int i = 0; i < choixÉlève->count(); ++i)
        if (choixÉlève->itemData(i).toString() == élève.classe
            && choixÉlève->itemData(i, Qt::UserRole + 1).toString() == élève.prénom)
            return i;
    return -1;
}

// Shows one child's sets, and is also called with an empty record to blank the page. The child's
// name comes from the list, so montrer() must have filled and positioned it first.
void FenêtreRésultats::montrerÉlève(Relevé lu)
{
    const Inscrit élève = élèveMontré();
    // The set looked at stays chosen when the window reads again.
    const QModelIndexList choisies = tableEnsembles->selectionModel()->selectedRows();
    const int choisi = choisies.isEmpty() ? -1 : choisies.front().row();
    // The key is copied now because ensemblesMontrés holds pointers into relevé, which the move
    // below replaces. The row number would not do: a new set placed on top shifts the others down
    // by one.
    const QString clé = choisi >= 0 && choisi < int(ensemblesMontrés.size()) ? ensemblesMontrés[std::size_t(choisi)]->clé
                                                                          : QString();
    relevé = std::move(lu);
    const RésuméÉlève r = résumer(relevé, élève.prénom);
    QStringList genres;
    for (std::size_t g = 0; g < genresErreur.size(); ++g)
        genres << QStringLiteral("%1 : %2").arg(nomGenre(genresErreur[g])).arg(r.total[g]);
    résumé->setText(!pageMontrée            ? QString::fromUtf8("Lecture en cours…")
                    : élève.prénom.isEmpty() ? texteVide()
                                             : QString::fromUtf8("%1, dont %2. %3.")
                                                  .arg(combien(r.questions, "question"), combien(r.fausses, "fausse"),
                                                       genres.join(QStringLiteral(" ; "))));
    // Counted from the sets just read, with what the class's figures leave out.
    siens = bilanEnsembles(relevé);
    graphique->setEnsembles(siens);
    remplirTablesÉlève(siens);
    // The pointers still aim at the former record until they are rebuilt here. From now on relevé
    // must not be changed without doing this again.
    ensemblesMontrés.clear();
    for (const EnsembleJoué &e : relevé)
        ensemblesMontrés.push_back(&e);
    // The latest set on top.
    std::reverse(ensemblesMontrés.begin(), ensemblesMontrés.end());
    // Changing the rows and the selection would call montrerEnsemble() several times, on a table
    // half filled. The signal is held back and the call made once, at the end.
    const QSignalBlocker bloqueur(tableEnsembles);
    tableEnsembles->setRowCount(int(ensemblesMontrés.size()));
    for (int i = 0; i < int(ensemblesMontrés.size()); ++i) {
        const EnsembleJoué &e = *ensemblesMontrés[std::size_t(i)];
        remplirLigne(tableEnsembles, i, {date(e.début), e.ensemble, texteNote(e.état, int(e.questions.size()), noteSur20(e))});
    }
    tableEnsembles->resizeColumnsToContents();
    tableEnsembles->clearSelection();
    const auto i = std::find_if(ensemblesMontrés.begin(), ensemblesMontrés.end(),
                                [&](const EnsembleJoué *e) { return e->clé == clé; });
    // The set chosen before is found by its key. If it is not in the new record, as after a change
    // of child or period, row 0, the latest set, is chosen.
    if (!ensemblesMontrés.empty())
        tableEnsembles->selectRow(i == ensemblesMontrés.end() ? 0 : int(i - ensemblesMontrés.begin()));
    montrerEnsemble();
}

// Fills the four tables that sum up the child's sets. It is called again when the missed times
// arrive, hence the figures passed in rather than taken from a new reading.
void FenêtreRésultats::remplirTablesÉlève(const std::vector<BilanEnsemble> &sesEnsembles)
{
    // semaines() and séances() take pointers, here to the elements of sesEnsembles, which stays
    // unchanged for the length of the call.
    std::vector<const BilanEnsemble *> pointés;
    for (const BilanEnsemble &b : sesEnsembles)
        pointés.push_back(&b);
    const auto remplir = [](QTableWidget *t, const std::vector<QStringList> &lignes) {
        t->setRowCount(int(lignes.size()));
        for (int i = 0; i < int(lignes.size()); ++i)
            remplirLigne(t, i, lignes[std::size_t(i)]);
        t->resizeColumnsToContents();
        t->resizeRowsToContents();
    };
    std::vector<QStringList> lignes;
    for (const Progression &p : progressions(sesEnsembles))
        lignes.push_back(cellulesProgression(p));
    remplir(tableProgression, lignes);
    lignes.clear();
    for (const Semaine &s : semaines(pointés))
        lignes.push_back(cellulesSemaine(s));
    remplir(tableSemaines, lignes);
    lignes.clear();
    for (const Séance &s : séances(pointés))
        lignes.push_back(cellulesSéance(s));
    remplir(tableSéances, lignes);
    lignes.clear();
    const QDateTime maintenant = QDateTime::currentDateTimeUtc();
    // As long as the missed times have not been read, the table is emptied rather than left with
    // another child's rows.
    if (manquées)
        for (const HeureManquée &h : plusManquées(heuresDe(*manquées, élèveMontré()), heuresLesPlusManquées))
            lignes.push_back(cellulesManquée(h, maintenant));
    remplir(tableManquées, lignes);
}

void FenêtreRésultats::montrerEnsemble()
{
    const QModelIndexList choisies = tableEnsembles->selectionModel()->selectedRows();
    const int rang = choisies.isEmpty() ? -1 : choisies.front().row();
    // With no set chosen the questions of the previous one are removed, so that they are not read
    // as belonging to the child now shown.
    if (rang < 0 || rang >= int(ensemblesMontrés.size())) {
        tableQuestions->setRowCount(0);
        return;
    }
    const auto &questions = ensemblesMontrés[std::size_t(rang)]->questions;
    tableQuestions->setRowCount(int(questions.size()));
    for (int i = 0; i < int(questions.size()); ++i) {
        const QuestionJugée &q = questions[std::size_t(i)];
        remplirLigne(tableQuestions, i,
                     {q.quand.time().toString("HH:mm:ss"), QString::number(q.niveau),
                      texteHeure(q.heureCible, q.minutesCible), q.réponse, q.message,
                      q.juste ? QStringLiteral("oui") : QStringLiteral("non")});
    }
    tableQuestions->resizeColumnsToContents();
}

// Fixes at the moment of the request what the report covers: the tab in front decides between
// class and child. The export works on this copy, so changing tab, child or period while it runs
// does not alter it.
FenêtreRésultats::Rapport FenêtreRésultats::rapportDemandé(bool tableur) const
{
    return {vueClasse(), période(), élèveMontré(), choixÉlève->currentText(), avecClasses, tableur};
}

// Reads what a report needs and nothing else: the rows for a spreadsheet, or the figures and
// missed times for a printed page. It is static and is given all it uses, so it can run on a
// worker thread without touching the window.
Résultat<FenêtreRésultats::RapportLu> FenêtreRésultats::lireRapport(MagasinRésultats &magasin, const Rapport &r,
                                                                   QFuture<Résultat<HeuresManquées>> manquéesEnLecture,
                                                                   std::optional<HeuresManquées> manquéesMontrées)
{
    using Lu = Résultat<RapportLu>;
    const QString rien = QString::fromUtf8("\nRien n'a été enregistré.");
    RapportLu lu;
    // The spreadsheet fills relevé alone and returns before the wait for the missed times, which
    // it does not contain.
    if (r.tableur) {
        // The rows of the period, the class's or the child's.
        const Résultat<Relevé> choisis = magasin.lire(r.classe ? std::nullopt : std::optional(r.élève), r.période);
        if (!choisis)
            return Lu::échec(choisis.raison() + rien);
        lu.relevé = *choisis;
        return lu;
    }
    if (r.classe) {
        const Résultat<std::vector<BilanEnsemble>> lus = magasin.bilans(r.période);
        if (!lus)
            return Lu::échec(lus.raison() + rien);
        lu.ensembles = *lus;
    } else {
        const Résultat<Relevé> sien = magasin.lire(r.élève, r.période);
        if (!sien)
            return Lu::échec(sien.raison() + rien);
        lu.ensembles = bilanEnsembles(*sien);
    }
    // Not read now, those read before are printed: the times to review change slowly.
    manquéesEnLecture.waitForFinished();
    // The count is tested first because a reading never started has no result to take. Failing
    // both the new and the earlier ones, the report is made with an empty set of missed times.
    if (manquéesEnLecture.resultCount() > 0 && manquéesEnLecture.result())
        lu.manquées = *manquéesEnLecture.result();
    else
        lu.manquées = manquéesMontrées.value_or(HeuresManquées());
    return lu;
}

// Common to the printer and the PDF, which are both paged devices. It uses only the request and
// what was read for it, and nothing of the window's present state.
void FenêtreRésultats::dessiner(QPagedPaintDevice &page, const Rapport &r, const RapportLu &lu)
{
    if (r.classe)
        rapportClasse(page, r.période, lu.ensembles, lu.manquées, r.avecClasses);
    else
        rapportÉlève(page, r.période, r.nomÉlève, lu.ensembles, heuresDe(lu.manquées, r.élève));
}

// Unlike the button's export, this reads and writes before it returns, and holds the calling
// thread meanwhile. The result tells the caller whether the file was written.
Résultat<> FenêtreRésultats::écrirePdf(const QString &chemin) const
{
    // Read before the file is made: a class that cannot be read leaves none.
    const Rapport r = rapportDemandé(false);
    const Résultat<RapportLu> lu = lireRapport(magasin, r, lectureManquées.future(), manquées);
    if (!lu)
        return Résultat<>::échec(lu.raison());
    return ::écrirePdf(chemin, [&](QPagedPaintDevice &page) { dessiner(page, r, *lu); });
}

// Reads on a worker thread, then lets exportFini() call écrire on the window's thread. There is a
// single place for the title and the function, so callers must first check that no export is
// running.
void FenêtreRésultats::exporter(const QString &titre, const Rapport &r, std::function<QString(const RapportLu &)> écrire)
{
    exportEnCours = true;
    titreExport = titre;
    écritureExport = std::move(écrire);
    montrerLecture();
    lectureExport.setFuture(QtConcurrent::run(
        [&m = magasin, r, enLecture = lectureManquées.future(), montrées = manquées] {
            return lireRapport(m, r, enLecture, montrées);
        }));
}

void FenêtreRésultats::exportFini()
{
    const Résultat<RapportLu> lu = lectureExport.result();
    if (!lu)
        qCWarning(journalRésultats) << "an export could not read the results:" << lu.raison().simplified();
    // écrire returns the sentence to show the teacher, or an empty text for nothing to say, as
    // printing does. If the reading failed it is not called, and the reason is shown instead.
    const QString dit = lu ? écritureExport(*lu) : lu.raison();
    écritureExport = {};
    // The printer is released only after the drawing, which uses it, and the state is reset before
    // the message box opens, so that the buttons are available again while it is shown.
    imprimante.reset();
    exportEnCours = false;
    montrerLecture();
    if (!dit.isEmpty())
        dialogues.informer(this, dit, titreExport);
}

// Brings the buttons and the label in line with the two flags, and must be called after each
// change to either. Only an export disables the buttons; an ordinary reading does not.
void FenêtreRésultats::montrerLecture()
{
    for (QPushButton *b : {imprimer, exporterPdf, exporterTableur})
        b->setEnabled(!exportEnCours);
    if (!lectureAttendue && !exportEnCours) {
        lectureLongue->stop();
        lectureEnCours->hide();
    } else if (!lectureLongue->isActive() && lectureEnCours->isHidden()) {
        // The timer is not restarted if it is already counting or the label is visible. Readings
        // that follow one another therefore count as one, and the 300 ms run from the first.
        lectureLongue->start();
    }
}

void FenêtreRésultats::imprimer_Click()
{
    const QString titre = QString::fromUtf8("Imprimer");
    if (exportEnCours || illisible(titre))
        return;
    // The printer is kept locally while the dialog is open, so cancelling destroys it and leaves
    // imprimante untouched. Once accepted it must outlive this method, as the drawing takes place
    // later in exportFini().
    auto choisie = std::make_unique<QPrinter>(QPrinter::HighResolution);
    mettreEnPage(*choisie);
    QPrintDialog choix(choisie.get(), this);
    if (choix.exec() != QDialog::Accepted)
        return;
    imprimante = std::move(choisie);
    // Taken after the dialog closes, and used for both the reading and the drawing, so that the
    // two agree.
    const Rapport r = rapportDemandé(false);
    exporter(titre, r, [this, r](const RapportLu &lu) {
        dessiner(*imprimante, r, lu);
        return QString();
    });
}

// The file proposed, named after what it holds and the day.
QString FenêtreRésultats::nomProposé(const QString &extension) const
{
    // The class tab gives a name such as resultats-classe- followed by the day as yyyy-MM-dd; the
    // child's tab puts there the name as shown in the list, with the class if it is displayed.
    const QString quoi = vueClasse() ? QStringLiteral("classe") : choixÉlève->currentText();
    return fichierProposé(
        QStringLiteral("resultats-%1-%2.%3").arg(quoi, QDate::currentDate().toString(Qt::ISODate), extension));
}

// A teacher's export while the class cannot be read would write an empty class as if it were one.
bool FenêtreRésultats::illisible(const QString &titre)
{
    if (magasin.source() != MagasinRésultats::Source::classeIllisible)
        return false;
    // The teacher is told here, so callers only have to return. The test comes before any file or
    // printer is chosen.
    dialogues.informer(this, magasin.lectureImpossible() + QString::fromUtf8("\nRien n'a été enregistré."), titre);
    return true;
}

void FenêtreRésultats::exporterPdf_Click()
{
    const QString titre = QString::fromUtf8("Exporter en PDF");
    if (exportEnCours || illisible(titre))
        return;
    const QString chemin = dialogues.choisirFichier(this, titre, nomProposé("pdf"), QStringLiteral("Document PDF (*.pdf)"));
    if (chemin.isEmpty())
        return;
    const Rapport r = rapportDemandé(false);
    // The function keeps copies of the request and the path, because it runs after this method has
    // returned. The file is opened only then, so a failed reading does not create or overwrite it.
    exporter(titre, r, [r, chemin](const RapportLu &lu) {
        const Résultat<> écrit = ::écrirePdf(chemin, [&](QPagedPaintDevice &page) { dessiner(page, r, lu); });
        return écrit ? QString::fromUtf8("Le rapport a été écrit dans « %1 ».").arg(chemin) : écrit.raison();
    });
}

void FenêtreRésultats::exporterTableur_Click()
{
    const QString titre = QString::fromUtf8("Exporter en tableur");
    if (exportEnCours || illisible(titre))
        return;
    const QString chemin = dialogues.choisirFichier(this, titre, nomProposé("csv"),
                                                    QString::fromUtf8("Tableur, séparateur point-virgule (*.csv)"));
    if (chemin.isEmpty())
        return;
    // The request is marked as a spreadsheet, which makes lireRapport() fill relevé, the only part
    // used here.
    exporter(titre, rapportDemandé(true), [chemin](const RapportLu &lu) {
        const Résultat<> écrit = écrireFichier(chemin, csvRésultats(lu.relevé));
        return écrit ? QString::fromUtf8("Les résultats ont été exportés dans « %1 ».").arg(chemin) : écrit.raison();
    });
}

// open() returns at once and leaves the editor in front of this window, so the refresh hangs on
// its finished signal rather than following the call. The editor deletes itself when closed, and
// no pointer to it is kept.
void FenêtreRésultats::listeClasse_Click()
{
    auto *éditeur = new ÉditeurClasse(this, magasin, dialogues);
    éditeur->setAttribute(Qt::WA_DeleteOnClose);
    // Names renamed or merged: the class and the child's page follow.
    connect(éditeur, &QDialog::finished, this, [this] { actualiser(); });
    éditeur->open();
}
