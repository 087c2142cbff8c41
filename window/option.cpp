// SPDX-License-Identifier: GPL-3.0-or-later
// The digits-or-words option: switching every display at once, and remembering the choice.

#include "core/journal.h"
#include "core/reglage.h"

#include "elements/boites.h"
#include "elements/bureau.h"
#include "window/memoirerh.h"

namespace {

const char *const messageNonEnregistré =
    "Le choix n'a pas pu être enregistré dans le fichier « DizE.win ». Il reste valable jusqu'à la fermeture du "
    "logiciel.";

} // namespace

void MémoireRH::optionLettres_Click()
{
    // Over the window, which starts in the middle of the screen, wherever the desktop has moved it since.
    centrerSur(Pageoption, geometry());
    // Modal without blocking: the handler has nothing to do after the dialog closes.
    Pageoption->show();
    Pageoption->raise();
    Pageoption->activateWindow();
}

void MémoireRH::Command8_Click()
{
    const Résultat<> enregistré = écrirePremierOctet(cheminRéglage, Op1->Value() ? octetChiffres : octetLettres);
    Pageoption->hide();
    if (enregistré) {
        échecRéglageSignalé = false;
        return;
    }
    qCWarning(journalRéglages) << "the option is kept for this run only:" << enregistré.raison();
    if (échecRéglageSignalé)
        return;
    échecRéglageSignalé = true;
    dialogues.informer(this, QString::fromUtf8(messageNonEnregistré), QStringLiteral("Option"));
}

void MémoireRH::lireOption()
{
    const Résultat<char> octet = lirePremierOctet(cheminRéglage);
    if (!octet)
        qCWarning(journalRéglages) << "the option is digits, its file gives none:" << octet.raison();
    if (!octetEnLettres(octet)) {
        Op1->setValue(true);
        return;
    }
    Op2->setValue(true);
    Op1->setValue(false);
    // As a click would: the level-2 frame takes the words layout before the window is shown.
    Op2_Click();
}
