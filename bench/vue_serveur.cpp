// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's class view over the school's server: the class's lines read by the view's own query, the
// same with each level's and kind's counts, the missed times of the "Heures à revoir" column, each beside the
// query the view ran before for the same figures; then the results window opened, up to its class drawn and
// up to its "Heures à revoir" column filled, and read again. Each timed again and again, in turns, through a
// teacher's store. Run by vue_serveur_bench.sh.
// Usage: vue_serveur <teacher connection> [runs]   (run with QT_QPA_PLATFORM=offscreen)

#include "mesure.h"

#include "reports/fenetreresultats.h"
#include "reports/vueclasse.h"
#include "results/bilan.h"
#include "results/magasin.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace {

// The class's lines and the missed times as the view read them before: the questions joined to their sets and
// sorted by set before they were counted; every question of the class for the missed times.
const char *const lignesAvant =
    "SELECT e.eleve, e.cle, e.ensemble, e.debut, e.etat, MAX(q.niveau), COUNT(*), "
    "SUM(CASE WHEN q.juste = 1 THEN 1 ELSE 0 END), "
    "SUM(CASE WHEN q.juste = 0 AND (q.erreurs & 1) <> 0 THEN 1 ELSE 0 END), "
    "SUM(CASE WHEN q.juste = 0 AND (q.erreurs & 2) <> 0 THEN 1 ELSE 0 END), "
    "SUM(CASE WHEN q.juste = 0 AND (q.erreurs & 4) <> 0 THEN 1 ELSE 0 END), "
    "SUM(CASE WHEN q.juste = 0 AND (q.erreurs & 8) <> 0 THEN 1 ELSE 0 END), e.score "
    "FROM ensembles e JOIN questions q ON q.ensemble = e.cle WHERE e.debut >= '0000' AND e.debut < '9999' "
    "GROUP BY e.cle ORDER BY e.debut, e.cle";
const char *const manquéesAvant[] = {
    "SELECT cle, eleve, ensemble FROM ensembles",
    "SELECT q.ensemble, q.quand, q.niveau, q.heure_cible, q.minutes_cible, q.verdict, q.juste, q.uid FROM questions q "
    "ORDER BY q.id"};

// Each row read, each of its values taken, as the view's readers do. False when the server refused or cancelled it.
bool lireTout(MagasinRésultats &magasin, const char *instruction)
{
    bool lue = false;
    magasin.consulter([&](QSqlDatabase &base) {
        QSqlQuery q(base);
        q.setForwardOnly(true);
        lue = q.exec(QString::fromUtf8(instruction));
        const int colonnes = q.record().count();
        while (q.next())
            for (int c = 0; c < colonnes; ++c)
                q.value(c);
        // Rows come one by one: a statement cancelled meanwhile says so after the last.
        lue = lue && !q.lastError().isValid();
        return q.lastError();
    });
    return lue;
}

// A reading that found nothing failed: every child of the bench has sets and missed times.
struct Mesure {
    std::vector<double> durées;
    int échecs = 0;
    template <typename F> void prendre(F &&lecture)
    {
        bool lue = true;
        durées.push_back(chrono([&] { lue = lecture(); }));
        échecs += lue ? 0 : 1;
    }
};

void ligne(const char *quoi, const Mesure &m)
{
    std::printf("%-58s median %8.1f ms  max %8.1f ms  median/500 ms %.2f", quoi, médiane(m.durées),
                *std::max_element(m.durées.begin(), m.durées.end()), médiane(m.durées) / 500);
    if (m.échecs > 0)
        std::printf("  (failed or cancelled in %d of %zu runs)", m.échecs, m.durées.size());
    std::printf("\n");
}

// A reading queued behind what the window still reads on the store's connection: the next figure waits for nothing.
void attendreLaFenêtre(MagasinRésultats &magasin)
{
    magasin.consulter([](QSqlDatabase &) { return QSqlError(); });
}

// The window reads on a thread of the pool: waited for until shown.
void attendre(FenêtreRésultats &f)
{
    while (f.enLecture())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool àRevoirMontrées(const FenêtreRésultats &f)
{
    const QTableWidget *t = f.classe->table;
    return t->rowCount() > 0 && !t->item(0, int(VueClasse::titres().size()) - 1)->text().isEmpty();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    const int essais = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    QTemporaryDir dossier;
    MagasinRésultats magasin(dossier.path(), OptionsServeur{QString::fromUtf8(argv[1])});
    for (int attente = 0; !magasin.serveurEnseignant() && attente < 2000; ++attente)
        QThread::msleep(10);
    if (!magasin.serveurEnseignant()) {
        std::fprintf(stderr, "not a teacher's login, or no server\n");
        return 1;
    }
    // Its refresh every 30 s would read the class again in the middle of a figure.
    FenêtreRésultats fenêtre(nullptr, magasin);
    fenêtre.show();
    fenêtre.minuterie->stop();
    Mesure lignes, lignesAvantEux, détaillées, manquées, manquéesAvantElles, ouverte, ouverteÀRevoir, vue;
    std::size_t enfants = 0, ensembles = 0;
    for (int i = 0; i < essais; ++i) {
        lignes.prendre([&] {
            const Résultat<std::vector<BilanEnsemble>> b = magasin.bilans({}, {}, false);
            if (!b || b->empty())
                return false;
            ensembles = b->size();
            enfants = bilanClasse(*b).size();
            return true;
        });
        lignesAvantEux.prendre([&] { return lireTout(magasin, lignesAvant); });
        détaillées.prendre([&] {
            const Résultat<std::vector<BilanEnsemble>> b = magasin.bilans({});
            return b && !bilanClasse(*b).empty();
        });
        manquées.prendre([&] {
            const Résultat<HeuresManquées> h = magasin.heuresManquées();
            return h && !h->empty();
        });
        manquéesAvantElles.prendre([&] {
            return std::ranges::all_of(manquéesAvant, [&](const char *instruction) { return lireTout(magasin, instruction); });
        });
        {
            QElapsedTimer c;
            c.start();
            FenêtreRésultats ouverture(nullptr, magasin);
            ouverture.show();
            ouverture.minuterie->stop();
            ouverture.actualiser();
            attendre(ouverture);
            ouverte.durées.push_back(double(c.nsecsElapsed()) / 1e6);
            ouverte.échecs += ouverture.classe->table->rowCount() > 0 ? 0 : 1;
            while (!àRevoirMontrées(ouverture) && c.elapsed() < 20000) {
                QApplication::processEvents(QEventLoop::AllEvents, 5);
                QThread::msleep(1);
            }
            ouverteÀRevoir.durées.push_back(double(c.nsecsElapsed()) / 1e6);
            ouverteÀRevoir.échecs += àRevoirMontrées(ouverture) ? 0 : 1;
        }
        vue.prendre([&] {
            fenêtre.actualiser();
            attendre(fenêtre);
            return fenêtre.classe->table->rowCount() > 0;
        });
        attendreLaFenêtre(magasin);
    }
    std::printf("Medians over %d runs, %zu children and %zu sets seen by the teacher:\n", essais, enfants, ensembles);
    ligne("class's lines, the view's query", lignes);
    ligne("  the same, as read before", lignesAvantEux);
    ligne("  the same with each level's and kind's counts", détaillées);
    ligne("missed times of the whole class, read and counted", manquées);
    ligne("  the same, as read before (its queries alone)", manquéesAvantElles);
    ligne("window opened, its class view drawn", ouverte);
    ligne("  and its \"Heures à revoir\" column filled", ouverteÀRevoir);
    ligne("class view (the window read again, drawn)", vue);
    return 0;
}
