// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/jouer.h"

#include <QAbstractItemView>
#include <QtTest>

// Drives the window through simulated mouse and key events rather than by setting its values, then
// checks that the events had their effect. The checks are QtTest macros, which on failure record
// it and return from the helper, not from the test that called it.
void cliquerDépart(MémoireRH &w) { QTest::mouseClick(w.départ, Qt::LeftButton); }

void régler(MémoireRH &w, int heure, int minutes)
{
    // At most 24 * 12 = 288 presses, so a time the key never reaches fails in the comparisons
    // below instead of looping for ever.
    for (int pas = 0; pas < 24 * 12 && !(int(w.Label2.valeur()) == heure && int(w.Label1.valeur()) == minutes); ++pas)
        QTest::keyClick(w.Text3, Qt::Key_Right);
    QCOMPARE(int(w.Label2.valeur()), heure);
    QCOMPARE(int(w.Label1.valeur()), minutes);
}

void choisirDansLaListe(ListeDéroulante *boîte, const QString &texte)
{
    const int index = boîte->findText(texte);
    QVERIFY2(index >= 0, qPrintable(texte));
    boîte->showPopup();
    QAbstractItemView *vue = boîte->view();
    // An item scrolled out of sight has its rectangle outside the viewport, where the click would
    // miss it.
    vue->scrollTo(vue->model()->index(index, 0));
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(vue->model()->index(index, 0)).center());
    // The popup may close only after further events, so this keeps processing them until it is
    // hidden or the wait times out.
    QTRY_VERIFY(!vue->isVisible());
}

QStringList items(const ListeDéroulante *boîte)
{
    QStringList l;
    for (int i = 0; i < boîte->ListCount(); ++i)
        l << boîte->List(i);
    return l;
}
