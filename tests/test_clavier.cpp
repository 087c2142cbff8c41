// SPDX-License-Identifier: GPL-3.0-or-later
// Every key a child without a mouse uses: F10 into the menu bar during a question, Return and Enter on every
// real button, where the keys go once the score closes, and a mark on what has them that a child can see.

#include "support/doubles.h"
#include "support/visibles.h"

#include <QMenu>
#include <QtTest>
#include <cmath>
#include <functional>

namespace {

// Presses of the question button; at level 3 the first box is picked before the check.
void appuyer(Fenêtre &f, int jusquà)
{
    for (int appui = 0; appui < 200 && f.w->compteurDépart < jusquà; ++appui) {
        if (f.w->niveau.Caption() == "3" && f.w->départ->Caption() == QString::fromUtf8("Vérification"))
            f.w->réponse_Click(0);
        f.w->départ_Click();
    }
}

void montrer(Fenêtre &f)
{
    f.w->show();
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
}

// A level-1 question of a set, the arrow keys turning the hands.
void question(Fenêtre &f)
{
    f.w->matinmin_Click();
    appuyer(f, 1);
    f.w->Text3->setFocus();
    QVERIFY(f.w->flèchesActives());
}

// The end of a set, its question "another one?" asked with oui and non.
void finDeSérie(Fenêtre &f)
{
    f.w->matinh_Click();
    appuyer(f, 72);
    QVERIFY(montré(f.w->Frame3));
}

using Écran = std::function<void(Fenêtre &)>;
using Bouton_ = std::function<QWidget *(MémoireRH &)>;
using Vérif = std::function<bool(Fenêtre &)>;

} // namespace

Q_DECLARE_METATYPE(Écran)
Q_DECLARE_METATYPE(Bouton_)
Q_DECLARE_METATYPE(Vérif)

class TestClavier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void f10ThenArrowsGoAlongTheMenuBar_data();
    void f10ThenArrowsGoAlongTheMenuBar();
    void returnPressesTheRealButtons_data();
    void returnPressesTheRealButtons();
    void arrowButtonHeldByAKey();
    void focusLeavesTheScoreBeforeItCloses();
    void focusMarkIsSeen_data();
    void focusMarkIsSeen();
    void clockMarkedWhileTheArrowKeysTurnIt();
};

void TestClavier::f10ThenArrowsGoAlongTheMenuBar_data()
{
    QTest::addColumn<Écran>("écran");
    QTest::newRow("level 1 question") << Écran(question);
    QTest::newRow("training") << Écran([](Fenêtre &f) {
        f.w->UdeH_Click();
        QVERIFY(f.w->flèchesActives());
    });
}

// The bar takes the keys as with Alt: Right and Left go along it and the hands stay; Escape gives the keys back
// to the hands.
void TestClavier::f10ThenArrowsGoAlongTheMenuBar()
{
    QFETCH(Écran, écran);
    Fenêtre f(QTime(9, 0, 0));
    montrer(f);
    écran(f);
    MémoireRH &w = *f.w;
    QCOMPARE(QApplication::focusWidget(), w.Text3);
    const int minutes = w.moteurAiguilles.minutesTotales;
    QTest::keyClick(w.Text3, Qt::Key_F10);
    QCOMPARE(QApplication::focusWidget(), w.barreMenus);
    QAction *premier = w.barreMenus->activeAction();
    QVERIFY(premier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QVERIFY(w.barreMenus->activeAction() != premier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(w.barreMenus->activeAction(), premier);
    QCOMPARE(w.moteurAiguilles.minutesTotales, minutes);
    QVERIFY(!QApplication::activePopupWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), w.Text3);
    QVERIFY(!w.barreMenus->activeAction());
    QTest::keyClick(w.Text3, Qt::Key_Right);
    QCOMPARE(w.moteurAiguilles.minutesTotales, minutes + 5);
    // Along the bar to "Entraînement", chosen with Return: training starts again with the keys on the hands,
    // and F10 reaches the bar again.
    for (int fois = 0; fois < 2; ++fois) {
        QTest::keyClick(w.Text3, Qt::Key_F10);
        QCOMPARE(QApplication::focusWidget(), w.barreMenus);
        while (w.barreMenus->activeAction() != w.UdeH->qaction())
            QTest::keyClick(w.barreMenus, Qt::Key_Right);
        w.entraînementActif = 0;
        QTest::keyClick(w.barreMenus, Qt::Key_Return);
        QCOMPARE(w.entraînementActif, 1);
        QCOMPARE(w.étapeParole, 0);
        QTRY_COMPARE(QApplication::focusWidget(), w.Text3);
        QCOMPARE(w.moteurAiguilles.minutesTotales, 0);
        QTest::keyClick(w.Text3, Qt::Key_Right);
    }
}

void TestClavier::returnPressesTheRealButtons_data()
{
    QTest::addColumn<Écran>("écran");
    QTest::addColumn<Bouton_>("bouton");
    QTest::addColumn<Vérif>("pressé");
    QTest::addColumn<int>("touche");
    const struct {
        const char *nom;
        Écran écran;
        Bouton_ bouton;
        Vérif pressé;
    } lignes[] = {
        {"oui", finDeSérie, [](MémoireRH &w) -> QWidget * { return w.oui; },
         [](Fenêtre &f) { return f.w->Frame3->isHidden() && montré(f.w->Picture1) && montré(f.w->OK); }},
        {"non", finDeSérie, [](MémoireRH &w) -> QWidget * { return w.Command1; },
         [](Fenêtre &f) { return f.w->Frame3->isHidden() && f.w->Picture1->isHidden(); }},
        {"the score's OK",
         [](Fenêtre &f) {
             finDeSérie(f);
             f.w->oui_Click();
         },
         [](MémoireRH &w) -> QWidget * { return w.OK; }, [](Fenêtre &f) { return f.w->Picture1->isHidden(); }},
        {"the level-3 OK",
         [](Fenêtre &f) {
             f.w->matinmin_Click();
             appuyer(f, 52);
             f.w->Frame4->show();
             f.w->départ->setEnabled(false);
         },
         [](MémoireRH &w) -> QWidget * { return w.Command4; },
         [](Fenêtre &f) { return f.w->Frame4->isHidden() && f.w->départ->isEnabled(); }},
        {"Dire l'heure", [](Fenêtre &f) { f.w->UdeH_Click(); }, [](MémoireRH &w) -> QWidget * { return w.Command5; },
         [](Fenêtre &f) { return f.w->étapeParole == 1; }},
        {"the option box's OK", [](Fenêtre &f) { f.w->optionLettres_Click(); },
         [](MémoireRH &w) -> QWidget * { return w.Command8; }, [](Fenêtre &f) { return f.w->Pageoption->isHidden(); }},
        {"an answer of level 3",
         [](Fenêtre &f) {
             f.aléatoire->tirages = {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95, 0.5};
             f.w->matinmin_Click();
             appuyer(f, 52);
         },
         [](MémoireRH &w) -> QWidget * { return w.réponse[4]; },
         [](Fenêtre &f) { return f.w->réponse[4]->BackColor() != f.w->réponse[3]->BackColor(); }},
    };
    for (const auto &l : lignes)
        for (const auto &[touche, nomTouche] : {std::pair{Qt::Key_Return, "Return"}, std::pair{Qt::Key_Enter, "Enter"}})
            QTest::addRow("%s, %s", l.nom, nomTouche) << l.écran << l.bouton << l.pressé << int(touche);
}

void TestClavier::returnPressesTheRealButtons()
{
    QFETCH(Écran, écran);
    QFETCH(Bouton_, bouton);
    QFETCH(Vérif, pressé);
    QFETCH(int, touche);
    Fenêtre f(QTime(9, 0, 0));
    montrer(f);
    écran(f);
    QWidget *b = bouton(*f.w);
    QVERIFY(b->isVisible() && b->isEnabled());
    b->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(b->window()));
    b->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), b);
    QVERIFY(!pressé(f));
    QTest::keyClick(b, Qt::Key(touche));
    QVERIFY(pressé(f));
}

namespace {

void laisserTourner(int ms)
{
    QEventLoop boucle;
    QTimer::singleShot(ms, Qt::PreciseTimer, &boucle, &QEventLoop::quit);
    boucle.exec();
}

// The contrast of two colours as the accessibility guidelines measure it, from 1 to 21.
double contraste(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// An arrow button pressed with Return holds as the mouse does: the press gives the keys to the arrow-key box,
// the hands turn while the key is down, and its release, wherever it lands, stops them. A tap is a click.
void TestClavier::arrowButtonHeldByAKey()
{
    Fenêtre f(QTime(9, 0, 0));
    montrer(f);
    MémoireRH &w = *f.w;
    w.UdeH_Click();
    w.Command2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.Command2, Qt::Key_Return);
    laisserTourner(100);
    QCOMPARE(w.moteurAiguilles.minutesTotales, 0);
    QCOMPARE(QApplication::focusWidget(), w.Text3);

    w.Command2->setFocus(Qt::TabFocusReason);
    QTest::keyPress(w.Command2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.Text3);
    QVERIFY(w.Command2->isDown());
    // The desktop repeats a held key: the repeats press nothing more.
    for (int i = 0; i < 5; ++i) {
        laisserTourner(50);
        QKeyEvent répétée(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(w.Text3, &répétée);
    }
    QKeyEvent relâchée(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", false);
    QApplication::sendEvent(w.Text3, &relâchée);
    const int tournées = w.moteurAiguilles.minutesTotales;
    // 250 ms held: the first step, the pause, and a few more.
    QVERIFY2(tournées >= 10 && tournées <= 30, qPrintable(QString::number(tournées)));
    QVERIFY(!w.Command2->isDown());
    QCOMPARE(w.moteurAiguilles.appuiAvance, 0);
    QCOMPARE(w.moteurAiguilles.compteAppui, 0);
    laisserTourner(150);
    QCOMPARE(w.moteurAiguilles.minutesTotales, tournées);
}

// Closed from the keyboard, the score leaves the keys on something that is shown: a second Space does not
// open it again, empty, over greyed menus.
void TestClavier::focusLeavesTheScoreBeforeItCloses()
{
    Fenêtre f(QTime(9, 0, 0));
    montrer(f);
    MémoireRH &w = *f.w;
    finDeSérie(f);
    QTest::keyClick(w.oui, Qt::Key_Space);
    QVERIFY(montré(w.Picture1));
    w.OK->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.OK, Qt::Key_Space);
    QVERIFY(w.Picture1->isHidden());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QVERIFY2(focus->isVisible(), focus->metaObject()->className());
    QTest::keyClick(focus, Qt::Key_Space);
    QVERIFY(w.Picture1->isHidden());
    QVERIFY(w.choix->Enabled());
}

void TestClavier::focusMarkIsSeen_data()
{
    QTest::addColumn<Écran>("écran");
    QTest::addColumn<Bouton_>("élément");
    QTest::addColumn<QColor>("fond"); // the ground the mark lies on
    QTest::newRow("arrow button") << Écran([](Fenêtre &f) { f.w->UdeH_Click(); })
                                  << Bouton_([](MémoireRH &w) -> QWidget * { return w.Command2; }) << QColor(0xFFFFC0);
    QTest::newRow("green OK of the score") << Écran([](Fenêtre &f) {
        finDeSérie(f);
        f.w->oui_Click();
    }) << Bouton_([](MémoireRH &w) -> QWidget * { return w.OK; })
                                           << QColor(0x008000);
    QTest::newRow("question label") << Écran([](Fenêtre &f) { f.w->matinmin_Click(); })
                                    << Bouton_([](MémoireRH &w) -> QWidget * { return w.départ; }) << QColor();
}

// Two pixels wide, and at least the contrast the guidelines ask of text against the ground it lies on.
void TestClavier::focusMarkIsSeen()
{
    QFETCH(Écran, écran);
    QFETCH(Bouton_, élément);
    QFETCH(QColor, fond);
    Fenêtre f(QTime(9, 0, 0));
    montrer(f);
    écran(f);
    QWidget *e = élément(*f.w);
    const QImage sans = e->grab().toImage();
    e->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), e);
    const QImage avec = e->grab().toImage();
    const int y = e->height() / 2;
    const QColor marque = avec.pixelColor(1, y);
    QCOMPARE(avec.pixelColor(2, y), marque);
    QVERIFY(avec.pixelColor(4, y) != marque);
    const QColor dessous = fond.isValid() ? fond : sans.pixelColor(2, y);
    QVERIFY2(contraste(marque, dessous) >= 4.5,
             qPrintable(QString("%1 on %2: %3").arg(marque.name(), dessous.name()).arg(contraste(marque, dessous))));
    e->clearFocus();
    QCOMPARE(e->grab().toImage(), sans);
}

// The ring around the dial while the arrow keys turn the hands, and only then.
void TestClavier::clockMarkedWhileTheArrowKeysTurnIt()
{
    Fenêtre f(QTime(9, 0, 0));
    montrer(f);
    MémoireRH &w = *f.w;
    FaceHorloge *face = w.faceHorloge;
    // Where the ring crosses the middle of the face on the left: its white line, then its black one.
    const int t = int(épaisseurMarqueClavier());
    const QPoint bord = face->mapTo(&w, QPoint(t / 2, face->height() / 2)),
                 dedans = face->mapTo(&w, QPoint(t + t / 2, face->height() / 2));
    const auto couleur = [&w](QPoint p) { return w.grab().toImage().pixelColor(p); };
    QVERIFY(!face->marquée());
    const QColor sansMarque = couleur(dedans);
    w.UdeH_Click();
    QCOMPARE(QApplication::focusWidget(), w.Text3);
    QVERIFY(face->marquée());
    QCOMPARE(couleur(bord), QColor(Qt::white));
    QCOMPARE(couleur(dedans), QColor(Qt::black));
    // Tab to another element, and back.
    QTest::keyClick(w.Text3, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != w.Text3);
    QVERIFY(!face->marquée());
    QCOMPARE(couleur(dedans), sansMarque);
    w.Text3->setFocus(Qt::TabFocusReason);
    QVERIFY(face->marquée());
    // The time spoken: the arrows go, and the mark with them.
    w.Command5_Click();
    QVERIFY(!w.flèchesActives());
    QVERIFY(!face->marquée());
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setStyle("Fusion");
    TestClavier test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_clavier.moc"
