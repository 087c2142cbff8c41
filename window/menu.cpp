// SPDX-License-Identifier: GPL-3.0-or-later
// The menu under the child's name: who is playing, the results window, the export and the erasing.

#include "window/memoirerh.h"
#include "core/journal.h"
#include "results/classe.h"
#include "results/csv.h"
#include "results/exercicesserveur.h"
#include "core/copieclasse.h"
#include "reports/fenetreensembles.h"
#include "reports/fenetreresultats.h"
#include "results/magasin.h"
#include "results/prenom.h"
#include "results/sessionserveur.h"

#include <QDate>
#include <QFileInfo>

namespace {

// Every child at once, and where: longer than a first name can be (40 characters), so that no child's name
// reads as the whole class.
QString tousLesÉlèves(MagasinRésultats::Source où)
{
    using Source = MagasinRésultats::Source;
    switch (où) {
    case Source::fichier: return QString::fromUtf8("Tous les élèves : toute la classe, sur cet ordinateur");
    case Source::fichierDuPoste:
        return QString::fromUtf8("Tous les élèves, sur cet ordinateur seulement (le serveur de l'école garde les siens)");
    case Source::classe: case Source::classeIllisible:
        return QString::fromUtf8("Tous les élèves de la classe, sur le serveur de l'école");
    }
    return {};
}

// Where an erase of those results takes them from, said before it is confirmed.
QString oùEffacer(MagasinRésultats::Source où)
{
    using Source = MagasinRésultats::Source;
    switch (où) {
    case Source::fichier: return QString::fromUtf8("sur cet ordinateur");
    case Source::fichierDuPoste:
        return QString::fromUtf8("sur cet ordinateur seulement : ceux que le serveur de l'école a reçus y restent, et "
                                 "seul le compte de l'enseignant peut les effacer");
    case Source::classe:
        return QString::fromUtf8("sur le serveur de l'école (chaque ordinateur de la classe garde sa propre copie)");
    case Source::classeIllisible:
        return QString::fromUtf8("sur le serveur de l'école dès qu'il répondra (chaque ordinateur de la classe garde sa "
                                 "propre copie)");
    }
    return {};
}

} // namespace

// Derived from the path of the results store, so the remembered first name is kept in the same
// folder as the results.
QString MémoireRH::dossierDonnées() const { return QFileInfo(résultats->chemin()).absolutePath(); }

void MémoireRH::montrerÉlève()
{
    montrerEnsemblesDeLÉlève();
    barreMenus->setLégendeAjustée(menuRésultats, élève.isEmpty() ? QString::fromUtf8("Résultats") : élève);
}

void MémoireRH::changerDÉlève(const QString &prénom)
{
    élève = prénom;
    lireRéponsesÉlève();
    montrerÉlève();
    retenirPrénom(dossierDonnées(), élève);
}

bool MémoireRH::porteEnseignant(const char *titre)
{
    const QString t = QString::fromUtf8(titre);
    // The login's password is the teacher's; an open results window was opened through the gate.
    if (résultats->serveurEnseignant() || (fenêtreRésultats && fenêtreRésultats->isVisible()))
        return true;
    if (porte.àCréer())
        return créerCodeEnseignant(t);
    const auto attendre = [](int secondes) {
        return QString::fromUtf8("Trop de codes faux : il faut attendre %1 avant d'essayer à nouveau.")
            .arg(combien(secondes, "seconde"));
    };
    if (const int secondes = porte.attente()) {
        dialogues.informer(this, attendre(secondes), t);
        return false;
    }
    const std::optional<QString> code =
        dialogues.saisirCode(this, t, QString::fromUtf8("Réservé à l'enseignant. Code de l'enseignant :"));
    if (!code)
        return false;
    if (porte.essayer(*code))
        return true;
    const int secondes = porte.attente();
    dialogues.informer(this,
                       QString::fromUtf8("Ce n'est pas le code de l'enseignant.")
                           + (secondes ? ' ' + attendre(secondes) : QString()),
                       t);
    return false;
}

// The first time on this computer: the teacher chooses the code, typed twice.
bool MémoireRH::créerCodeEnseignant(const QString &titre)
{
    const std::optional<QString> code = dialogues.saisirCode(
        this, titre,
        QString::fromUtf8("Première ouverture de la partie de l'enseignant sur cet ordinateur : choisissez le code de "
                          "l'enseignant, de 4 à 12 chiffres ou lettres. Il sera demandé pour voir, exporter, "
                          "imprimer ou effacer les résultats."));
    if (!code)
        return false;
    if (!codeAcceptable(*code)) {
        dialogues.informer(this, QString::fromUtf8("Le code doit avoir de 4 à 12 chiffres ou lettres : aucun code "
                                                   "n'a été enregistré."),
                           titre);
        return false;
    }
    const std::optional<QString> encore =
        dialogues.saisirCode(this, titre, QString::fromUtf8("Le même code, une seconde fois :"));
    if (!encore)
        return false;
    if (codeNormalisé(*encore) != codeNormalisé(*code)) {
        dialogues.informer(this, QString::fromUtf8("Les deux codes diffèrent : aucun code n'a été enregistré."), titre);
        return false;
    }
    if (const Résultat<> créé = porte.créer(*code); !créé) {
        dialogues.informer(this, créé.raison(), titre);
        return false;
    }
    dialogues.informer(this,
                       QString::fromUtf8("Le code de l'enseignant est enregistré. S'il est oublié, le service "
                                         "informatique le remplace par la commande « cadrelia --code-enseignant »."),
                       titre);
    return true;
}

QStringList MémoireRH::classe() const
{
    // A computer of a school's server offers the pupils the server gives it.
    const QStringList duServeur = résultats->élèvesDuServeur();
    return duServeur.isEmpty() ? lireClasse(dossierDonnées()) : duServeur;
}

bool MémoireRH::demanderQuiEstLà()
{
    QStringList prénoms = classe();
    if (prénoms.isEmpty())
        return false;
    // The child who played last is likely the one at the computer again.
    if (prénoms.removeOne(élève))
        prénoms.prepend(élève);
    const std::optional<QString> choisi = dialogues.choisirPrénom(this, prénoms);
    if (!choisi || !prénoms.contains(*choisi))
        return false;
    changerDÉlève(*choisi);
    return true;
}

void MémoireRH::choixÉlève_Click()
{
    // The set under way stays with the child who started it.
    if (!classe().isEmpty()) {
        demanderQuiEstLà();
        return;
    }
    dialogues.informer(this,
                       QString::fromUtf8("La liste de la classe n'est pas encore faite : l'enseignant l'écrit dans "
                                         "« Voir les résultats », bouton « Classe… ». En attendant, les résultats "
                                         "sont gardés sous « %1 ».")
                           .arg(sansPrénom()),
                       QString::fromUtf8("Élève"));
}

void MémoireRH::voirRésultats_Click()
{
    if (!porteEnseignant("Voir les résultats"))
        return;
    if (!fenêtreRésultats) {
        fenêtreRésultats = new FenêtreRésultats(this, *résultats);
        fenêtreRésultats->dialogues = dialogues;
    }
    fenêtreRésultats->actualiser(élève);
    fenêtreRésultats->show();
    fenêtreRésultats->raise();
    fenêtreRésultats->activateWindow();
}

template <typename T>
void MémoireRH::lireAuMenu(ÉlémentMenu *entrée, std::function<Résultat<T>()> lire,
                           std::function<void(const Résultat<T> &)> fini)
{
    if (!filsServeur)
        filsServeur = new FilsServeur(this);
    lectureMenu = entrée;
    const QString légende = entrée->Caption();
    entrée->setCaption(QString::fromUtf8("Lecture en cours…"));
    for (ÉlémentMenu *m : {exporterRésultats, effacerRésultats})
        m->setEnabled(false);
    filsServeur->lancer<Résultat<T>>(std::move(lire), [this, entrée, légende, fini](const Résultat<T> &lu) {
        entrée->setCaption(légende);
        for (ÉlémentMenu *m : {exporterRésultats, effacerRésultats})
            m->setEnabled(true);
        lectureMenu = nullptr;
        if (!lu)
            qCWarning(journalRésultats) << "the menu could not read the results:" << lu.raison().simplified();
        fini(lu);
    });
}

void MémoireRH::exporterRésultats_Click()
{
    if (lectureMenu || !porteEnseignant("Exporter les résultats"))
        return;
    const QString proposé =
        fichierProposé(QStringLiteral("resultats-cadrelia-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
    const QString chemin =
        dialogues.choisirFichier(this, "Exporter les résultats", proposé, "Tableur, séparateur point-virgule (*.csv)");
    if (chemin.isEmpty())
        return;
    lireAuMenu<Relevé>(
        exporterRésultats, [magasin = résultats.get()] { return magasin->lire(); },
        [this, chemin](const Résultat<Relevé> &relevé) {
            // An empty class written as if it were the class: said instead.
            if (!relevé) {
                dialogues.informer(this, relevé.raison() + QString::fromUtf8("\nRien n'a été enregistré."), "Exporter");
                return;
            }
            const Résultat<> écrit = écrireFichier(chemin, csvRésultats(*relevé));
            const QString fait = QString::fromUtf8("Les résultats ont été exportés dans « %1 ».").arg(chemin);
            dialogues.informer(this, écrit ? fait : écrit.raison(), "Exporter");
        });
}

void MémoireRH::exercicesClasse_Click()
{
    if (!porteEnseignant("Exercices de la classe"))
        return;
    if (!fenêtreEnsembles) {
        const QStringList dossiers = dossiersEnsemblesClasse();
        fenêtreEnsembles = new FenêtreEnsembles(
            this, {dossiers.value(0), dossiers.value(1), connexionServeur, fichierCopieClasse()}, *aléatoire,
            Op2->Value());
        fenêtreEnsembles->dialogues = dialogues;
    } else {
        fenêtreEnsembles->actualiser();
    }
    fenêtreEnsembles->show();
    fenêtreEnsembles->raise();
    fenêtreEnsembles->activateWindow();
}

void MémoireRH::actualiserCopieServeur()
{
    if (!filsServeur)
        filsServeur = new FilsServeur(this);
    // What is read is in the copy, where the menu and the review find it; a failure is traced and the copy kept.
    filsServeur->lancer<Résultat<CopieClasse>>(
        [connexion = connexionServeur] { return actualiserCopieClasse(connexion, fichierCopieClasse()); },
        [](const Résultat<CopieClasse> &) {});
}

void MémoireRH::effacerRésultats_Click()
{
    if (lectureMenu || !porteEnseignant("Effacer les résultats"))
        return;
    lireAuMenu<std::vector<Inscrit>>(
        effacerRésultats, [magasin = résultats.get()] { return magasin->inscrits(); },
        [this](const Résultat<std::vector<Inscrit>> &lus) {
            // Names that could not be read are not offered as if the class had no other.
            if (!lus)
                dialogues.informer(this, lus.raison(), "Effacer les résultats");
            else
                effacerParmi(*lus);
        });
}

void MémoireRH::effacerParmi(const std::vector<Inscrit> &inscrits)
{
    const MagasinRésultats::Source où = résultats->source();
    const QString tous = tousLesÉlèves(où);
    // Pupils of several classes named with theirs, as the results window names them.
    const bool avecClasse = plusieursClasses(inscrits);
    QStringList enfants;
    for (const Inscrit &i : inscrits)
        enfants << nomMontré(i, avecClasse);
    const auto enJeu = std::ranges::find(inscrits, élève, &Inscrit::prénom);
    // The whole class comes last and is never the one chosen already: OK, Yes would erase everyone.
    const QStringList proposés = enfants + QStringList{tous};
    const std::optional<QString> qui = dialogues.choisirDansListe(
        this, "Effacer les résultats", QString::fromUtf8("Effacer, %1, les résultats de :").arg(oùEffacer(où)), proposés,
        enJeu != inscrits.end() ? nomMontré(*enJeu, avecClasse) : enfants.value(0), false);
    if (!qui || !proposés.contains(*qui))
        return;
    const bool toutEffacer = *qui == tous;
    const Inscrit effacé = toutEffacer ? Inscrit() : inscrits[std::size_t(enfants.indexOf(*qui))];
    const QString question = QString::fromUtf8("Effacer les résultats de %1, %2 ? Ils ne pourront pas être retrouvés.")
                                 .arg(toutEffacer ? QString::fromUtf8("tous les élèves") : *qui, oùEffacer(où));
    if (!dialogues.demanderOuiNon(this, question, QString::fromUtf8("Effacer les résultats")))
        return;
    if (!cléEnsemble.isEmpty() && (toutEffacer || effacé.prénom == élèveEnsemble))
        reprendreAprèsEffacement();
    if (toutEffacer)
        résultats->toutEffacer();
    else
        // On the school's server, the pupil of that class only: another class's of the same name keeps hers.
        résultats->effacerÉlève(effacé.prénom, où == MagasinRésultats::Source::classe ? std::optional(effacé.classe)
                                                                                      : std::nullopt);
    // The name kept for the next start goes with the results.
    if (toutEffacer || effacé.prénom == élève)
        changerDÉlève({});
    if (fenêtreRésultats)
        fenêtreRésultats->actualiser(élève);
}
