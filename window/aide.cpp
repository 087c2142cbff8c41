// SPDX-License-Identifier: GPL-3.0-or-later
// Help and about.

#include "elements/aide.h"

#include "core/journal.h"
#include "elements/etats.h"
#include "window/memoirerh.h"

#include <QTextDocument>

namespace {

// Name, version, an empty line, author; lines end as in the program's other boxes.
const char *const texteAPropos = "CADRELIA\r\nVersion " CADRELIA_VERSION "\r\n\r\nM. Vindrel";
const char *const titreAPropos = "A propos de";

} // namespace

void MémoireRH::chargerAideÀÉchelle()
{
    if (const Résultat<> lu = chargerAide(dossierProg.trimmed() + "Aide.rtf", *RichTextBox1->document()); !lu)
        qCWarning(journalDonnées) << "help not shown:" << lu.raison();
    // The enlargement is applied to a document just loaded again, so each change of scale starts
    // from the file's own sizes and does not add to the previous one.
    agrandirDocument(*RichTextBox1->document(), échelleScène());
}

void MémoireRH::fermerAide()
{
    aide->setCaption(légendeAide);
    RichTextBox1->hide();
}

void MémoireRH::aide_Click()
{
    bruit4();
    // The caption is the open or closed state: anything but légendeAide means the help is open, so
    // fermerAide must put that caption back.
    if (aide->Caption() != légendeAide) {
        fermerAide();
        return;
    }
    aide->setCaption(légendeFermerAide);
    RichTextBox1->show();
    RichTextBox1->raise();
    chargerAideÀÉchelle();
    RichTextBox1Left = 62;
    placerAide();
}

void MémoireRH::apropos_Click()
{
    dialogues.informer(this, QString::fromUtf8(texteAPropos), QString::fromUtf8(titreAPropos));
}
