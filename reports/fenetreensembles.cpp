// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/fenetreensembles.h"

#include "core/copieclasse.h"
#include "core/fichiersensembles.h"
#include "elements/boites.h"
#include "reports/editeurensemble.h"
#include "results/exercicesserveur.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Lists the class sets of the school server, the account and the computer, lets the user create,
// change, copy and delete them, and keeps the « Mes révisions » setting. remplir rebuilds contenu
// from the server's copy on disk and the two folders, then the table, the destinations and the
// buttons from it. Row i of the table is contenu[i], so a pointer to a Ligne is good only until
// the next remplir. Sets in folders are written at once and followed by remplir; server work goes
// through fils, and its answer leads to actualiser, which refreshes the copy before the list is
// filled again.
QString tr8(const char *texte) { return QString::fromUtf8(texte); }

// Longest name given to a duplicated set; dupliquer_Click cuts at it.
constexpr int nomMax = 40;

// The places in the order they win: the server's set over the account's, the account's over the computer's.
int rang(FenêtreEnsembles::Lieu l)
{
    switch (l) {
    case FenêtreEnsembles::Lieu::serveur: return 0;
    case FenêtreEnsembles::Lieu::compte: return 1;
    case FenêtreEnsembles::Lieu::ordinateur: return 2;
    }
    return 3;
}

QString texteHeures(const Ensemble &e)
{
    return e.heures.nombre == 1 ? tr8("%1 h").arg(e.heures.première)
                                : tr8("%1 h à %2 h").arg(e.heures.première).arg(e.heures.dernière());
}

QString texteMinutes(const Ensemble &e)
{
    // These two targets are named instead of listing their minutes.
    if (e.cible == Cible::quartsEtDemies)
        return tr8("quarts et demies");
    if (e.cible == Cible::heuresNégatives)
        return tr8("« moins »");
    QStringList m;
    for (int x : e.minutes)
        m << QString::number(x);
    return m.join(QStringLiteral(", "));
}

QString texteQuestions(const Ensemble &e)
{
    // Levels without questions are left out: 6, 0 and 4 give "10 (6 au niveau 1, 4 au niveau 3)".
    QStringList n;
    for (std::size_t i = 0; i < e.plan.nombres.size(); ++i)
        if (e.plan.nombres[i] > 0)
            n << tr8("%1 au niveau %2").arg(e.plan.nombres[i]).arg(i + 1);
    return tr8("%1 (%2)").arg(e.plan.total()).arg(n.join(QStringLiteral(", ")));
}

QString raisonEnClair(const Raison &r)
{
    // The line and the key are each shown only when the reason has one, so a refusal of the whole
    // file is just its cause.
    return (r.ligne > 0 ? tr8("ligne %1 : ").arg(r.ligne) : QString()) + (r.clé.isEmpty() ? QString() : r.clé + u' ')
           + r.pourquoi;
}

bool dossierInscriptible(const QString &dossier)
{
    // A folder still to be made is as writable as the nearest one that exists.
    QFileInfo f(dossier);
    // Climbs one parent at a time: for /a/b/c with only /a on disk, /a is what gets tested. The
    // last condition ends the loop when a path is its own parent.
    while (!f.exists() && !f.isRoot() && f.absoluteFilePath() != f.absolutePath())
        f = QFileInfo(f.absolutePath());
    // An ordinary file standing where a folder is needed counts as not writable.
    return f.isDir() && f.isWritable();
}

} // namespace

// These phrases are set into the middle of sentences, as in "Réglage enregistré pour ce compte.",
// so they need their small first letter and no full stop.
QString FenêtreEnsembles::texteLieu(Lieu l)
{
    switch (l) {
    case Lieu::compte: return tr8("pour ce compte");
    case Lieu::ordinateur: return tr8("pour tout cet ordinateur");
    case Lieu::serveur: return tr8("sur le serveur de l'école");
    }
    return {};
}

FenêtreEnsembles::FenêtreEnsembles(QWidget *parent, Lieux l, GénérateurAléatoire &a, bool mots)
    : QDialog(parent, Qt::Window), lieux(std::move(l)), aléa(a), lettres(mots), fils(new FilsServeur(this))
{
    setWindowTitle(tr8("Exercices de la classe"));
    // Questions and messages go through these two replaceable functions; message boxes are only
    // what they start with.
    dialogues.demanderOuiNon = demanderParBoîte;
    dialogues.informer = informerParBoîte;
    // The widgets are made without a parent; the layouts installed on the dialog further down give
    // them one, and with it their owner.
    liste = new QTableWidget(0, 6);
    liste->setHorizontalHeaderLabels({tr8("Nom"), tr8("Heures"), tr8("Minutes"), tr8("Questions"), tr8("Pour"), tr8("Où")});
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->verticalHeader()->hide();
    liste->horizontalHeader()->setStretchLastSection(true);
    liste->setAccessibleName(windowTitle());
    nouveau = new QPushButton(tr8("Nouveau…"));
    modifier = new QPushButton(tr8("Modifier…"));
    dupliquer = new QPushButton(tr8("Dupliquer…"));
    supprimer = new QPushButton(tr8("Supprimer"));
    destination = new QComboBox;
    destination->setAccessibleName(tr8("Enregistrer les nouveaux exercices et le réglage"));
    étatServeur = new QLabel;
    étatServeur->setWordWrap(true);
    étatServeur->hide();

    auto *boutons = new QHBoxLayout;
    for (QPushButton *b : {nouveau, modifier, dupliquer, supprimer})
        boutons->addWidget(b);
    boutons->addStretch();
    boutons->addWidget(new QLabel(tr8("Enregistrer :")));
    boutons->addWidget(destination);

    auto *révisions = new QGroupBox(tr8("« Mes révisions »"));
    révisionsClasse = new QCheckBox(tr8("Proposer à chaque élève les heures qu'il a manquées"));
    révisionsSans = new QLineEdit;
    révisionsSans->setPlaceholderText(tr8("Léa, Tom"));
    révisionsSans->setAccessibleName(tr8("Sauf pour"));
    enregistrerRévisions = new QPushButton(tr8("Enregistrer le réglage"));
    messageRévisions = new QLabel;
    messageRévisions->setWordWrap(true);
    auto *grille = new QGridLayout(révisions);
    grille->addWidget(révisionsClasse, 0, 0, 1, 3);
    grille->addWidget(new QLabel(tr8("Sauf pour :")), 1, 0);
    grille->addWidget(révisionsSans, 1, 1);
    grille->addWidget(enregistrerRévisions, 1, 2);
    grille->addWidget(messageRévisions, 2, 0, 1, 3);

    auto *mise = new QVBoxLayout(this);
    mise->addWidget(étatServeur);
    mise->addWidget(liste, 1);
    mise->addLayout(boutons);
    mise->addWidget(révisions);
    resize(900, 520);

    connect(nouveau, &QPushButton::clicked, this, [this] { nouveau_Click(); });
    connect(modifier, &QPushButton::clicked, this, [this] { modifier_Click(); });
    connect(dupliquer, &QPushButton::clicked, this, [this] { dupliquer_Click(); });
    connect(supprimer, &QPushButton::clicked, this, [this] { supprimer_Click(); });
    connect(liste, &QTableWidget::cellDoubleClicked, this, [this] { modifier_Click(); });
    connect(liste, &QTableWidget::itemSelectionChanged, this, [this] { montrerBoutons(); });
    connect(enregistrerRévisions, &QPushButton::clicked, this, [this] { enregistrerRévisions_Click(); });
    // activated comes from the user's choice and not from changes made by code, so remplir can
    // refill the box without setting this flag.
    connect(destination, &QComboBox::activated, this, [this] { destinationChoisie = true; });
    // Comes last because remplir writes to the table, the destination box and the revision fields,
    // which must all exist by then.
    actualiser();
}

FenêtreEnsembles::~FenêtreEnsembles() = default;

int FenêtreEnsembles::enAttenteServeur() const { return fils->occupés(); }

QString FenêtreEnsembles::dossierDe(Lieu l) const
{
    // Every place but the computer gives the account's folder, the server included, so callers
    // must deal with the server before asking for a folder.
    return l == Lieu::ordinateur ? lieux.dossierOrdinateur : lieux.dossierCompte;
}

bool FenêtreEnsembles::modifiable(Lieu l) const
{
    // The account is always open to writing, which keeps at least one destination in the box. The
    // computer's folder is tested anew at each call, and the server depends on what its last
    // successful reading said of the login.
    switch (l) {
    case Lieu::compte: return true;
    case Lieu::ordinateur: return dossierInscriptible(lieux.dossierOrdinateur);
    case Lieu::serveur: return serveurEnseignant;
    }
    return false;
}

FenêtreEnsembles::Lieu FenêtreEnsembles::lieuChoisi() const
{
    // The box is still empty during the first remplir; its index is then -1 and the account stands
    // in.
    return destination->currentIndex() < 0 ? Lieu::compte : Lieu(destination->currentData().toInt());
}

void FenêtreEnsembles::actualiser()
{
    // Shows what is already on disk before the server is asked, so the window is usable during the
    // wait. Without a connection this is all there is to do.
    remplir();
    if (lieux.connexion.isEmpty())
        return;
    étatServeur->setText(tr8("Lecture du serveur de l'école…"));
    étatServeur->show();
    using Lu = std::pair<Résultat<CopieClasse>, bool>;
    // The work takes copies of the connection and the path and does not touch the dialog; the
    // widgets are changed only by the second function, which receives the result.
    fils->lancer<Lu>(
        [connexion = lieux.connexion, fichier = lieux.fichierCopie] {
            // Filled in by the call through its address, then sent along with the result in one
            // pair.
            bool enseignant = false;
            Résultat<CopieClasse> lu = actualiserCopieClasse(connexion, fichier, &enseignant);
            return Lu{std::move(lu), enseignant};
        },
        [this](const Lu &lu) { lireServeurFini(lu.first, lu.second); });
}

void FenêtreEnsembles::lireServeurFini(const Résultat<CopieClasse> &lu, bool enseignant)
{
    if (lu) {
        // Set only on success: after a failed reading, the right to write on the server stays as
        // last known.
        serveurEnseignant = enseignant;
        étatServeur->setText(tr8("Exercices lus sur le serveur de l'école à %1.")
                                 .arg(QLocale(QLocale::French).toString(QTime::currentTime(), QLocale::ShortFormat)));
    } else {
        // The date of the copy file tells when the sets shown were last stored; a file that does
        // not exist gives an invalid date, hence the other sentence.
        const QDateTime quand = QFileInfo(lieux.fichierCopie).lastModified();
        étatServeur->setText(lu.raison() + u' '
                             + (quand.isValid() ? tr8("Les exercices du serveur lus le %1 sont montrés.")
                                                      .arg(QLocale(QLocale::French).toString(quand, QLocale::ShortFormat))
                                                : tr8("Aucun exercice du serveur n'a encore été lu sur ce compte.")));
    }
    // Needed after a failure too, to bring the list back to the copy on disk; after a success it
    // also offers the server as a destination if the login may write there.
    remplir();
}

void FenêtreEnsembles::remplir()
{
    contenu.clear();
    // A refused file gets a row as well, with its reason and no set, so that it can still be
    // opened for correction or deleted.
    auto lire = [&](Lieu lieu, const LectureEnsembles &l) {
        for (const Ensemble &e : l.ensembles)
            contenu.push_back({lieu, e.fichier, e, {}, false});
        for (const Raison &r : l.refus)
            contenu.push_back({lieu, r.fichier, std::nullopt, raisonEnClair(r), false});
    };
    if (!lieux.connexion.isEmpty()) {
        // Kept in the member because définitionDe later takes the text of a server set from it.
        copie = lireCopieClasse(lieux.fichierCopie);
        if (copie)
            lire(Lieu::serveur, ensemblesDeLaCopie(*copie));
    }
    lire(Lieu::compte, lireEnsemblesClasse({lieux.dossierCompte}));
    lire(Lieu::ordinateur, lireEnsemblesClasse({lieux.dossierOrdinateur}));
    // A second pass, since a row can only be judged once all places are read. A set is replaced
    // when a readable one in a place of lower rang has its name or its key: with "Quarts" on the
    // server and in the account, the account's row is marked and the server's is not. A refused
    // file replaces nothing.
    for (Ligne &l : contenu)
        l.remplacé = l.ensemble && std::ranges::any_of(contenu, [&](const Ligne &autre) {
                         return autre.ensemble && rang(autre.lieu) < rang(l.lieu)
                                && (autre.ensemble->légende == l.ensemble->légende || autre.ensemble->clé == l.ensemble->clé);
                     });

    // Going through zero rows drops the old cells, and with them the joined columns of refused
    // files.
    liste->setRowCount(0);
    liste->setRowCount(int(contenu.size()));
    for (int i = 0; i < int(contenu.size()); ++i) {
        const Ligne &l = contenu[std::size_t(i)];
        QString où = texteLieu(l.lieu);
        if (l.remplacé)
            où += tr8(" (un exercice du même nom l'emporte)");
        QStringList cellules;
        if (l.ensemble) {
            const Ensemble &e = *l.ensemble;
            cellules = {e.légende, texteHeures(e), texteMinutes(e), texteQuestions(e),
                        e.pour.isEmpty() ? tr8("toute la classe") : e.pour.join(QStringLiteral(", ")), où};
        } else {
            // The file name stands in for the set's name, and the reason goes into the second
            // column, widened below.
            cellules = {QFileInfo(l.fichier).fileName(), tr8("refusé : %1").arg(l.refus), {}, {}, {}, où};
        }
        for (int c = 0; c < cellules.size(); ++c) {
            auto *item = new QTableWidgetItem(cellules[c]);
            item->setToolTip(l.fichier);
            // Grey marks a readable set that another one replaces, red a refused file.
            if (!l.ensemble || l.remplacé)
                item->setForeground(l.ensemble ? palette().color(QPalette::Disabled, QPalette::Text) : QColor(0xB0, 0, 0));
            liste->setItem(i, c, item);
        }
        // Joins the columns from "Heures" to "Pour", leaving "Où" visible.
        if (!l.ensemble)
            liste->setSpan(i, 1, 1, 4);
    }
    liste->resizeColumnsToContents();

    // Must be read before clear(), which would lose the choice.
    const Lieu avant = lieuChoisi();
    destination->clear();
    for (Lieu lieu : {Lieu::serveur, Lieu::compte, Lieu::ordinateur})
        if (modifiable(lieu))
            destination->addItem(texteLieu(lieu), int(lieu));
    // A teacher's login keeps the class's sets on the server unless the teacher chose otherwise.
    const int i = destination->findData(int(avant));
    // The first entry is the server if this login may write there, else the account. The user's
    // own choice is put back only while it is still offered; findData gives -1 once it is not.
    destination->setCurrentIndex(i >= 0 && destinationChoisie ? i : 0);
    montrerBoutons();
    montrerRévisions();
}

void FenêtreEnsembles::montrerBoutons()
{
    const Ligne *choisie = ligneChoisie();
    // Changing is allowed for any row, as a set that cannot be written in its place is saved
    // elsewhere. Duplicating needs a set that could be read, deleting a place that can be written.
    modifier->setEnabled(choisie);
    dupliquer->setEnabled(choisie && choisie->ensemble);
    supprimer->setEnabled(choisie && modifiable(choisie->lieu));
}

const FenêtreEnsembles::Ligne *FenêtreEnsembles::ligneChoisie() const
{
    // The table can keep a current row with nothing selected, so both are checked. The result
    // points into contenu: copy the row if remplir may run before you are done with it.
    const int i = liste->currentRow();
    return i >= 0 && i < int(contenu.size()) && !liste->selectedItems().isEmpty() ? &contenu[std::size_t(i)] : nullptr;
}

Définition FenêtreEnsembles::définitionDe(const Ligne &l) const
{
    QByteArray octets;
    // Server rows have no file of their own. Their name is built from the key,
    // "serveur/abc.exercice" for abc, and the text is found in the copy by building the same name
    // again, so the two forms must agree. If nothing matches, or a local file cannot be opened,
    // the definition is read from no bytes at all.
    if (l.lieu == Lieu::serveur) {
        if (copie)
            for (const CopieClasse::Exercice &e : copie->exercices)
                if (QStringLiteral("serveur/%1.exercice").arg(e.clé) == l.fichier)
                    octets = e.texte.toUtf8();
    } else if (QFile f(l.fichier); f.open(QIODevice::ReadOnly)) {
        octets = f.read(tailleMaxDéfinition);
    }
    Définition d = lireDéfinition(l.fichier, octets);
    // A file written by hand keeps the key the reader gives it, its name.
    if (std::ranges::none_of(d.entrées, [](const Définition::Entrée &e) { return e.clé == tr8("clé"); })) {
        // A name is kept as the key only if it has 1 to 64 of these characters: "quarts" stays,
        // while "mes quarts", with its space, gets a new key.
        static const QRegularExpression forme(QStringLiteral("^[A-Za-z0-9_.-]{1,64}$"));
        const QString nom = QFileInfo(l.fichier).completeBaseName();
        d.entrées.push_back({tr8("clé"), forme.match(nom).hasMatch() ? nom : nouvelleCléEnsemble(), 0});
    }
    return d;
}

void FenêtreEnsembles::ouvrirÉditeur(const Définition &départ, std::optional<Lieu> choisi, const QString &ancien)
{
    // Settled when the editor opens and captured by value below, so changing the box later does
    // not move a set being edited.
    const Lieu lieu = choisi.value_or(lieuChoisi());
    QString clé;
    for (const Définition::Entrée &e : départ.entrées)
        if (e.clé == tr8("clé"))
            clé = e.valeur;
    // The names the child could meet beside this set: every other set's.
    QStringList pris;
    // Rows with the same key are skipped, or a set could not keep its own name; this also covers
    // its copies in other places. Refused files have no name to reserve.
    for (const Ligne &l : contenu)
        if (l.ensemble && l.ensemble->clé != clé)
            pris << l.ensemble->légende;
    auto *é = new ÉditeurEnsemble(this, départ, pris, texteLieu(lieu), aléa, lettres);
    é->setAttribute(Qt::WA_DeleteOnClose);
    // ancien is the path of the file being changed, handed on to the folder writer; it is empty
    // for a new set and for one on the server.
    é->écrire = [this, lieu, ancien](const Ensemble &e, std::function<void(const Résultat<> &)> fait) {
        écrireEnsemble(e, lieu, ancien, std::move(fait));
    };
    éditeurOuvert = é;
    // open() returns at once; what follows the editing is done through écrire.
    é->open();
}

void FenêtreEnsembles::écrireEnsemble(const Ensemble &e, Lieu lieu, const QString &ancien,
                                      std::function<void(const Résultat<> &)> fait)
{
    // The server may answer after the editor has closed and been deleted. This guarded pointer is
    // then null and fait, which belongs to the editor, is not called.
    const QPointer<ÉditeurEnsemble> é = éditeurOuvert;
    auto dire = [é, fait = std::move(fait)](const Résultat<> &r) {
        if (é)
            fait(r);
    };
    if (lieu != Lieu::serveur) {
        // Only success or the reason of a failure matters to the editor, so the text in the result
        // is dropped.
        const Résultat<QString> écrit = écrireEnsembleDansDossier(dossierDe(lieu), e, ancien);
        dire(écrit ? Résultat<>(Fait{}) : Résultat<>::échec(écrit.raison()));
        remplir();
        return;
    }
    // The key and the text are taken before the work starts, because e is a reference that need
    // not last until then.
    fils->lancer<Résultat<>>(
        [connexion = lieux.connexion, clé = e.clé, texte = texteEnsemble(e)] {
            return écrireExerciceServeur(connexion, clé, texte);
        },
        [this, dire](const Résultat<> &r) {
            // On a failure the editor gets the reason and the list stays as it is; on success the
            // server is read again so that the copy, and then the table, hold the new set.
            dire(r);
            if (r)
                actualiser();
        });
}

void FenêtreEnsembles::nouveau_Click()
{
    // A new set begins with nothing but its key, and goes where the destination box says.
    ouvrirÉditeur(Définition::depuisChamps({{tr8("clé"), nouvelleCléEnsemble()}}), std::nullopt, {});
}

// A set in a folder passes its path as the old file; one on the server passes none, its key being
// enough to name it there. Refused files come through here too, with whatever the reader could
// take from them.
void FenêtreEnsembles::modifier_Click()
{
    const Ligne *l = ligneChoisie();
    if (!l)
        return;
    // A set kept where this login cannot write is changed into a set of the same key that wins over it.
    if (modifiable(l->lieu))
        ouvrirÉditeur(définitionDe(*l), l->lieu, l->lieu == Lieu::serveur ? QString() : l->fichier);
    else
        ouvrirÉditeur(définitionDe(*l), std::nullopt, {});
}

void FenêtreEnsembles::dupliquer_Click()
{
    const Ligne *l = ligneChoisie();
    if (!l || !l->ensemble)
        return;
    Définition d = définitionDe(*l);
    // The copy needs a key of its own, or it would count as the same set and one would replace the
    // other in the list. "Copie de " takes 9 of the 40 characters, leaving 31 for the old name.
    for (Définition::Entrée &e : d.entrées) {
        if (e.clé == tr8("clé"))
            e.valeur = nouvelleCléEnsemble();
        else if (e.clé == QLatin1String("nom"))
            e.valeur = (tr8("Copie de ") + e.valeur).left(nomMax);
    }
    ouvrirÉditeur(d, std::nullopt, {});
}

void FenêtreEnsembles::supprimer_Click()
{
    const Ligne *choisie = ligneChoisie();
    if (!choisie || !modifiable(choisie->lieu))
        return;
    // A copy, not the pointer: while the question waits for its answer, a server reading may end
    // and remplir would empty contenu.
    const Ligne l = *choisie;
    const QString nom = l.ensemble ? l.ensemble->légende : QFileInfo(l.fichier).fileName();
    if (!dialogues.demanderOuiNon(this,
                                  tr8("Supprimer l'exercice « %1 » %2 ? Les résultats déjà enregistrés le gardent.")
                                      .arg(nom, texteLieu(l.lieu)),
                                  tr8("Supprimer")))
        return;
    if (l.lieu != Lieu::serveur) {
        if (const Résultat<> fait = supprimerFichierEnsemble(l.fichier); !fait)
            dialogues.informer(this, fait.raison(), tr8("Supprimer"));
        remplir();
        return;
    }
    // Gives back the key from the row's made-up name: "serveur/abc.exercice" becomes abc.
    const QString clé = QFileInfo(l.fichier).completeBaseName();
    fils->lancer<Résultat<>>([connexion = lieux.connexion, clé] { return supprimerExerciceServeur(connexion, clé); },
                             [this](const Résultat<> &fait) {
                                 if (!fait)
                                     dialogues.informer(this, fait.raison(), tr8("Supprimer"));
                                 // Done after a failure as well, so the list shows what the server
                                 // really holds.
                                 actualiser();
                             });
}

void FenêtreEnsembles::montrerRévisions()
{
    const std::optional<RéglageRévisions> r =
        réglageRévisions({lieux.dossierCompte, lieux.dossierOrdinateur},
                         lieux.connexion.isEmpty() ? QString() : lieux.fichierCopie);
    // With no setting saved anywhere, revisions are on for the whole class and nobody is left out.
    révisionsClasse->setChecked(!r || r->pourLaClasse);
    révisionsSans->setText(r ? r->sans.join(QStringLiteral(", ")) : QString());
}

void FenêtreEnsembles::enregistrerRévisions_Click()
{
    RéglageRévisions r;
    r.pourLaClasse = révisionsClasse->isChecked();
    // Blank names are dropped and the others trimmed: "Léa, , Tom " gives Léa and Tom.
    for (const QString &nom : révisionsSans->text().split(u',', Qt::SkipEmptyParts))
        if (!nom.trimmed().isEmpty())
            r.sans << nom.trimmed();
    const QString texte = texteRéglageRévisions(r);
    // The same check as the file's when it is read back.
    if (const LectureRévisions lu = lireRéglageRévisions(fichierRévisions, texte.toUtf8()); !lu.réglage) {
        // front() relies on the reader giving at least one reason whenever it gives no setting.
        messageRévisions->setText(lu.raisons.front().pourquoi);
        return;
    }
    const Lieu lieu = lieuChoisi();
    // The server has to be ruled out first, as dossierDe would answer with the account's folder
    // for it.
    if (lieu != Lieu::serveur) {
        const Résultat<> fait = écrireFichierPartagé(QDir(dossierDe(lieu)).filePath(fichierRévisions), texte.toUtf8());
        messageRévisions->setText(fait ? tr8("Réglage enregistré %1.").arg(texteLieu(lieu)) : fait.raison());
        return;
    }
    messageRévisions->setText(tr8("Enregistrement…"));
    fils->lancer<Résultat<>>([connexion = lieux.connexion, texte] { return écrireRévisionsServeur(connexion, texte); },
                             [this](const Résultat<> &fait) {
                                 messageRévisions->setText(fait ? tr8("Réglage enregistré sur le serveur de l'école.")
                                                                : fait.raison());
                                 // Only a success reads the server again, which puts the saved
                                 // values back into the fields. After a failure they keep what was
                                 // typed, ready for another try.
                                 if (fait)
                                     actualiser();
                             });
}
