// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's windows over a big class: 30 children × 200 sets × 24 questions written into a results
// file, then the results window opened on the class, each child's view shown, and the class's PDF
// written, each timed again and again; medians beside their bounds. The spreadsheet of a month and the
// names of the erase dialog, read as they are and as they were (the whole record read), side by side.
// Usage: classe [runs]   (run with QT_QPA_PLATFORM=offscreen)

#include "bench/mesure.h"
#include "reports/fenetreresultats.h"
#include "reports/graphique.h"
#include "reports/vueclasse.h"
#include "results/csv.h"
#include "results/lignes.h"
#include "results/magasin.h"
#include "results/schema.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <random>

namespace {

// That makes 30 × 200 = 6,000 sets and 6,000 × 24 = 144,000 questions.
constexpr int enfants = 30, ensembles = 200, questions = 24;

// Written straight to the tables in one transaction: the store would commit each question on its own.
bool remplir(const QString &chemin)
{
    // The connection has a name of its own, so it does not replace the application's default
    // connection.
    QSqlDatabase base = QSqlDatabase::addDatabase("QSQLITE", "remplissage");
    base.setDatabaseName(chemin);
    // The order matters: the tables must exist before the transaction that fills them, and a valid
    // error from migrer means they could not be made.
    if (!base.open() || migrer(base).isValid() || !base.transaction())
        return false;
    // The seed is fixed and the draws go through plain remainders, so each run writes the same
    // answers and its figures can be compared with an earlier run's.
    std::mt19937 aléa(22);
    QSqlQuery e(base), q(base);
    e.prepare("INSERT INTO ensembles (cle, eleve, ensemble, debut, fin, etat, score) VALUES (?, ?, ?, ?, ?, ?, ?)");
    q.prepare("INSERT INTO questions (ensemble, quand, niveau, heure_cible, minutes_cible, reponse, reponse_heure, "
              "reponse_minutes, verdict, message, juste, erreurs) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QStringList noms = {QString::fromUtf8("Heures et minutes, simples, de 0h à 12h"),
                              QString::fromUtf8("Heures entières, de 12h à 24h"), QString::fromUtf8("Quarts et demies")};
    // Two sets a day from 1 September make 200 sets last 100 days, up to 9 December. The month
    // measured in main depends on this.
    const QDateTime rentrée(QDate(2026, 9, 1), QTime(9, 0));
    for (int é = 0; é < enfants; ++é) {
        // From 40 for the first child to 98 for the thirtieth, so that the children's results
        // differ.
        const int réussite = 40 + é * 2; // out of 100
        for (int s = 0; s < ensembles; ++s) {
            // Child 3's set 17 gets "3-17". The key is unique across children, and each question
            // row carries it to name its set.
            const QString clé = QStringLiteral("%1-%2").arg(é).arg(s);
            // Child 4's set 3 starts on day 1 at 10:04: 3 / 2 days, one hour for the odd set, four
            // minutes for the child.
            const QDateTime début = rentrée.addDays(s / 2).addSecs(3600 * (s % 2) + 60 * é);
            // Values are bound by position, so their order must stay that of the columns in the
            // INSERT. The child's number is padded to two digits, so that names sorted as text
            // keep the order of the numbers; the check in main relies on it.
            for (const QVariant &v : {QVariant(clé), QVariant(QStringLiteral("Élève %1").arg(é + 1, 2, 10, QChar('0'))),
                                      QVariant(noms[s % noms.size()]), QVariant(texteDate(début)),
                                      QVariant(texteDate(début.addSecs(600))), QVariant(1), QVariant(14.5)})
                e.addBindValue(v);
            if (!e.exec())
                return false;
            for (int i = 0; i < questions; ++i) {
                const bool juste = int(aléa() % 100) < réussite;
                const int heure = int(aléa() % 12), minutes = int(aléa() % 12) * 5;
                // A right answer repeats the target and draws nothing more. In a wrong one, each
                // part has one chance in two of being kept; otherwise the hour moves on by one, 11
                // going back to 0, and the minutes become 35. A target of 11 h 20 can thus be
                // answered 0 h 35.
                const int rh = juste || aléa() % 2 ? heure : (heure + 1) % 12, rm = juste || aléa() % 2 ? minutes : 35;
                // The last value is a bit mask: 1 for a wrong hour, 2 for wrong minutes, so 3 for
                // 0 h 35 against 11 h 20. Questions come 20 s apart; the last starts at 460 s,
                // before the set's end at 600 s.
                for (const QVariant &v :
                     {QVariant(clé), QVariant(texteDate(début.addSecs(20 * i))), QVariant(1 + s % 3),
                      QVariant(heure), QVariant(minutes), QVariant(QStringLiteral("%1 h %2").arg(rh).arg(rm)), QVariant(rh),
                      QVariant(rm), QVariant(QStringLiteral("HmatinetMinutes 1")), QVariant(QStringLiteral("Super !")),
                      QVariant(int(juste)), QVariant((rh != heure ? 1 : 0) | (rm != minutes ? 2 : 0))})
                    q.addBindValue(v);
                if (!q.exec())
                    return false;
            }
        }
    }
    const bool ok = base.commit();
    base.close();
    base = {};
    QSqlDatabase::removeDatabase("remplissage");
    return ok;
}

// The durations must not be empty, since the maximum is dereferenced; main makes at least one run.
// A median over its bound shows as a ratio above 1 and does not change the exit code.
void ligne(const char *quoi, const std::vector<double> &durées, double borne = 0)
{
    const double m = médiane(durées);
    std::printf("%-44s median %8.1f ms  max %8.1f ms  bound %6.0f ms  median/bound %.2f\n", quoi, m,
                *std::max_element(durées.begin(), durées.end()), borne, m / borne);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Zero, a negative number or text that is not a number gives one run.
    const int essais = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    QTemporaryDir dossier;
    // The file takes the store's own name, because the store below is given only the folder.
    const QString chemin = dossier.filePath(MagasinRésultats::nomFichier());
    QElapsedTimer écriture;
    écriture.start();
    if (!remplir(chemin)) {
        std::fprintf(stderr, "the results file could not be filled\n");
        return 1;
    }
    std::printf("%d children x %d sets x %d questions = %d questions written in %.1f s, file %.1f MB\n", enfants,
                ensembles, questions, enfants * ensembles * questions, écriture.elapsed() / 1000.0,
                QFileInfo(chemin).size() / 1e6);

    MagasinRésultats magasin(dossier.path());
    FenêtreRésultats fenêtre(nullptr, magasin);
    fenêtre.show();
    // The first opening also opens and checks the file.
    // The window reads on a thread of the pool: each figure waits for what it shows.
    const auto attendre = [&] {
        // Waiting for events sleeps between them instead of spinning, which would take processor
        // time from the reading being measured.
        while (fenêtre.enLecture())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    // Kept out of the medians, as it happens only once.
    const double première = chrono([&] {
        fenêtre.actualiser();
        attendre();
    });
    std::printf("%-44s %8.1f ms\n", "first opening, the file opened and checked", première);

    std::vector<double> manquées, classe, requêtes, détaillées, lecture, élève, pdf, mois, moisAvant, noms, nomsAvant;
    // The class's last month: its first nine days, 18 sets a child.
    const Période décembre{QDate(2026, 12, 1), QDate(2026, 12, 31)};
    for (int i = 0; i < essais; ++i) {
        // The previous pass ended on a child's view, so the class tab is brought back first.
        classe.push_back(chrono([&] {
            fenêtre.onglets->setCurrentIndex(0);
            fenêtre.actualiser();
            attendre();
        }));
        // The window reads the missed times on a thread of the pool: queued behind it, this waits for it.
        magasin.heuresManquées();
        requêtes.push_back(chrono([&] {
            magasin.consulter([](QSqlDatabase &base) {
                const Lu<std::vector<BilanEnsemble>> lus = bilanEnsembles(base, {}, {}, false);
                bilanClasse(lus.valeur);
                return lus.erreur;
            });
        }));
        détaillées.push_back(chrono([&] {
            magasin.consulter([](QSqlDatabase &base) {
                const Lu<std::vector<BilanEnsemble>> lus = bilanEnsembles(base, {});
                bilanClasse(lus.valeur);
                return lus.erreur;
            });
        }));
        lecture.push_back(chrono([&] { magasin.lire(); }));
        manquées.push_back(chrono([&] { magasin.heuresManquées(); }));
        // The period goes to the store, so only December is read: 30 × 18 = 540 sets out of 6,000.
        mois.push_back(chrono([&] { csvRésultats(*magasin.lire(std::nullopt, décembre)); }));
        // The same month the former way: all sets are read, then those that began outside it are
        // dropped.
        moisAvant.push_back(chrono([&] {
            Relevé r = *magasin.lire();
            std::erase_if(r, [&](const EnsembleJoué &e) { return !décembre.contient(e.début); });
            csvRésultats(r);
        }));
        noms.push_back(chrono([&] { magasin.élèves(); }));
        nomsAvant.push_back(chrono([&] { élèves(*magasin.lire()); }));
        // 7 and 30 share no factor, so no child comes back before all thirty have been shown: 0,
        // 7, 14, 21, 28, 5, 12 and so on.
        const int rang = (i * 7) % enfants;
        élève.push_back(chrono([&] {
            fenêtre.classe->élèveChoisi({{}, QStringLiteral("Élève %1").arg(rang + 1, 2, 10, QChar('0'))});
            attendre();
        }));
        // Guards the timing: a view that stayed on another child, or lacks some of the 200 sets,
        // would give a meaningless figure, so the program stops before printing medians.
        if (fenêtre.choixÉlève->currentIndex() != rang || fenêtre.graphique->graphique().ensembles().size() != std::size_t(ensembles)) {
            std::fprintf(stderr, "the child's view shows the wrong child\n");
            return 1;
        }
    }
    fenêtre.onglets->setCurrentIndex(0);
    for (int i = 0; i < essais; ++i)
        pdf.push_back(chrono([&] {
            if (!fenêtre.écrirePdf(dossier.filePath("classe.pdf")))
                std::fprintf(stderr, "the PDF could not be written\n");
        }));
    std::printf("Medians over %d runs, %d children:\n", essais, enfants);
    // Indented rows are timed by separate calls, not cut out of the row above, so they need not
    // add up to it.
    ligne("class view (the window read again, drawn)", classe, 300);
    ligne("  every child's missed times, read apart", manquées, 300);
    ligne("  of which the class's queries", requêtes, 300);
    ligne("  the same with each level's and kind's counts", détaillées, 300);
    ligne("child view (a click on a child, drawn)", élève, 100);
    ligne("class PDF written", pdf, 2000);
    ligne("whole record read, as for the spreadsheet", lecture, 2000);
    ligne("spreadsheet of a month, its rows read", mois, 2000);
    ligne("  as before: the whole record read", moisAvant, 2000);
    ligne("erase dialog's names read", noms, 2000);
    ligne("  as before: the whole record read", nomsAvant, 2000);
    // Former median over present one: above 1 means the present way is faster.
    std::printf("a month's spreadsheet %.1f times faster, the names %.1f times\n", médiane(moisAvant) / médiane(mois),
                médiane(nomsAvant) / médiane(noms));
    std::printf("class PDF: %.1f MB\n", QFileInfo(dossier.filePath("classe.pdf")).size() / 1e6);
    return 0;
}
