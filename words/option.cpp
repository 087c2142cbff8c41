// SPDX-License-Identifier: GPL-3.0-or-later
// The digits-or-words option: switching every display at once, and remembering the choice.

#include "words/option.h"

#include "app/bureau.h"
#include "app/memoirerh.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Anything but a plain file (a folder, a pipe that would block the start) is left alone.
bool ouvrable(const QString &chemin) { return QFileInfo(chemin).isFile(); }

const char *const messageNonEnregistré =
    "Le choix n'a pas pu être enregistré dans le fichier « DizE.win ». Il reste valable jusqu'à la fermeture du "
    "logiciel.";

} // namespace

std::optional<char> lirePremierOctet(const QString &chemin)
{
    QFile fichier(chemin);
    char octet = 0;
    if (!ouvrable(chemin) || !fichier.open(QIODevice::ReadOnly) || fichier.read(&octet, 1) != 1)
        return std::nullopt;
    return octet;
}

bool écrirePremierOctet(const QString &chemin, char octet)
{
    if (QFileInfo::exists(chemin) && !ouvrable(chemin))
        return false;
    // Read-write creates a missing file and, unlike write-only, never truncates an existing one.
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadWrite) && fichier.seek(0) && fichier.write(&octet, 1) == 1 && fichier.flush();
}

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
    const bool enregistré = écrirePremierOctet(cheminRéglage, Op1->Value() ? octetChiffres : octetLettres);
    Pageoption->hide();
    if (enregistré) {
        échecRéglageSignalé = false;
        return;
    }
    if (échecRéglageSignalé)
        return;
    échecRéglageSignalé = true;
    dialogues.informer(this, QString::fromUtf8(messageNonEnregistré), QStringLiteral("Option"));
}

void MémoireRH::lireOption()
{
    if (!octetEnLettres(lirePremierOctet(cheminRéglage))) {
        Op1->setValue(true);
        return;
    }
    Op2->setValue(true);
    Op1->setValue(false);
    // As a click would: the level-2 frame takes the words layout before the window is shown.
    Op2_Click();
}
