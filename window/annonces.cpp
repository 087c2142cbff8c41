// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told as a set goes on: the question when it is drawn, the verdict when it is given,
// the end of the set. A child who cannot see the screen hears what it shows.

#include "elements/accessibilite.h"
#include "elements/etats.h"
#include "window/memoirerh.h"

namespace {

// The texts of the labels shown, in their order, each on one line.
QStringList montrés(std::initializer_list<const Étiquette *> étiquettes)
{
    QStringList textes;
    for (const Étiquette *é : étiquettes)
        if (!é->isHidden() && !é->text().trimmed().isEmpty())
            textes << é->text().simplified();
    return textes;
}

// One sentence after the other: a screen reader pauses at each end.
QString phrases(QStringList parties)
{
    parties.removeAll(QString());
    for (QString &p : parties)
        if (!QStringLiteral(".!?:").contains(p.back()))
            p += '.';
    return parties.join(' ');
}

} // namespace

QString MémoireRH::texteQuestion() const
{
    QStringList dit = montrés({Label6});
    dit << montrés({hhasard, h, minhasard}).join(' ') << montrés({Htexte, Mtexte}).join(' ');
    // At the reading levels the question is the clock itself.
    if (!Frame1->isHidden() || !réponse[0]->isHidden())
        dit << QString::fromUtf8("L'horloge indique ") + heureLue();
    return phrases(dit);
}

QString MémoireRH::texteVerdict() const
{
    QStringList dit;
    if (!réponse[0]->isHidden()) {
        // Level 3: each box the judge marked, with what its mark says.
        for (std::size_t i = 0; i < réponse.size(); ++i) {
            const Image *marque = Image2[i]->estVide() || Image2[i]->isHidden() ? F[i] : Image2[i];
            if (!marque->estVide())
                dit << réponse[i]->text().simplified() + " : " + marque->accessibleName();
        }
        return phrases(dit);
    }
    dit << montrés({infoT, négatExplic});
    if (!CorrectH->isHidden())
        dit << "Heure : " + CorrectH->text();
    if (!CorrectM->isHidden())
        dit << "Minutes : " + CorrectM->text();
    return phrases(dit);
}

void MémoireRH::annoncerAppui(const QString &avant)
{
    QStringList dit;
    const QString après = départ->Caption();
    if (avant == légendeGo && après == légendeVérification)
        dit << texteQuestion();
    else if (avant == légendeVérification && après == légendeSuivant)
        dit << texteVerdict();
    if (!Frame4->isHidden())
        dit << montrés({Label13});
    if (!Frame3->isHidden())
        dit << Text1->Text().simplified() << Text2->Text().simplified();
    if (const QString texte = phrases(dit); !texte.isEmpty())
        annoncer(this, texte);
}
