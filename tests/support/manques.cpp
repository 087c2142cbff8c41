// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/manques.h"

#include "elements/etats.h"
#include "results/magasin.h"

#include <QMenu>

// Fills a results store with missed questions and finds the menu entry they bring. Each Manque
// goes through the store's own calls in the order of a played set: débuter, noter, then clore,
// tied together by one key. révisions only reads the window's menu and changes nothing.
void garder(MagasinRésultats &m, const std::vector<Manque> &manques, const QString &préfixe)
{
    const QDateTime hier = QDateTime::currentDateTime().addDays(-1);
    int n = 0;
    for (const Manque &x : manques) {
        EnsembleJoué e;
        // n grows here, before the start time uses it: the first set is "gardé-1" by default and
        // starts 60 s after hier. Counting restarts at each call, so a second call on the same
        // store needs another préfixe to get new keys.
        e.clé = préfixe + QString::number(++n);
        e.élève = QString::fromUtf8(x.élève);
        e.ensemble = QString::fromUtf8(x.ensemble);
        e.exercice = QString::fromUtf8(x.exercice);
        e.début = hier.addSecs(60 * n);
        m.débuter(e);
        QuestionJugée q;
        // Answered at 10 s and closed at 20 s, each set ends before the next one starts at 60 s.
        q.quand = e.début.addSecs(10);
        q.niveau = x.niveau;
        q.heureCible = x.heure;
        q.minutesCible = x.minutes;
        q.verdict = QString::fromUtf8(x.verdict);
        m.noter(e.clé, q);
        m.clore(e.clé, FinEnsemble::terminé, e.début.addSecs(20), 0);
    }
}

QAction *révisions(const MémoireRH &w)
{
    for (QAction *a : w.choix->qaction()->menu()->actions())
        if (a->menu() && a->text() == QString::fromUtf8("Exercices de la classe") && a->isVisible()) {
            // value(0) gives a null pointer for an empty menu, where at(0) would be out of range.
            // Only the first action is looked at, so the entry anywhere else gives nullptr.
            QAction *première = a->menu()->actions().value(0);
            return première && première->isVisible() && première->text() == QString::fromUtf8("Mes révisions")
                       ? première
                       : nullptr;
        }
    return nullptr;
}
