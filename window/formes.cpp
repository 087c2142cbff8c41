// SPDX-License-Identifier: GPL-3.0-or-later
// The word forms of the level-2 lists and correction, the level-3 answers and the training display.

#include "elements/etats.h"
#include "window/memoirerh.h"
#include "core/centrage.h"
#include "core/ensembles.h"
#include "elements/legende.h"
#include "core/tables.h"

namespace {

// A layout of the level-2 frame. An empty optional or a null caption: that property is left as it is.
struct DispositionFrame1 {
    // Places and sizes are in twips; hPolice and minPolice are font sizes in points.
    double cadreGauche;
    std::optional<double> cadreHaut;
    double cadreLargeur;
    const char *légendeH;
    double hGauche, hHaut, hPolice;
    bool montrerLabelH; // false: its visibility is left as it is
    const char *légendeMin;
    double minGauche, minHaut, minPolice;
    bool minVisible, boiteHVisible, boiteMVisible, combo1Visible, combo2Visible;
    // Empty in both whole-hour layouts, which show no minutes and so have no need to move
    // CorrectM.
    std::optional<double> correctMGauche;
};

// clang-format off
constexpr DispositionFrame1 heuresEntièresLettres{
    .cadreGauche = 5070, .cadreHaut = 950, .cadreLargeur = 4150,
    .légendeH = "heure(s)", .hGauche = 1650, .hHaut = 420, .hPolice = 12, .montrerLabelH = false,
    .légendeMin = nullptr, .minGauche = 3730, .minHaut = 450, .minPolice = 10, .minVisible = false,
    .boiteHVisible = false, .boiteMVisible = false, .combo1Visible = true, .combo2Visible = false,
    .correctMGauche = std::nullopt};

// One digit list, boiteH, is shown here. The caption of min is null because min itself is hidden,
// so its old text is not seen.
constexpr DispositionFrame1 heuresEntièresChiffres{
    .cadreGauche = 6000, .cadreHaut = 1680, .cadreLargeur = 3015,
    .légendeH = "heure(s)", .hGauche = 870, .hHaut = 300, .hPolice = 24, .montrerLabelH = false,
    .légendeMin = nullptr, .minGauche = 3730, .minHaut = 450, .minPolice = 10, .minVisible = false,
    .boiteHVisible = true, .boiteMVisible = false, .combo1Visible = false, .combo2Visible = false,
    .correctMGauche = std::nullopt};

// Also the difficult sets and no set at all.
constexpr DispositionFrame1 autresLettres{
    .cadreGauche = 5070, .cadreHaut = 950, .cadreLargeur = 4150,
    .légendeH = "h", .hGauche = 1650, .hHaut = 420, .hPolice = 12, .montrerLabelH = true,
    .légendeMin = "min", .minGauche = 3730, .minHaut = 450, .minPolice = 10, .minVisible = true,
    .boiteHVisible = false, .boiteMVisible = false, .combo1Visible = true, .combo2Visible = true,
    .correctMGauche = 2030};

// The frame keeps its top: 1680 as designed, or 950 after a words layout.
constexpr DispositionFrame1 autresChiffres{
    .cadreGauche = 6000, .cadreHaut = std::nullopt, .cadreLargeur = 3015,
    .légendeH = "h", .hGauche = 900, .hHaut = 300, .hPolice = 24, .montrerLabelH = true,
    .légendeMin = "min", .minGauche = 2040, .minHaut = 300, .minPolice = 24, .minVisible = true,
    .boiteHVisible = true, .boiteMVisible = true, .combo1Visible = false, .combo2Visible = false,
    .correctMGauche = 1380};
// clang-format on

// Line break inside an answer box, as in the program's other texts.
const QString sautDeLigne = "\n\r";

} // namespace

// Hands its result back through motConverti, so a second call replaces the first word: read it
// before converting again.
void MémoireRH::Convertiseur(const QString &n) { motConverti = nombreEnLettres(valeurTexte(n)); }

// Chooses one of four layouts from two questions, whole hours or not and words or digits, then
// copies it to Frame1 and its contents. A whole-hour set in words gives heuresEntièresLettres:
// frame at 5070, 4150 wide, Combo1 the one list visible. A property left empty in the layout keeps
// its former value, so the result can depend on the layout before.
void MémoireRH::controleOp()
{
    const bool entières = ensembleHeuresEntières();
    // With neither option chosen, a whole-hour set keeps the present layout; other sets fall
    // through to the digits one.
    if (entières && !Op1->Value() && !Op2->Value())
        return;
    const DispositionFrame1 &d = entières ? (Op2->Value() ? heuresEntièresLettres : heuresEntièresChiffres)
                                          : (Op2->Value() ? autresLettres : autresChiffres);
    Frame1->setLeft(d.cadreGauche);
    if (d.cadreHaut)
        Frame1->setTop(*d.cadreHaut);
    Frame1->setWidth(d.cadreLargeur);

    labelH->setCaption(QString::fromUtf8(d.légendeH));
    labelH->setLeft(d.hGauche);
    labelH->setTop(d.hHaut);
    labelH->setFontSize(d.hPolice);
    if (d.montrerLabelH)
        labelH->show();

    if (d.légendeMin)
        min->setCaption(QString::fromUtf8(d.légendeMin));
    min->setLeft(d.minGauche);
    min->setTop(d.minHaut);
    min->setFontSize(d.minPolice);
    min->setVisible(d.minVisible);

    boiteH->setVisible(d.boiteHVisible);
    boiteM->setVisible(d.boiteMVisible);
    Combo1->setVisible(d.combo1Visible);
    Combo2->setVisible(d.combo2Visible);
    if (d.correctMGauche)
        CorrectM->setLeft(*d.correctMGauche);
}

void MémoireRH::correctLettres()
{
    if (Op2->Value()) {
        // An hour of 24 or more gets no word here, and CorrectH keeps its caption.
        if (renvoiH.valeur() < 24)
            écrireSiConnu(CorrectH, motHeure(renvoiH.valeur()));
        écrireSiConnu(CorrectM, minuteEnLettres(renvoiM.valeur(), FormeMinute::Corrigé));
    } else {
        CorrectH->setCaption(renvoiH.Caption());
        CorrectM->setCaption(renvoiM.Caption());
    }
    // Words take more room than digits, hence the smaller size.
    const double points = Op2->Value() ? 10 : 12;
    CorrectH->setFontSize(points);
    CorrectM->setFontSize(points);
}

// Fills the answer boxes from the hours and minutes stored at the same index in mémoires. In
// digits the caption is put together here; in words it comes from phraseHeureRéponse and
// minuteEnLettres. When the checked set is neither whole hours nor hours and minutes, no caption
// is written.
void MémoireRH::choixLettres()
{
    const bool entières = ensembleHeuresEntières(), avecMinutes = ensembleHeuresMinutes();
    // Whether 0 h is said "minuit" and 12 h "midi" follows the halves of the day the set asks.
    const Cible cible = entières ? Cible::heures : Cible::heuresMinutes;
    // True when a checked set with the same target follows a rule other than autre. A set with the
    // matin rule gives minuitPour0 true and midiPour12 false; one whose rule is neither matin nor
    // aprèsMidi gives both true.
    const auto demiJournée = [&](RègleGus autre) {
        return unEnsembleCoché([&](const Ensemble &e) { return e.cible == cible && e.journée->gus != autre; });
    };
    const bool minuitPour0 = demiJournée(RègleGus::aprèsMidi), midiPour12 = demiJournée(RègleGus::matin);
    for (std::size_t i = 0; i < réponse.size(); ++i) {
        Étiquette *r = réponse[i];
        const Cellule &heure = mémoires.MémoireRH[i], &minutes = mémoires.MémoireRM[i];
        if (!Op2->Value()) {
            r->setFontSize(16);
            if (entières) {
                // French uses the singular for zero too: 0 heure, 1 heure, but 2 heures.
                const bool singulier = heure.Caption() == "0" || heure.Caption() == "1";
                r->setCaption(heure.Caption() + (singulier ? " heure" : " heures"));
            } else if (avecMinutes) {
                r->setCaption(heure.Caption() + " h  " + minutes.Caption() + " min");
            }
            r->setForeColor(encreCaseLibre);
            r->show();
        } else if (entières) {
            r->setFontSize(12);
            écrireSiConnu(r, phraseHeureRéponse(heure.valeur(), minuitPour0, midiPour12));
        } else if (avecMinutes) {
            r->setFontSize(10);
            // An hour without a phrase leaves this row's former words in heureLettres, and the
            // caption below is then built from them.
            if (const auto mots = phraseHeureRéponse(heure.valeur(), minuitPour0, midiPour12))
                heureLettres[i] = *mots;
            if (const auto mots = minuteEnLettres(minutes.valeur(), FormeMinute::Réponse))
                minuteLettres[i] = *mots;
            r->setCaption(heureLettres[i] + sautDeLigne + minuteLettres[i]);
        }
    }
}

void MémoireRH::entrainementLettres()
{
    const double heure = Label2.valeur();
    // A 24 on the hands is put into words as 0.
    écrireSiConnu(Htexte2, phraseHeure(heure == 24 ? 0 : heure));
    écrireSiConnu(Mtexte2, minuteEnLettres(Label1.valeur(), FormeMinute::Entraînement));
    // Runs after both captions are written: the labels size themselves to their text, so their
    // final widths are known from here on. The new left edges then keep the pair centred on the
    // dial.
    const GauchesPaire g = centrerPaire(axeCadran, Htexte2->Width(), Mtexte2->Width(), 50);
    Htexte2->setLeft(g.premier);
    Mtexte2->setLeft(g.second);
}
