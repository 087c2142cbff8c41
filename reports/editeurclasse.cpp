// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/editeurclasse.h"

#include "elements/elements.h"
#include "results/bilan.h"
#include "results/classe.h"
#include "results/magasin.h"
#include "results/prenom.h"
#include "results/releve.h"
#include "results/sessionserveur.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The most bytes importer_Click reads of a chosen file, 1 << 20 = 1,048,576; what lies beyond them
// is not looked at.
constexpr qint64 csvMaximal = 1 << 20;

QString tr8(const char *texte) { return QString::fromUtf8(texte); }

} // namespace

// The choice between this computer's list and the server's is made here once and for all:
// connexion is const, and surLeServeur() only asks whether it is empty. It has to be set in the
// initialiser list, since the window title already depends on it.
ÉditeurClasse::ÉditeurClasse(QWidget *parent, MagasinRésultats &source, Dialogues boîtes)
    : QDialog(parent), magasin(source), dossier(QFileInfo(source.chemin()).absolutePath()), dialogues(std::move(boîtes)),
      connexion(source.serveurEnseignant() ? source.connexionServeur() : QString())
{
    setWindowTitle(surLeServeur() ? tr8("Classe sur le serveur de l'école") : QStringLiteral("Classe"));
    setFont(policeÀÉchelle(font()));
    // Measured after setFont, so that the 56 characters of width follow the scaled font.
    setMinimumWidth(fontMetrics().averageCharWidth() * 56);
    classes = new QComboBox;
    classes->setAccessibleName(QStringLiteral("Classe"));
    étiquetteClasse = new QLabel(QStringLiteral("Classe :"));
    étiquetteClasse->setBuddy(classes);
    liste = new QListWidget;
    liste->setAccessibleName(tr8("Élèves de la classe"));
    prénom = new QLineEdit;
    prénom->setAccessibleName(tr8("Prénom"));
    prénom->setMaxLength(longueurPrénomMax);
    message = new QLabel;
    message->setWordWrap(true);
    // Room for a server's reason, so that the list and the field do not move under the pointer at each message.
    message->setMinimumHeight(message->fontMetrics().lineSpacing() * 4);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ajouter = new QPushButton(QStringLiteral("Ajouter"));
    renommer = new QPushButton(QStringLiteral("Renommer"));
    fusionner = new QPushButton(tr8("Lui donner les résultats de…"));
    retirer = new QPushButton(QStringLiteral("Retirer de la classe"));
    importer = new QPushButton(tr8("Importer un fichier CSV…"));
    auto *étiquette = new QLabel(tr8("Prénom (avec une initiale ou un numéro si deux élèves ont le même) :"));
    étiquette->setBuddy(prénom);
    étiquette->setWordWrap(true);
    auto *boutons = new QGridLayout;
    boutons->addWidget(ajouter, 0, 0);
    boutons->addWidget(renommer, 0, 1);
    boutons->addWidget(fusionner, 1, 0);
    boutons->addWidget(retirer, 1, 1);
    boutons->addWidget(importer, 2, 0, 1, 2);
    auto *choixClasse = new QHBoxLayout;
    choixClasse->addWidget(étiquetteClasse);
    choixClasse->addWidget(classes, 1);
    auto *colonne = new QVBoxLayout(this);
    colonne->addLayout(choixClasse);
    colonne->addWidget(liste, 1);
    colonne->addWidget(étiquette);
    colonne->addWidget(prénom);
    colonne->addWidget(message);
    colonne->addLayout(boutons);
    connect(ajouter, &QPushButton::clicked, this, [this] { ajouter_Click(); });
    connect(renommer, &QPushButton::clicked, this, [this] { renommer_Click(); });
    connect(fusionner, &QPushButton::clicked, this, [this] { fusionner_Click(); });
    connect(retirer, &QPushButton::clicked, this, [this] { retirer_Click(); });
    connect(importer, &QPushButton::clicked, this, [this] { importer_Click(); });
    connect(prénom, &QLineEdit::returnPressed, this, [this] { ajouter_Click(); });
    // Selecting a pupil copies the name into the field, where it can be corrected and then
    // renamed. montrer blocks this signal while it refills the list.
    connect(liste, &QListWidget::currentTextChanged, prénom, &QLineEdit::setText);
    // The choice of a class, for a teacher of several.
    connect(classes, &QComboBox::activated, this, [this] {
        // activated comes only from the user's own choice, not from reçu refilling the box. The
        // empty change stands for a plain reading, and choosing the class already shown asks
        // nothing of the server.
        if (classes->currentText() != serveur.classe)
            envoyer({}, {}, {});
    });
    // Hidden until reçu learns that there is more than one class; with this computer's list they
    // stay hidden.
    étiquetteClasse->hide();
    classes->hide();
    // This computer's list is read at once and needs no threads, so fils stays null in this mode.
    if (!surLeServeur()) {
        montrer(lireClasse(dossier));
        return;
    }
    fils = new FilsServeur(this);
    // Shows an empty list with its buttons disabled, because serveur.classe is still empty; the
    // answer to the reading sent next fills it.
    montrer({});
    envoyer({}, {}, {});
}

// Runs before the base class deletes the dialog's children. With requests still out, the thread
// object is handed to the parent window so that it outlives the dialog; the callback in envoyer
// then deletes it after the last answer. With no parent window, or nothing in progress, it goes
// with the dialog.
ÉditeurClasse::~ÉditeurClasse()
{
    if (fils && fils->occupés() > 0 && parentWidget())
        fils->setParent(parentWidget());
}

// The list widget itself holds the current names, sorted by montrer; the handlers start from this
// copy, and it changes nothing on screen.
QStringList ÉditeurClasse::prénoms() const
{
    QStringList p;
    for (int i = 0; i < liste->count(); ++i)
        p << liste->item(i)->text();
    return p;
}

int ÉditeurClasse::enAttenteServeur() const { return fils ? fils->occupés() : 0; }

QString ÉditeurClasse::choisi() const { return liste->currentItem() ? liste->currentItem()->text() : QString(); }

// The result must be tested before anything else follows the change: appliquer moves no results
// and leaves the shown list alone when the writing failed.
bool ÉditeurClasse::garder(const QStringList &classe)
{
    const Résultat<> écrit = écrireClasse(dossier, classe);
    if (!écrit)
        message->setText(écrit.raison());
    return bool(écrit);
}

// Replaces the shown names, selects enVue, and sets which buttons can be used. A name not in the
// list leaves nothing selected, so choisi() is then empty. It is also called when only the number
// of awaited answers has changed, to bring the buttons up to date.
void ÉditeurClasse::montrer(const QStringList &classe, const QString &enVue)
{
    QStringList triée = classe;
    trierNoms(triée);
    // Without this, emptying and refilling the list would send currentTextChanged and overwrite
    // what is being typed in the name field.
    const QSignalBlocker bloqueur(liste);
    liste->clear();
    liste->addItems(triée);
    const QList<QListWidgetItem *> trouvés = liste->findItems(enVue, Qt::MatchExactly);
    liste->setCurrentItem(trouvés.isEmpty() ? nullptr : trouvés.front());
    // On the server, nothing is changed while an answer is awaited, nor in a class not read.
    const bool libre = !surLeServeur() || (enAttenteServeur() == 0 && !serveur.classe.isEmpty());
    for (QPushButton *b : {ajouter, importer})
        b->setEnabled(libre);
    // These three act on a pupil of the list, so they need one; adding and importing also work on
    // an empty class.
    for (QPushButton *b : {renommer, fusionner, retirer})
        b->setEnabled(libre && !classe.isEmpty());
    classes->setEnabled(enAttenteServeur() == 0);
}

// Takes the change in two forms: changement, the single step sent to the server, and classe, the
// whole list as it would become, written to this computer's file. The server way ignores classe,
// because the list it shows comes from the answer. In the local way the file is written first, and
// only then are results moved, so a refused writing leaves the results under their old names.
void ÉditeurClasse::appliquer(const ChangementClasse &changement, const QStringList &classe, const QString &enVue,
                              const QString &fait)
{
    if (surLeServeur()) {
        envoyer(changement, enVue, fait);
        return;
    }
    if (!garder(classe))
        return;
    // An import is an AjoutInscrits too, so it also empties the field.
    if (std::holds_alternative<AjoutInscrits>(changement))
        prénom->clear();
    if (const auto *r = std::get_if<RenommageInscrit>(&changement))
        magasin.renommerÉlève(r->ancien, r->nouveau);
    // Giving results away is a renaming whose new name is already in the list: with source "Lea"
    // and cible "Léa", what was kept under "Lea" goes to "Léa". A removal has no branch here,
    // which is why its results stay on this computer.
    if (const auto *f = std::get_if<FusionInscrits>(&changement))
        magasin.renommerÉlève(f->source, f->cible);
    montrer(classe, enVue);
    message->setText(fait);
}

void ÉditeurClasse::envoyer(const ChangementClasse &changement, const QString &enVue, const QString &fait)
{
    // A change is of the class shown; a reading, of the class chosen.
    const QString classe = std::holds_alternative<std::monostate>(changement) && classes->count() > 0
                               ? classes->currentText()
                               : serveur.classe;
    // Noted now because the callback below does not keep the change itself.
    const bool ajout = std::holds_alternative<AjoutInscrits>(changement);
    // The work sent to the thread holds copies and no pointer to the dialog, which may be closed
    // before it ends. The callback captures fils separately as f, since once the dialog is gone
    // its members can no longer be read.
    fils->lancer<ClasseServeurLue>([connexion = connexion, classe, changement] {
        return changerClasseServeur(connexion, classe, changement);
    }, [this, vivant = QPointer<ÉditeurClasse>(this), f = fils, enVue, fait, ajout](const ClasseServeurLue &lu) {
        // The editor closed meanwhile: the answer goes with the threads.
        if (!vivant) {
            // Other requests may still be using the thread object, so only the last answer
            // disposes of it.
            if (f->occupés() == 0)
                f->deleteLater();
            return;
        }
        reçu(lu, enVue, fait);
        // After a refusal the typed name stays in the field to be corrected.
        if (ajout && lu.refus.isEmpty())
            prénom->clear();
    });
    message->setText(std::holds_alternative<std::monostate>(changement) ? tr8("Lecture de la classe sur le serveur de l'école…")
                                                                        : tr8("Envoi au serveur de l'école…"));
    // Has to come after lancer: the request now counts as awaited, so montrer disables the buttons
    // and the class box while keeping the same names and selection.
    montrer(prénoms(), choisi());
}

// An answer may bring a class, a refusal, or both. Without a class, serveur keeps what was last
// read and the list returns to that. montrer frees the buttons only when no answer is awaited, so
// the request being answered must no longer be counted by then.
void ÉditeurClasse::reçu(const ClasseServeurLue &lu, const QString &enVue, const QString &fait)
{
    if (lu.lue)
        serveur = *lu.lue;
    // The box names the class shown, also when the one chosen could not be read.
    const QSignalBlocker bloqueur(classes);
    classes->clear();
    classes->addItems(serveur.classes);
    classes->setCurrentText(serveur.classe);
    étiquetteClasse->setVisible(classes->count() > 1);
    classes->setVisible(classes->count() > 1);
    // A refused change leaves the selection where it was instead of moving to the name it was
    // meant to produce.
    montrer(serveur.inscrits, lu.refus.isEmpty() ? enVue : choisi());
    if (!lu.refus.isEmpty())
        message->setText(lu.refus);
    else if (serveur.classes.isEmpty())
        message->setText(tr8("Ce login n'enseigne dans aucune classe sur le serveur de l'école : le service "
                             "informatique l'inscrit comme enseignant de la sienne."));
    else
        message->setText(fait.isEmpty() ? tr8("Classe %1, sur le serveur de l'école.").arg(serveur.classe) : fait);
}

// The name is cleaned first, then checked against the whole class; any refusal text is shown and
// stops the addition before anything is written or sent.
void ÉditeurClasse::ajouter_Click()
{
    const QString p = prénomNettoyé(prénom->text());
    QStringList classe = prénoms();
    if (const QString refus = refusPrénom(p, classe); !refus.isEmpty()) {
        message->setText(refus);
        return;
    }
    classe << p;
    appliquer(AjoutInscrits{{p}}, classe, p, tr8("« %1 » est dans la classe.").arg(p));
}

void ÉditeurClasse::renommer_Click()
{
    const QString ancien = choisi(), nouveau = prénomNettoyé(prénom->text());
    if (ancien.isEmpty()) {
        message->setText(tr8("Choisissez d'abord dans la liste l'élève à renommer."));
        return;
    }
    QStringList classe = prénoms();
    // The old name is taken out before the check, so the pupil's own entry does not count among
    // the names already taken.
    classe.removeOne(ancien);
    if (const QString refus = refusPrénom(nouveau, classe); !refus.isEmpty()) {
        message->setText(refus);
        return;
    }
    classe << nouveau;
    appliquer(RenommageInscrit{ancien, nouveau}, classe, nouveau,
              tr8("« %1 » s'appelle maintenant « %2 », ses résultats aussi.").arg(ancien, nouveau));
}

// The selected pupil receives the results; the name that gives them is chosen from a list. Nothing
// changes until the yes/no question is accepted.
void ÉditeurClasse::fusionner_Click()
{
    const QString cible = choisi();
    if (cible.isEmpty()) {
        message->setText(tr8("Choisissez d'abord dans la liste l'élève qui recevra les résultats."));
        return;
    }
    // Any name results are kept under: another of the class, an old spelling, the results kept without a name;
    // on the server, those of the sets of no class too.
    QStringList sources;
    if (surLeServeur()) {
        sources = serveur.inscrits + QStringList{sansPrénom()} + serveur.sansClasse;
    } else if (const Résultat<QStringList> avecRésultats = magasin.élèves()) {
        sources = *avecRésultats + prénoms();
    } else {
        message->setText(avecRésultats.raison());
        return;
    }
    sources.removeDuplicates();
    // A name can come from both the results and the class, hence the removal of duplicates; the
    // receiver must not be offered as its own source.
    sources.removeAll(cible);
    trierNoms(sources);
    if (sources.isEmpty()) {
        message->setText(tr8("Aucun autre nom n'a de résultats."));
        return;
    }
    const std::optional<QString> source = dialogues.choisirDansListe(
        this, tr8("Donner des résultats"), tr8("Donner à %1 les résultats de :").arg(cible), sources, sources.front(), false);
    // Stops on a cancelled choice, and also on an answer that is not one of the names offered.
    if (!source || !sources.contains(*source))
        return;
    // Only a name of the class leaves it: "Sans prénom" and the names of no class were never in it.
    const QString question = prénoms().contains(*source)
                                 ? tr8("Les résultats de %1 deviennent ceux de %2, et %1 n'est plus dans la classe. "
                                       "Continuer ?")
                                 : tr8("Les résultats de %1 deviennent ceux de %2. Continuer ?");
    if (!dialogues.demanderOuiNon(this, question.arg(*source, cible), tr8("Donner des résultats")))
        return;
    QStringList classe = prénoms();
    // Does nothing for a source outside the class. With Léa and Tom in the class, giving Tom's
    // results to Léa leaves only Léa.
    classe.removeOne(*source);
    appliquer(FusionInscrits{*source, cible}, classe, cible,
              tr8("Les résultats de %1 sont maintenant ceux de %2.").arg(*source, cible));
}

// Asks first, with a question that differs by mode because the fate of the results does. No name
// is passed to be selected afterwards, so the list ends with no selection.
void ÉditeurClasse::retirer_Click()
{
    const QString p = choisi();
    if (p.isEmpty())
        return;
    // The server keeps no result of a pupil it no longer has.
    const QString question =
        surLeServeur()
            ? tr8("Retirer %1 de la classe ? Ses résultats sont effacés du serveur de l'école avec son nom.").arg(p)
            : tr8("Retirer %1 de la classe ? Ses résultats restent : « Effacer les résultats… » les efface.").arg(p);
    if (!dialogues.demanderOuiNon(this, question, QStringLiteral("Retirer de la classe")))
        return;
    QStringList classe = prénoms();
    classe.removeOne(p);
    appliquer(RetraitInscrit{p}, classe, {}, tr8("%1 n'est plus dans la classe.").arg(p));
}

void ÉditeurClasse::importer_Click()
{
    const QString chemin = dialogues.choisirFichierÀLire(this, tr8("Importer la classe"),
                                                        tr8("Tableur CSV ou texte (*.csv *.txt)"));
    // An empty path means that no file was chosen.
    if (chemin.isEmpty())
        return;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        message->setText(tr8("Le fichier « %1 » ne peut pas être lu : %2.").arg(chemin, f.errorString()));
        return;
    }
    const QStringList avant = prénoms();
    // classe is the full list for this computer's file, while the server is sent only the new
    // names. They are found by taking the former ones away: Léa and Tom before, Léa, Tom and Zoé
    // after, gives Zoé.
    const QStringList classe = classeAvec(avant, prénomsDuCsv(f.read(csvMaximal)));
    QStringList ajoutés = classe;
    for (const QString &p : avant)
        ajoutés.removeOne(p);
    appliquer(AjoutInscrits{ajoutés}, classe, {},
              tr8("%1 ajouté(s) à la classe.").arg(combien(int(ajoutés.size()), "prénom")));
}
