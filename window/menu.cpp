// SPDX-License-Identifier: GPL-3.0-or-later
// The menu under the child's name: who is playing, the results window, the export and the erasing.

#include "window/memoirerh.h"
#include "results/csv.h"
#include "reports/fenetreresultats.h"
#include "results/magasin.h"
#include "results/prenom.h"

#include <QDate>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// Longer than a first name can be (40 characters), so that no child's name reads as the whole class.
const char *const tousLesÉlèves = "Tous les élèves : toute la classe à la fois";

} // namespace

// Derived from the path of the results store, so the remembered first name is kept in the same
// folder as the results.
QString MémoireRH::dossierDonnées() const { return QFileInfo(résultats->chemin()).absolutePath(); }

void MémoireRH::montrerÉlève()
{
    // With no child chosen the caption falls back to a plain word, so the menu never shows an
    // empty title.
    barreMenus->setLégendeAjustée(menuRésultats, élève.isEmpty() ? QString::fromUtf8("Résultats") : élève);
}

// The name is assigned first because both the caption and the saved copy are taken from élève. An
// open results window is not refreshed here; a caller that needs it does so afterwards.
void MémoireRH::changerDÉlève(const QString &prénom)
{
    élève = prénom;
    montrerÉlève();
    retenirPrénom(dossierDonnées(), élève);
}

// A teacher's function: a product a six-year-old cannot work out, typed in. A wrong answer does nothing.
bool MémoireRH::confirmerMaître(const char *titre)
{
    // The upper bound is excluded: both factors run from 6 to 9, so the product lies between 36
    // and 81. Qt's own generator is used, which leaves the draws of the exercises (Rnd)
    // undisturbed.
    const int a = QRandomGenerator::global()->bounded(6, 10), b = QRandomGenerator::global()->bounded(6, 10);
    const std::optional<QString> saisie = dialogues.saisir(
        this, QString::fromUtf8(titre),
        QString::fromUtf8("Réservé à l'enseignant. Combien font %1 × %2 ?").arg(a).arg(b));
    // The answer is compared as text once the outer spaces are gone: for 7 × 8, " 56 " passes but
    // "056" does not. No answer at all counts as a refusal.
    return saisie && saisie->trimmed() == QString::number(a * b);
}

void MémoireRH::choixÉlève_Click()
{
    QStringList connus = résultats->nomsDeLaClasse();
    // The current child may not be among the class names yet; adding the name keeps it in the
    // list, where it is also the preselected entry.
    if (!connus.contains(élève))
        connus.prepend(élève);
    const std::optional<QString> choisi = dialogues.choisirDansListe(
        this, "Élève", "Prénom de l'élève (choisi dans la liste, ou écrit pour un nouvel élève) :", connus, élève,
        true);
    if (!choisi)
        return;
    const QString prénom = prénomDeLaClasse(prénomNettoyé(*choisi), connus);
    // The set under way stays with the child who started it.
    if (!prénom.isEmpty())
        changerDÉlève(prénom);
}

void MémoireRH::voirRésultats_Click()
{
    // Built on the first request and kept in the member; later requests only refresh it and bring
    // it to the front.
    if (!fenêtreRésultats) {
        fenêtreRésultats = new FenêtreRésultats(this, *résultats);
        fenêtreRésultats->dialogues = dialogues;
    }
    fenêtreRésultats->actualiser(élève);
    fenêtreRésultats->show();
    fenêtreRésultats->raise();
    fenêtreRésultats->activateWindow();
}

void MémoireRH::exporterRésultats_Click()
{
    const QString proposé =
        fichierProposé(QStringLiteral("resultats-cadrelia-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
    const QString chemin =
        dialogues.choisirFichier(this, "Exporter les résultats", proposé, "Tableur, séparateur point-virgule (*.csv)");
    // Cancelling the file choice returns before the product is asked, and the results are read
    // only once both steps have passed.
    if (chemin.isEmpty() || !confirmerMaître("Exporter les résultats"))
        return;
    const Résultat<> écrit = écrireFichier(chemin, csvRésultats(résultats->lire()));
    const QString fait = QString::fromUtf8("Les résultats ont été exportés dans « %1 ».").arg(chemin);
    dialogues.informer(this, écrit ? fait : écrit.raison(), "Exporter");
}

void MémoireRH::effacerRésultats_Click()
{
    const QString tous = QString::fromUtf8(tousLesÉlèves);
    const QStringList proposés = QStringList{tous} + résultats->élèves();
    const std::optional<QString> qui = dialogues.choisirDansListe(
        this, "Effacer les résultats", "Effacer les résultats de :", proposés, proposés.contains(élève) ? élève : tous,
        false);
    // Only an entry of the list goes further, so no other text can reach the erasing.
    if (!qui || !proposés.contains(*qui))
        return;
    const bool toutEffacer = *qui == tous;
    const QString question = toutEffacer
                                 ? QString::fromUtf8("Effacer les résultats de tous les élèves ? Ils ne pourront pas "
                                                     "être retrouvés.")
                                 : QString::fromUtf8("Effacer les résultats de %1 ? Ils ne pourront pas être "
                                                     "retrouvés.")
                                       .arg(*qui);
    // A "no" ends here without asking for the product; nothing is erased until both have been
    // accepted.
    if (!dialogues.demanderOuiNon(this, question, QString::fromUtf8("Effacer les résultats"))
        || !confirmerMaître("Effacer les résultats"))
        return;
    if (toutEffacer)
        résultats->toutEffacer();
    else
        résultats->effacerÉlève(*qui);
    // The name kept for the next start goes with the results.
    if (toutEffacer || *qui == élève)
        changerDÉlève(prénomParDéfaut());
    // Comes after the possible change of child, so that the window shows the new current one; the
    // pointer stays null until the window is first opened.
    if (fenêtreRésultats)
        fenêtreRésultats->actualiser(élève);
}
