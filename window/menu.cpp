// SPDX-License-Identifier: GPL-3.0-or-later
// The menu "Résultats": the child's first name, the results window, the export and the erasing.

#include "window/memoirerh.h"
#include "results/csv.h"
#include "reports/fenetreresultats.h"
#include "results/magasin.h"
#include "results/prenom.h"

#include <QDate>
#include <QDir>
#include <QStandardPaths>

namespace {

const char *const tousLesÉlèves = "Tous les élèves";

} // namespace

void MémoireRH::choixÉlève_Click()
{
    QStringList connus = résultats->nomsDeLaClasse();
    if (!connus.contains(élève))
        connus.prepend(élève);
    const std::optional<QString> choisi =
        dialogues.choisirDansListe(this, "Élève", "Prénom de l'élève :", connus, élève, true);
    if (!choisi)
        return;
    const QString prénom = prénomNettoyé(*choisi);
    // The set under way stays with the child who started it.
    if (!prénom.isEmpty())
        élève = prénom;
}

void MémoireRH::voirRésultats_Click()
{
    if (!fenêtreRésultats) {
        fenêtreRésultats = new FenêtreRésultats(this, *résultats);
        fenêtreRésultats->dialogues = dialogues;
    }
    fenêtreRésultats->actualiser();
    fenêtreRésultats->show();
    fenêtreRésultats->raise();
    fenêtreRésultats->activateWindow();
}

void MémoireRH::exporterRésultats_Click()
{
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString proposé = QDir(dossier).filePath(
        QStringLiteral("resultats-cadrelia-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
    const QString chemin =
        dialogues.choisirFichier(this, "Exporter les résultats", proposé, "Tableur, séparateur point-virgule (*.csv)");
    if (chemin.isEmpty())
        return;
    const Résultat<> écrit = écrireFichier(chemin, csvRésultats(résultats->lire()));
    const QString fait = QString::fromUtf8("Les résultats ont été exportés dans « %1 ».").arg(chemin);
    dialogues.informer(this, écrit ? fait : écrit.raison(), "Exporter");
}

void MémoireRH::effacerRésultats_Click()
{
    const QString tous = QString::fromUtf8(tousLesÉlèves);
    const QStringList proposés = QStringList{tous} + élèves(résultats->lire());
    const std::optional<QString> qui =
        dialogues.choisirDansListe(this, "Effacer les résultats", "Effacer les résultats de :", proposés, tous, false);
    if (!qui || !proposés.contains(*qui))
        return;
    const bool toutEffacer = *qui == tous;
    const QString question = toutEffacer
                                 ? QString::fromUtf8("Effacer les résultats de tous les élèves ? Ils ne pourront pas "
                                                     "être retrouvés.")
                                 : QString::fromUtf8("Effacer les résultats de %1 ? Ils ne pourront pas être "
                                                     "retrouvés.")
                                       .arg(*qui);
    if (!dialogues.demanderOuiNon(this, question, QString::fromUtf8("Effacer les résultats")))
        return;
    if (toutEffacer)
        résultats->toutEffacer();
    else
        résultats->effacerÉlève(*qui);
    if (fenêtreRésultats)
        fenêtreRésultats->actualiser();
}
