// SPDX-License-Identifier: GPL-3.0-or-later
// Level 2: the child reads the clock and picks the hour (and the minutes) in drop-down lists,
// in digits (boiteH, boiteM) or in words (Combo1, Combo2); the two boxes of a pair always agree.

#include "window/memoirerh.h"
#include "core/ensembles.h"
#include "core/lignesjuges.h"

namespace {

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
    if (const Ensemble *ensemble = ensembleCourant(); ensemble && ensemble->listeHeures.nombre > 0) {
        boiteH->clear();
        const Plage &heures = ensemble->listeHeures;
        for (int heure = heures.première; heure < heures.première + heures.nombre; ++heure)
            boiteH->addItem(QString::number(heure));
        // The minutes of the set only; the eight sets' are those the list was built with.
        bool mêmes = boiteM->ListCount() == int(ensemble->listeMinutes.size());
        for (int i = 0; mêmes && i < boiteM->ListCount(); ++i)
            mêmes = boiteM->List(i) == QString::number(ensemble->listeMinutes[std::size_t(i)]);
        if (!mêmes) {
            boiteM->clear();
            for (int minute : ensemble->listeMinutes)
                boiteM->addItem(QString::number(minute));
        }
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

    const Ensemble *ensemble = ensembleCourant();
    if (!ensemble || !ensemble->juges.listes)
        return;
    const LigneJuge *ligne = rendreVerdict(*tableJuge(ensemble->juges.listes),
                                           {boiteH->Text(), boiteM->Text(), renvoiH.Caption(), renvoiM.Caption()});
    if (!ligne)
        return;
    if (ligne->fleur == Fleur::ouverte) {
        infoEx2->show();
        return;
    }
    controleOp();
    correctLettres();
}
