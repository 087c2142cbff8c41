// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A child's own events on the real window: the question button, the hands turned by the arrow key, a list's
// item picked with the mouse.

#include "window/memoirerh.h"

#include <QStringList>

void cliquerDépart(MémoireRH &w);
// The hands turned by the arrow key to the time asked, minute after minute.
void régler(MémoireRH &w, int heure, int minutes);
void choisirDansLaListe(ListeDéroulante *boîte, const QString &texte);
QStringList items(const ListeDéroulante *boîte);
