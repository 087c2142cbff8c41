// Level 2: the child reads the clock and picks the hour (and the minutes) in drop-down lists,
// in digits (boiteH, boiteM) or in words (Combo1, Combo2); the two boxes of a pair always agree.

#include "app/memoirerh.h"

namespace {

// The hour list of boiteH for each simple set.
struct HeuresDuSet {
    ÉlémentMenu *MémoireRH::*heures;
    ÉlémentMenu *MémoireRH::*heuresMinutes;
    int première, dernière;
};
constexpr HeuresDuSet listesHeures[] = {
    {&MémoireRH::matinh, &MémoireRH::matinmin, 0, 12},
    {&MémoireRH::soirh, &MémoireRH::soirmin, 12, 24},
    {&MémoireRH::matinsoirh, &MémoireRH::matinsoirmin, 0, 23},
};

// What a judgement row asks of the choice: h the chosen hour, t the target hour.
enum class SiHeure { quelconque, juste, hPlus12, hMoins12 }; // juste: same text; hPlus12: h + 12 = t
enum class SiMinutes { quelconques, justes, fausses };

// Which of the frame's labels a row shows.
enum Montré : unsigned { consigne = 1, bonneHeure = 2, bonnesMinutes = 4 };

struct LigneNiveau2 {
    SiHeure heure;
    SiMinutes minutes;
    const char *ligne1, *ligne2; // ligne2 empty for a one-line message
    unsigned montrés;
    void (MémoireRH::*bruit)();
    int clignoteMatinSoir = -1; // -1: the period hint is left as it is
};

constexpr LigneNiveau2 lignesHeuresEntières[] = {
    {SiHeure::juste, SiMinutes::quelconques, "Super !", "", consigne, &MémoireRH::bruit3},
    {SiHeure::hPlus12, SiMinutes::quelconques, " Faux ! ", "Respecte les heures du matin et de l'après-midi.",
     bonneHeure, &MémoireRH::bruit10},
    {SiHeure::hMoins12, SiMinutes::quelconques, "Faux !", "Respecte les heures du matin et de l'après-midi.",
     bonneHeure, &MémoireRH::bruit11},
    {SiHeure::quelconque, SiMinutes::quelconques, "Choix erroné !", "", bonneHeure, &MémoireRH::bruit22},
};

constexpr LigneNiveau2 lignesHeuresMinutes[] = {
    {SiHeure::juste, SiMinutes::justes, "Super !", "", consigne, &MémoireRH::bruit3},
    {SiHeure::quelconque, SiMinutes::justes, "L'heure est fausse", "mais les minutes sont justes.", bonneHeure,
     &MémoireRH::bruit12},
    {SiHeure::juste, SiMinutes::fausses, "L'heure est juste", "mais les minutes sont fausses.", bonnesMinutes,
     &MémoireRH::bruit8},
    {SiHeure::hMoins12, SiMinutes::fausses, "Attention, c'est l'heure du matin ", "et les minutes sont fausses.",
     bonneHeure | bonnesMinutes, &MémoireRH::bruit20, 1},
    {SiHeure::hPlus12, SiMinutes::fausses, "Attention, c'est l'heure de l'après-midi ",
     "et les minutes sont fausses.", bonneHeure | bonnesMinutes, &MémoireRH::bruit21, 2},
    {SiHeure::quelconque, SiMinutes::quelconques, "Entièrement faux !", "", bonneHeure | bonnesMinutes,
     &MémoireRH::bruit16},
};

struct Choix {
    QString heure, minutes, heureJuste, minutesJustes;
};

bool vérifie(const LigneNiveau2 &l, const Choix &c)
{
    const double h = valeurTexte(c.heure), t = valeurTexte(c.heureJuste);
    const bool heureOk = l.heure == SiHeure::quelconque || (l.heure == SiHeure::juste && c.heure == c.heureJuste) ||
                         (l.heure == SiHeure::hPlus12 && h + 12 == t) || (l.heure == SiHeure::hMoins12 && h - 12 == t);
    const bool minutesJustes = c.minutes == c.minutesJustes;
    const bool minutesOk = l.minutes == SiMinutes::quelconques || (l.minutes == SiMinutes::justes) == minutesJustes;
    return heureOk && minutesOk;
}

template <std::size_t N> const LigneNiveau2 &premièreLigne(const LigneNiveau2 (&lignes)[N], const Choix &c)
{
    for (const LigneNiveau2 &l : lignes)
        if (vérifie(l, c))
            return l;
    return lignes[N - 1]; // the last row of each table holds for any choice
}

// Index of the first item equal to the text, -1 when none is.
int indexExact(const ListeDéroulante *boîte, const QString &texte) { return boîte->findText(texte); }

bool estUnItem(const ListeDéroulante *boîte) { return indexExact(boîte, boîte->Text()) >= 0; }

} // namespace

void MémoireRH::accorder(ListeDéroulante *source, ListeDéroulante *partenaire)
{
    // The partner's own Change would only confirm what is being written.
    if (accordEnCours)
        return;
    accordEnCours = true;
    const int i = indexExact(source, source->Text());
    if (i >= 0 && i < partenaire->ListCount()) {
        partenaire->setText(partenaire->List(i));
    } else {
        partenaire->setText(partenaire->List(0));
        source->setText(source->List(0));
    }
    accordEnCours = false;
}

void MémoireRH::revenirAuPremier(ListeDéroulante *boîte)
{
    if (!estUnItem(boîte))
        boîte->setText(boîte->List(0));
}

void MémoireRH::suivreEnMots(ListeDéroulante *chiffres, ListeDéroulante *mots)
{
    // A longer word list with the same first items would offer hours the set does not have.
    bool àJour = mots->ListCount() == chiffres->ListCount();
    for (int i = 0; àJour && i < chiffres->ListCount(); ++i) {
        Convertiseur(chiffres->List(i));
        àJour = motConverti.trimmed() == mots->List(i).trimmed();
    }
    if (àJour)
        return;
    mots->clear();
    for (int i = 0; i < chiffres->ListCount(); ++i) {
        Convertiseur(chiffres->List(i));
        mots->addItem(motConverti);
    }
    accorder(chiffres, mots);
}

void MémoireRH::boiteH_Change() { accorder(boiteH, Combo1); }
void MémoireRH::boiteH_Click() { accorder(boiteH, Combo1); }
void MémoireRH::boiteH_KeyUp() { revenirAuPremier(boiteH); }
void MémoireRH::boiteM_Change() { accorder(boiteM, Combo2); }
void MémoireRH::boiteM_Click() { accorder(boiteM, Combo2); }
void MémoireRH::boiteM_KeyUp() { revenirAuPremier(boiteM); }
void MémoireRH::Combo1_Change() { accorder(Combo1, boiteH); }
void MémoireRH::Combo1_Click() { accorder(Combo1, boiteH); }
void MémoireRH::Combo1_GotFocus() { suivreEnMots(boiteH, Combo1); }
void MémoireRH::Combo1_KeyUp() { revenirAuPremier(Combo1); }
void MémoireRH::combo2_Change() { accorder(Combo2, boiteM); }
void MémoireRH::combo2_Click() { accorder(Combo2, boiteM); }
void MémoireRH::combo2_GotFocus() { suivreEnMots(boiteM, Combo2); }
void MémoireRH::combo2_KeyUp() { revenirAuPremier(Combo2); }

void MémoireRH::chiffresboiteH()
{
    for (const HeuresDuSet &s : listesHeures) {
        if (!(this->*s.heures)->Checked() && !(this->*s.heuresMinutes)->Checked())
            continue;
        boiteH->clear();
        for (int heure = s.première; heure <= s.dernière; ++heure)
            boiteH->addItem(QString::number(heure));
    }
    Combo1_GotFocus();
    combo2_GotFocus();
    for (ListeDéroulante *boîte : {boiteH, boiteM, Combo1, Combo2})
        boîte->setText(boîte->List(0));
}

void MémoireRH::BoiteHetM()
{
    infoT->show();
    CorrectH->setCaption(renvoiH.Caption());
    CorrectM->setCaption(renvoiM.Caption());
    infoEx2->hide();

    const Choix choix{boiteH->Text(), boiteM->Text(), renvoiH.Caption(), renvoiM.Caption()};
    const LigneNiveau2 *ligne = nullptr;
    if (ensembleHeuresEntières())
        ligne = &premièreLigne(lignesHeuresEntières, choix);
    else if (ensembleHeuresMinutes())
        ligne = &premièreLigne(lignesHeuresMinutes, choix);
    if (!ligne)
        return;

    QString message = QString::fromUtf8(ligne->ligne1);
    if (*ligne->ligne2)
        message += "\n\r" + QString::fromUtf8(ligne->ligne2);
    infoT->setCaption(message);
    (this->*ligne->bruit)();
    if (ligne->montrés & bonneHeure)
        CorrectH->show();
    if (ligne->montrés & bonnesMinutes)
        CorrectM->show();
    if (ligne->clignoteMatinSoir >= 0)
        clignoteMatinSoir = ligne->clignoteMatinSoir;
    if (ligne->montrés & consigne) {
        infoEx2->show();
        FleJuste();
        return;
    }
    fleFaux();
    controleOp();
    correctLettres();
}
