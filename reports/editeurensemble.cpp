// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/editeurensemble.h"

#include "reports/exempleensemble.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString tr8(const char *texte) { return QString::fromUtf8(texte); }

// The wording of one row: titre is the label and the accessible name, exemple the grey
// placeholder, which is not a value and is not read by définition().
struct Champ {
    const char *titre, *exemple;
};
// In the order of ÉditeurEnsemble::clésChamps.
constexpr Champ titresChamps[] = {
    {"Nom", "Les quarts de l'après-midi"},
    {"Heures", "13-17 (de 0 à 23)"},
    {"Minutes", "0,15,30,45 ou « quarts » ou « moins »"},
    {"Questions", "par défaut 1:9,2:8,3:7 (niveau:nombre, 24 au plus)"},
    {"Consigne", "par défaut, faite à partir des heures et des minutes"},
    {"Pour", "toute la classe, ou des prénoms : Léa, Tom"},
};

// Plain text, so that any characters like < or & in a reason are displayed as they are and not
// taken for markup.
void styleRefus(QLabel *l)
{
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("QLabel { color: #B00000; }"));
}

} // namespace

// One index serves this array, titresChamps, champs, messages and the refusals in vérifier, so all
// must keep the same order and size. "nom" has to stay first: vérifier puts the refusal of a
// duplicate name at index 0.
const std::array<const char *, 6> ÉditeurEnsemble::clésChamps = {"nom", "heures", "minutes", "questions", "consigne",
                                                                 "pour"};

ÉditeurEnsemble::ÉditeurEnsemble(QWidget *parent, const Définition &départ, QStringList noms, const QString &où,
                                 GénérateurAléatoire &a, bool l)
    : QDialog(parent), nomsPris(std::move(noms)), aléa(a), lettres(l)
{
    setWindowTitle(tr8("Exercice de la classe"));
    auto *grille = new QGridLayout;
    for (std::size_t i = 0; i < clésChamps.size(); ++i) {
        auto *titre = new QLabel(tr8(titresChamps[i].titre) + u' ');
        champs[i] = new QLineEdit;
        champs[i]->setPlaceholderText(tr8(titresChamps[i].exemple));
        champs[i]->setAccessibleName(tr8(titresChamps[i].titre));
        champs[i]->setMinimumWidth(340);
        titre->setBuddy(champs[i]);
        messages[i] = new QLabel;
        styleRefus(messages[i]);
        messages[i]->setMinimumWidth(260);
        const int ligne = int(i);
        grille->addWidget(titre, ligne, 0);
        grille->addWidget(champs[i], ligne, 1);
        grille->addWidget(messages[i], ligne, 2);
    }
    grille->setColumnStretch(1, 2);
    grille->setColumnStretch(2, 1);
    // The set's "clé" has no field; it is kept aside for définition() to put back. When a key is
    // repeated, the first non-empty value wins, and keys with no field are dropped.
    for (const Définition::Entrée &e : départ.entrées) {
        if (e.clé == tr8("clé"))
            clé = e.valeur;
        else if (QLineEdit *c = champ(e.clé.toUtf8().constData()); c && c->text().isEmpty())
            c->setText(e.valeur);
    }
    // Counts that are the default for the set's hours and minutes stay unwritten, so that they follow them.
    if (const std::optional<Ensemble> tel = validerEnsemble(définition()).ensemble) {
        // The set is validated a second time with the field empty, and the two plans are compared.
        // If they have the same counts the field stays empty; otherwise the text is put back. A
        // starting set that is not valid keeps its text untouched.
        const QString questions = champ("questions")->text();
        champ("questions")->clear();
        const std::optional<Ensemble> parDéfaut = validerEnsemble(définition()).ensemble;
        if (!parDéfaut || parDéfaut->plan.nombres != tel->plan.nombres)
            champ("questions")->setText(questions);
    }
    messageGénéral = new QLabel;
    styleRefus(messageGénéral);
    auto *lieu = new QLabel(tr8("Enregistré %1.").arg(où));

    auto *boîteExemple = new QGroupBox(tr8("Exemple : trois questions comme l'élève les verra"));
    auto *colonne = new QVBoxLayout(boîteExemple);
    for (ExempleQuestion *&e : exemples) {
        e = new ExempleQuestion(boîteExemple);
        colonne->addWidget(e);
    }
    autreExemple = new QPushButton(tr8("Autre exemple"));
    colonne->addWidget(autreExemple, 0, Qt::AlignRight);

    auto *boutons = new QDialogButtonBox;
    enregistrer = boutons->addButton(tr8("Enregistrer"), QDialogButtonBox::AcceptRole);
    boutons->addButton(tr8("Annuler"), QDialogButtonBox::RejectRole);
    auto *mise = new QVBoxLayout(this);
    mise->addLayout(grille);
    mise->addWidget(lieu);
    mise->addWidget(messageGénéral);
    mise->addWidget(boîteExemple);
    mise->addWidget(boutons);

    // Connected only once the fields are filled and the other widgets exist: vérifier uses
    // messageGénéral, the examples and the save button, which are created after the fields.
    for (QLineEdit *c : champs)
        connect(c, &QLineEdit::textChanged, this, [this] { vérifier(); });
    connect(autreExemple, &QPushButton::clicked, this, [this] { montrerExemple(); });
    connect(enregistrer, &QPushButton::clicked, this, [this] { enregistrer_Click(); });
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Sets the first messages, examples and state of the save button, since filling the fields
    // triggered nothing.
    vérifier();
}

// Null for a key that has no field; the constructor relies on this to pass over unknown entries.
QLineEdit *ÉditeurEnsemble::champ(const char *c) const
{
    for (std::size_t i = 0; i < clésChamps.size(); ++i)
        if (qstrcmp(clésChamps[i], c) == 0)
            return champs[i];
    return nullptr;
}

// Null for a key without a row; vérifier then sends the reason to the general message.
QLabel *ÉditeurEnsemble::message(const char *c) const
{
    for (std::size_t i = 0; i < clésChamps.size(); ++i)
        if (qstrcmp(clésChamps[i], c) == 0)
            return messages[i];
    return nullptr;
}

// Gathers the kept key and all six fields, empty ones included, as they are typed; validation is
// left to validerEnsemble.
Définition ÉditeurEnsemble::définition() const
{
    std::vector<std::pair<QString, QString>> valeurs{{tr8("clé"), clé}};
    for (std::size_t i = 0; i < clésChamps.size(); ++i)
        valeurs.emplace_back(QString::fromUtf8(clésChamps[i]), champs[i]->text());
    return Définition::depuisChamps(valeurs);
}

// Runs at each edit of a field. It validates everything again, spreads the reasons over the rows,
// and renews valide, on which both the examples and the saving depend.
void ÉditeurEnsemble::vérifier()
{
    Validation v = validerEnsemble(définition());
    std::array<QStringList, 6> refus;
    QStringList général;
    for (const Raison &r : v.raisons) {
        // For a reason without a row m is null and the search ends at index 6, past the array;
        // refus[i] is therefore used only when m is set. Such a reason goes to the general
        // message, preceded by its key.
        QLabel *m = message(r.clé.toUtf8().constData());
        const auto i = std::size_t(std::find(messages.begin(), messages.end(), m) - messages.begin());
        (m ? refus[i] : général) << (m ? r.pourquoi : r.clé + u' ' + r.pourquoi);
    }
    const QString nom = champ("nom")->text().trimmed();
    // Refused here even when the set is valid in itself, hence the reset that blocks saving.
    // nomsPris must not contain the present name of the exercise being edited, or that name would
    // be refused.
    if (nomsPris.contains(nom)) {
        refus[0] << tr8("un autre exercice de la classe porte déjà ce nom");
        v.ensemble.reset();
    }
    for (std::size_t i = 0; i < messages.size(); ++i)
        messages[i]->setText(refus[i].join(QStringLiteral(" ; ")));
    messageGénéral->setText(général.join(QStringLiteral(" ; ")));
    valide = std::move(v.ensemble);
    enregistrer->setEnabled(valide.has_value());
    montrerExemple();
}

// Draws new questions at each call, whether from the button or after an edit. With no valid set
// the examples are emptied, so none remains from earlier values.
void ÉditeurEnsemble::montrerExemple()
{
    autreExemple->setEnabled(valide.has_value());
    if (!valide) {
        for (ExempleQuestion *e : exemples)
            e->effacer();
        return;
    }
    // Must give at least as many questions as there are examples, because the loop indexes them
    // without checking.
    const std::vector<QuestionPosée> questions = questionsExemple(*valide, aléa);
    for (std::size_t i = 0; i < exemples.size(); ++i)
        exemples[i]->montrer(questions[i], lettres);
}

// Passes the valid set to écrire and learns the outcome through the callback; with no écrire set,
// nothing happens.
void ÉditeurEnsemble::enregistrer_Click()
{
    if (!valide || !écrire)
        return;
    // Prevents a second click from sending the same set again while the answer is awaited.
    enregistrer->setEnabled(false);
    messageGénéral->setText(tr8("Enregistrement…"));
    écrire(*valide, [this](const Résultat<> &fait) {
        if (fait) {
            messageGénéral->clear();
            accept();
            return;
        }
        // The dialog stays open with its text, so the teacher can try again. The button depends on
        // valide as it is now, since the fields may have changed during the wait.
        messageGénéral->setText(fait.raison());
        enregistrer->setEnabled(valide.has_value());
    });
}
