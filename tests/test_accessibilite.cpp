// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads and what the keyboard reaches: names of the visible elements, the question
// button and the answer boxes pressed from the keyboard, the menu bar entered with Alt or F10.

#include "elements/accessibilite.h"
#include "elements/etats.h"
#include "support/doubles.h"
#include "support/visibles.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QAbstractButton>
#include <QMenu>
#include <QtTest>
#include <functional>

namespace {

using Écran = std::function<void(Fenêtre &)>;

QAccessibleInterface *accès(QObject *o) { return QAccessible::queryAccessibleInterface(o); }


QString nom(QObject *o) { return accès(o)->text(QAccessible::Name); }

// The notification through which the window says what a screen reader must read out now.
QAccessibleInterface *annonce(MémoireRH &w)
{
    auto *a = w.findChild<QWidget *>("annonce", Qt::FindDirectChildrenOnly);
    return a ? accès(a) : nullptr;
}

// The last text said, once the notification has been shown with it.
QString annoncé(MémoireRH &w)
{
    QAccessibleInterface *a = annonce(w);
    if (!a || a->role() != QAccessible::Notification || a->state().invisible)
        return {};
    return a->text(QAccessible::Name);
}

// Presses of the question button; at level 3 the first box is picked before the check.
void appuyer(Fenêtre &f, int jusquà)
{
    for (int appui = 0; appui < 200 && f.w->compteurDépart < jusquà; ++appui) {
        if (f.w->niveau.Caption() == "3" && f.w->départ->Caption() == QString::fromUtf8("Vérification"))
            f.w->réponse_Click(0);
        f.w->départ_Click();
    }
}

// Tab from wherever the focus is until it lands on the target; false when it never does.
bool atteindreAuClavier(MémoireRH &w, QWidget *cible)
{
    for (int i = 0; i < 80 && QApplication::focusWidget() != cible; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Tab);
    return QApplication::focusWidget() == cible;
}

// Every element a child can see and a screen reader can land on.
QList<QWidget *> élémentsVisibles(MémoireRH &w)
{
    QList<QWidget *> visibles;
    for (QWidget *e : w.findChildren<QWidget *>())
        if ((qobject_cast<QLabel *>(e) || qobject_cast<QAbstractButton *>(e) || qobject_cast<QComboBox *>(e) ||
             dynamic_cast<ZoneTexte *>(e)) &&
            e->isVisibleTo(&w) && e->window() == &w)
            visibles << e;
    return visibles;
}

} // namespace

Q_DECLARE_METATYPE(Écran)

class TestAccessibilite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyVisibleElementHasAName_data();
    void everyVisibleElementHasAName();
    void questionButtonFromTheKeyboard();
    void mouseOnTheQuestionButtonUnchanged();
    void answerBoxesReadAndPressed();
    void trainingSwitchesFromTheKeyboard();
    void menuBarWithF10();
    void menuBarWithAlt();
    void menuCaptionsKeepTheirTexts();
    void clockFaceReadAndTurned_data();
    void clockFaceReadAndTurned();
    void arrowKeyBoxAsksForNoInputMethod();
    void clockValueFollowsEveryStep_data();
    void clockValueFollowsEveryStep();
    void pressesAnnounced_data();
    void pressesAnnounced();
    void announcerNeverSeen();
    void listsNamedByTheirLabels();
};

void TestAccessibilite::everyVisibleElementHasAName_data()
{
    QTest::addColumn<Écran>("écran");
    QTest::newRow("live clock") << Écran([](Fenêtre &) {});
    QTest::newRow("level 1 question") << Écran([](Fenêtre &f) {
        f.w->matinmin_Click();
        appuyer(f, 1);
    });
    QTest::newRow("level 1 judged") << Écran([](Fenêtre &f) {
        f.w->matinmin_Click();
        appuyer(f, 2);
    });
    QTest::newRow("level 2") << Écran([](Fenêtre &f) {
        f.w->matinmin_Click();
        appuyer(f, 28);
    });
    QTest::newRow("level 2 in words") << Écran([](Fenêtre &f) {
        f.w->Op2->setValue(true);
        f.w->Op2_Click();
        f.w->matinmin_Click();
        appuyer(f, 28);
    });
    QTest::newRow("level 3") << Écran([](Fenêtre &f) {
        f.aléatoire->tirages = {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95, 0.5};
        f.w->matinmin_Click();
        appuyer(f, 52);
    });
    QTest::newRow("end of set") << Écran([](Fenêtre &f) {
        f.w->matinh_Click();
        appuyer(f, 72);
    });
    QTest::newRow("score") << Écran([](Fenêtre &f) {
        f.w->matinh_Click();
        appuyer(f, 72);
        f.w->oui_Click();
    });
    QTest::newRow("training in digits") << Écran([](Fenêtre &f) {
        f.w->UdeH_Click();
        f.w->montrer_Click();
        f.w->Label14_Click();
        f.w->Label15_Click();
    });
    QTest::newRow("training in words") << Écran([](Fenêtre &f) {
        f.w->Op2->setValue(true);
        f.w->Op2_Click();
        f.w->UdeH_Click();
    });
    QTest::newRow("help") << Écran([](Fenêtre &f) { f.w->aide_Click(); });
}

void TestAccessibilite::everyVisibleElementHasAName()
{
    QFETCH(Écran, écran);
    Fenêtre f(QTime(15, 20, 0));
    f.w->show();
    écran(f);
    for (QWidget *e : élémentsVisibles(*f.w)) {
        auto *étiquette = dynamic_cast<Étiquette *>(e);
        // A message label with nothing in it has nothing to read.
        if (étiquette && étiquette->Caption().isEmpty() && !étiquette->activableAuClavier())
            continue;
        QVERIFY2(!nom(e).trimmed().isEmpty(),
                 qPrintable(QString("%1 at %2,%3").arg(e->metaObject()->className()).arg(e->x()).arg(e->y())));
        if (étiquette && !étiquette->Caption().isEmpty())
            QCOMPARE(nom(e), étiquette->text());
    }
}

void TestAccessibilite::questionButtonFromTheKeyboard()
{
    Fenêtre f(QTime(9, 0, 0));
    f.w->show();
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    f.w->matinmin_Click();
    QAccessibleInterface *bouton = accès(f.w->départ);
    QCOMPARE(bouton->role(), QAccessible::Button);
    QCOMPARE(bouton->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    const QString étapes[] = {QString::fromUtf8("Vérification"), "Suivant", "Go"};
    const Qt::Key touches[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
    for (int i = 0; i < 3; ++i) {
        // The Go button is reached with Tab from the arrow-key box, where each press leaves the focus.
        QVERIFY(atteindreAuClavier(*f.w, f.w->départ));
        QTest::keyClick(f.w->départ, touches[i]);
        QCOMPARE(f.w->compteurDépart, i + 1);
        QCOMPARE(f.w->départ->Caption(), étapes[i]);
        QCOMPARE(nom(f.w->départ), étapes[i]);
    }
    // A held key does not press again and again.
    QVERIFY(atteindreAuClavier(*f.w, f.w->départ));
    QTest::sendKeyEvent(QTest::Press, f.w->départ, Qt::Key_Space, ' ', Qt::NoModifier);
    QKeyEvent répétée(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(f.w->départ, &répétée);
    QCOMPARE(f.w->compteurDépart, 4);
    // The screen reader's press is the same press.
    bouton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(f.w->compteurDépart, 5);
    QCOMPARE(nom(f.w->départ), QString("Suivant"));

    // At the end of a set the button is disabled: neither the keyboard nor the screen reader presses it.
    appuyer(f, 72);
    QVERIFY(montré(f.w->Frame3));
    QVERIFY(!f.w->départ->isEnabled());
    QTest::keyClick(f.w->départ, Qt::Key_Space);
    bouton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(f.w->compteurDépart, 72);
}

void TestAccessibilite::mouseOnTheQuestionButtonUnchanged()
{
    Fenêtre f(QTime(9, 0, 0));
    f.w->show();
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    f.w->matinmin_Click();
    f.w->Text3->setFocus();
    QTest::mouseClick(f.w->départ, Qt::LeftButton);
    QCOMPARE(f.w->compteurDépart, 1);
    // A click does not take the focus from the arrow-key box, so the arrows still turn the hands.
    QCOMPARE(QApplication::focusWidget(), f.w->Text3);
    QTest::keyClick(f.w->Text3, Qt::Key_Right);
    QCOMPARE(f.w->Label1.Caption(), QString("5"));
    QTest::mouseClick(f.w->départ, Qt::LeftButton);
    QCOMPARE(f.w->compteurDépart, 2);
}

void TestAccessibilite::answerBoxesReadAndPressed()
{
    Fenêtre f(QTime(9, 0, 0));
    f.w->show();
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    f.aléatoire->tirages = {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95, 0.5};
    f.w->matinmin_Click();
    appuyer(f, 52);
    for (int i = 0; i < 9; ++i) {
        Étiquette *boîte = f.w->réponse[i];
        QVERIFY(!boîte->Caption().isEmpty());
        QCOMPARE(nom(boîte), boîte->text());
        QCOMPARE(accès(boîte)->role(), QAccessible::CheckBox);
        QVERIFY(accès(boîte)->state().checkable && !accès(boîte)->state().checked);
    }
    QVERIFY(atteindreAuClavier(*f.w, f.w->réponse[4]));
    const QColor libre = f.w->réponse[4]->BackColor();
    QTest::keyClick(f.w->réponse[4], Qt::Key_Space);
    QVERIFY(f.w->réponse[4]->BackColor() != libre);
    QVERIFY(accès(f.w->réponse[4])->state().checked);
    QTest::keyClick(f.w->réponse[4], Qt::Key_Return);
    QCOMPARE(f.w->réponse[4]->BackColor(), libre);
    QVERIFY(!accès(f.w->réponse[4])->state().checked);
    // A screen reader's toggle is the same click.
    accès(f.w->réponse[2])->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(accès(f.w->réponse[2])->state().checked);
    accès(f.w->réponse[2])->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // Then on to the question button, to have the choice judged.
    QTest::keyClick(f.w->réponse[4], Qt::Key_Space);
    QVERIFY(atteindreAuClavier(*f.w, f.w->départ));
    const int jugées = f.w->nbJustes + f.w->nbFaux;
    QTest::keyClick(f.w->départ, Qt::Key_Space);
    QCOMPARE(f.w->nbJustes + f.w->nbFaux, jugées + 1);
    // The marks are pictures named by what they say, until the next question clears them.
    QAccessibleInterface *marque = accès(f.w->mémoires.MémoireRH[4].BackColor == marqueJuste ? f.w->F[4] : f.w->Image2[4]);
    QCOMPARE(marque->role(), QAccessible::Graphic);
    QCOMPARE(marque->text(QAccessible::Name),
             QString::fromUtf8(f.w->mémoires.MémoireRH[4].BackColor == marqueJuste ? "juste" : "faux"));
    QTest::keyClick(f.w->départ, Qt::Key_Space);
    QVERIFY(marque->text(QAccessible::Name).isEmpty());
}

void TestAccessibilite::trainingSwitchesFromTheKeyboard()
{
    Fenêtre f(QTime(9, 0, 0));
    f.w->show();
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    f.w->UdeH_Click();
    f.w->montrer_Click();
    QVERIFY(atteindreAuClavier(*f.w, f.w->Label14));
    QTest::keyClick(f.w->Label14, Qt::Key_Space);
    QVERIFY(!f.w->Mints[0]->isHidden());
    QVERIFY(atteindreAuClavier(*f.w, f.w->Label15));
    QTest::keyClick(f.w->Label15, Qt::Key_Space);
    QVERIFY(!f.w->heus[0]->isHidden());
    // The digits of the hands hide when their box is pressed, as when it is clicked.
    QVERIFY(atteindreAuClavier(*f.w, f.w->frame2));
    QCOMPARE(nom(f.w->frame2), QString("Heure des aiguilles en chiffres"));
    QTest::keyClick(f.w->frame2, Qt::Key_Space);
    QVERIFY(f.w->Label7->isHidden());
}

void TestAccessibilite::menuBarWithF10()
{
    Fenêtre f(QTime(9, 0, 0));
    f.w->show();
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    QTest::keyClick(f.w.get(), Qt::Key_F10);
    QCOMPARE(f.w->barreMenus->activeAction(), f.w->choix->qaction());
    // As with Alt, the bar has the keys and its first menu opens with Down, on its first item.
    QCOMPARE(QApplication::focusWidget(), f.w->barreMenus);
    QTest::keyClick(f.w->barreMenus, Qt::Key_Down);
    QMenu *choix = f.w->choix->qaction()->menu();
    QTRY_VERIFY(choix->isVisible());
    // Through the submenus to the first set, and Enter chooses it.
    QTest::keyClick(choix, Qt::Key_Right);
    QMenu *heures = f.w->heurestotales->qaction()->menu();
    QTRY_VERIFY(heures->isVisible());
    // The submenu opens on its first item.
    QTest::keyClick(heures, Qt::Key_Return);
    QTRY_VERIFY(f.w->matinh->Checked());
    QVERIFY(!f.w->départ->isHidden());
    QVERIFY(!choix->isVisible());
}

void TestAccessibilite::menuBarWithAlt()
{
    Fenêtre f(QTime(9, 0, 0));
    f.w->show();
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : f.w.get();
    QTest::keyClick(focus, Qt::Key_Alt, Qt::AltModifier);
    QCOMPARE(f.w->barreMenus->activeAction(), f.w->choix->qaction());
    // Right moves to "Entraînement", Enter chooses it.
    QTest::keyClick(f.w->barreMenus, Qt::Key_Right);
    QCOMPARE(f.w->barreMenus->activeAction(), f.w->UdeH->qaction());
    QTest::keyClick(f.w->barreMenus, Qt::Key_Return);
    QTRY_COMPARE(f.w->entraînementActif, 1);
}

void TestAccessibilite::menuCaptionsKeepTheirTexts()
{
    Fenêtre f(QTime(9, 0, 0));
    QStringList avecPerluète;
    MémoireRH &w = *f.w;
    for (ÉlémentMenu *m : {w.choix, w.heurestotales, w.matinh, w.soirh, w.matinsoirh, w.hetmin, w.hminsimple,
                           w.matinmin, w.soirmin, w.matinsoirmin, w.hmindifficile, w.quartdemiepositive,
                           w.hnégatives, w.optionLettres, w.quitter, w.UdeH, w.Hactive, w.montrer, w.score, w.aide,
                           w.apropos})
        if (m->Caption().contains('&'))
            avecPerluète << m->Caption();
    QCOMPARE(avecPerluète, QStringList{"&Quitter"});
}

void TestAccessibilite::clockFaceReadAndTurned_data()
{
    QTest::addColumn<bool>("lettres");
    QTest::addColumn<QString>("à35");
    QTest::addColumn<QString>("à2355");
    QTest::newRow("digits") << false << "0 h 35" << "23 h 55";
    QTest::newRow("words") << true << QString::fromUtf8("zéro heure trente-cinq")
                           << QString::fromUtf8("vingt-trois heures cinquante-cinq");
}

void TestAccessibilite::clockFaceReadAndTurned()
{
    QFETCH(bool, lettres);
    QFETCH(QString, à35);
    QFETCH(QString, à2355);
    Fenêtre f;
    MémoireRH &w = *f.w;
    w.Timer4.setEnabled(false);
    (lettres ? w.Op2 : w.Op1)->setValue(true);
    lettres ? w.Op2_Click() : w.Op1_Click();
    w.UdeH_Click();
    QAccessibleInterface *face = accès(w.faceHorloge);
    QCOMPARE(face->role(), QAccessible::Slider);
    QCOMPARE(face->text(QAccessible::Name), QString("Horloge"));
    QAccessibleActionInterface *actions = face->actionInterface();
    QVERIFY(actions);
    const QString plus = QAccessibleActionInterface::increaseAction(),
                  moins = QAccessibleActionInterface::decreaseAction();
    QCOMPARE(actions->actionNames(), QStringList({plus, moins}));
    // Each action is one arrow step, and lets go of a held arrow as an arrow key does.
    w.moteurAiguilles.appuiAvance = 1;
    for (int i = 0; i < 7; ++i)
        actions->doAction(plus);
    QCOMPARE(w.moteurAiguilles.appuiAvance, 0);
    QCOMPARE(w.moteurAiguilles.minutesTotales, 35);
    QCOMPARE(face->text(QAccessible::Value), à35);
    for (int i = 0; i < 8; ++i)
        actions->doAction(moins);
    QCOMPARE(w.moteurAiguilles.minutesTotales, -5);
    QCOMPARE(w.Label2.Caption(), QString("23"));
    QCOMPARE(face->text(QAccessible::Value), à2355);
    // Where the arrows do not turn the hands, neither does a screen reader.
    w.matinmin_Click();
    appuyer(f, 28);
    QCOMPARE(actions->actionNames(), QStringList());
    const int cible = w.moteurAiguilles.minutesTotales;
    actions->doAction(plus);
    QCOMPARE(w.moteurAiguilles.minutesTotales, cible);
}

// An on-screen keyboard opens for whatever takes text; the arrow-key box takes only the arrows.
void TestAccessibilite::arrowKeyBoxAsksForNoInputMethod()
{
    Fenêtre f(QTime(9, 0, 0));
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.matinmin_Click();
    appuyer(f, 1);
    QCOMPARE(QGuiApplication::focusObject(), w.Text3);
    QInputMethodQueryEvent question(Qt::ImEnabled);
    QApplication::sendEvent(QGuiApplication::focusObject(), &question);
    QVERIFY(!question.value(Qt::ImEnabled).toBool());
    QTest::keyClick(w.Text3, Qt::Key_Right);
    QCOMPARE(w.Label1.Caption(), QString("5"));
}

void TestAccessibilite::clockValueFollowsEveryStep_data()
{
    QTest::addColumn<std::function<void(MémoireRH &)>>("pas");
    QTest::addColumn<int>("minutes");
    QTest::newRow("arrow key forward") << std::function<void(MémoireRH &)>([](MémoireRH &w) {
        QTest::keyClick(w.Text3, Qt::Key_Right);
    }) << 5;
    QTest::newRow("arrow key back, across 0 h") << std::function<void(MémoireRH &)>([](MémoireRH &w) {
        QTest::keyClick(w.Text3, Qt::Key_Left);
    }) << 23 * 60 + 55;
    QTest::newRow("screen reader's increase") << std::function<void(MémoireRH &)>([](MémoireRH &w) {
        accès(w.faceHorloge)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    }) << 5;
    QTest::newRow("screen reader sets the value") << std::function<void(MémoireRH &)>([](MémoireRH &w) {
        accès(w.faceHorloge)->valueInterface()->setCurrentValue(20);
    }) << 20;
    QTest::newRow("screen reader sets a value behind") << std::function<void(MémoireRH &)>([](MémoireRH &w) {
        accès(w.faceHorloge)->valueInterface()->setCurrentValue(23 * 60 + 50);
    }) << 23 * 60 + 50;
}

// The face is a slider whose value is the time of the hands in minutes since 0 h; each step is said with the
// time as the program words it.
void TestAccessibilite::clockValueFollowsEveryStep()
{
    QFETCH(std::function<void(MémoireRH &)>, pas);
    QFETCH(int, minutes);
    Fenêtre f(QTime(9, 0, 0));
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.matinmin_Click();
    appuyer(f, 1);
    QAccessibleValueInterface *valeur = accès(w.faceHorloge)->valueInterface();
    QVERIFY(valeur);
    QCOMPARE(valeur->currentValue().toInt(), 0);
    QCOMPARE(valeur->minimumValue().toInt(), 0);
    QCOMPARE(valeur->maximumValue().toInt(), 23 * 60 + 55);
    QCOMPARE(valeur->minimumStepSize().toInt(), 5);
    pas(w);
    QCOMPARE(valeur->currentValue().toInt(), minutes);
    const QString texte = QString("%1 h %2").arg(minutes / 60).arg(minutes % 60);
    QCOMPARE(accès(w.faceHorloge)->text(QAccessible::Value), texte);
    QCOMPARE(annoncé(w), texte);
}

void TestAccessibilite::pressesAnnounced_data()
{
    QTest::addColumn<Écran>("écran");
    QTest::addColumn<std::function<QWidget *(MémoireRH &)>>("focus");
    QTest::addColumn<std::function<QString(MémoireRH &)>>("annonce");
    const auto surLaBoîte = [](MémoireRH &w) -> QWidget * { return w.Text3; };
    const auto surLeBouton = [](MémoireRH &w) -> QWidget * { return w.départ; };
    // The set's first question: hour Int(0.6 × 12) = 7, minutes Int(0.6 × 12) × 5 = 35.
    QTest::newRow("level 1, the question") << Écran([](Fenêtre &f) {
        f.aléatoire->tirages = {0.6, 0.6};
        f.w->matinmin_Click();
        appuyer(f, 1);
    }) << std::function<QWidget *(MémoireRH &)>(surLaBoîte)
       << std::function<QString(MémoireRH &)>([](MémoireRH &) {
              return QString::fromUtf8("Mets le réveil à la bonne heure ! 7 h 35.");
          });
    QTest::newRow("level 1, the verdict") << Écran([](Fenêtre &f) {
        f.aléatoire->tirages = {0.6, 0.6};
        f.w->matinmin_Click();
        appuyer(f, 1);
        f.w->Label2.setCaption("7");
        f.w->Label1.setCaption("40");
        appuyer(f, 2);
    }) << std::function<QWidget *(MémoireRH &)>(surLaBoîte)
       << std::function<QString(MémoireRH &)>([](MémoireRH &) {
              return QString::fromUtf8("OK pour les heures mais les minutes sont fausses.");
          });
    QTest::newRow("level 2, the question is the clock") << Écran([](Fenêtre &f) {
        f.w->matinmin_Click();
        appuyer(f, 28);
    }) << std::function<QWidget *(MémoireRH &)>(surLeBouton)
       << std::function<QString(MémoireRH &)>([](MémoireRH &w) {
              return QString::fromUtf8("Dans la liste déroulante, choisis la bonne heure ! L'horloge indique %1 h %2.")
                  .arg(w.renvoiH.Caption(), w.renvoiM.Caption());
          });
    QTest::newRow("level 3, the right box chosen") << Écran([](Fenêtre &f) {
        f.aléatoire->tirages = {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95, 0.5};
        f.w->matinmin_Click();
        appuyer(f, 52);
        for (int i = 0; i < 9; ++i)
            if (f.w->mémoires.MémoireRH[i].BackColor == marqueJuste)
                f.w->réponse_Click(i);
        f.w->départ_Click();
    }) << std::function<QWidget *(MémoireRH &)>(surLeBouton)
       << std::function<QString(MémoireRH &)>([](MémoireRH &w) {
              for (int i = 0; i < 9; ++i)
                  if (w.mémoires.MémoireRH[i].BackColor == marqueJuste)
                      return w.réponse[i]->text().simplified() + " : juste.";
              return QString();
          });
    QTest::newRow("level 3, a wrong box chosen") << Écran([](Fenêtre &f) {
        f.aléatoire->tirages = {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95, 0.5};
        f.w->matinmin_Click();
        appuyer(f, 52);
        f.w->réponse_Click(f.w->mémoires.MémoireRH[0].BackColor == marqueJuste ? 1 : 0);
        f.w->départ_Click();
    }) << std::function<QWidget *(MémoireRH &)>(surLeBouton)
       << std::function<QString(MémoireRH &)>([](MémoireRH &w) {
              QStringList dit;
              for (int i = 0; i < 9; ++i)
                  if (w.mémoires.MémoireRH[i].BackColor == marqueJuste)
                      dit << w.réponse[i]->text().simplified() + QString::fromUtf8(" : la bonne réponse.");
                  else if (w.réponse[i]->BackColor() == caseChoisie)
                      dit << w.réponse[i]->text().simplified() + " : faux.";
              return dit.join(' ');
          });
    QTest::newRow("level 3, no box chosen") << Écran([](Fenêtre &f) {
        f.w->matinmin_Click();
        appuyer(f, 52);
        f.w->départ_Click();
    }) << std::function<QWidget *(MémoireRH &)>([](MémoireRH &w) -> QWidget * { return w.Command4; })
       << std::function<QString(MémoireRH &)>([](MémoireRH &) { return QString("Clique sur une case !"); });
    QTest::newRow("end of the set") << Écran([](Fenêtre &f) {
        f.w->matinh_Click();
        appuyer(f, 72);
    }) << std::function<QWidget *(MémoireRH &)>([](MémoireRH &w) -> QWidget * { return w.oui; })
       << std::function<QString(MémoireRH &)>([](MémoireRH &) {
              return QString::fromUtf8("Tu as terminé cet ensemble d'exercices. Veux-tu connaître ton score ?");
          });
}

// What a press brings is said, the focus where the next answer is given.
void TestAccessibilite::pressesAnnounced()
{
    QFETCH(Écran, écran);
    QFETCH(std::function<QWidget *(MémoireRH &)>, focus);
    QFETCH(std::function<QString(MémoireRH &)>, annonce);
    Fenêtre f(QTime(9, 0, 0));
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.départ->setFocus();
    écran(f);
    QCOMPARE(QApplication::focusWidget(), focus(w));
    QCOMPARE(annoncé(w), annonce(w));
}

// The notification is never seen and never in the way: outside the scene, no focus, no click.
void TestAccessibilite::announcerNeverSeen()
{
    Fenêtre f(QTime(9, 0, 0));
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.matinmin_Click();
    w.départ->setFocus();
    annoncer(&w, "une");
    annoncer(&w, "deux");
    QCOMPARE(annoncé(w), QString("deux"));
    const QList<QWidget *> a = w.findChildren<QWidget *>("annonce", Qt::FindDirectChildrenOnly);
    QCOMPARE(a.size(), 1);
    QVERIFY(!a.first()->geometry().intersects(w.rect()));
    QCOMPARE(a.first()->focusPolicy(), Qt::NoFocus);
    QVERIFY(a.first()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(QApplication::focusWidget(), w.départ);
}

// Linux's bridge gives a list its value for a name: the name comes from a label of its own, and the line edit
// that takes the keys is named as well.
void TestAccessibilite::listsNamedByTheirLabels()
{
    Fenêtre f(QTime(9, 0, 0));
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.matinmin_Click();
    appuyer(f, 28);
    const std::pair<ListeDéroulante *, const char *> listes[] = {
        {w.boiteH, "Heure"}, {w.boiteM, "Minutes"}, {w.Combo1, "Heure"}, {w.Combo2, "Minutes"}};
    for (auto [liste, attendu] : listes) {
        const auto étiquettes = accès(liste)->relations(QAccessible::Label);
        QCOMPARE(étiquettes.size(), 1);
        QCOMPARE(étiquettes.first().first->text(QAccessible::Name), QString(attendu));
        QVERIFY(étiquettes.first().first->state().invisible);
        // What has the keys is the list's line edit: named too.
        QCOMPARE(nom(liste->lineEdit()), QString(attendu));
    }
    // The lists' panel is a group of the window: a window frame of its own would be inactive, and a screen
    // reader says nothing of a focus inside an inactive window.
    QAccessibleInterface *cadre = accès(w.Frame1);
    QCOMPARE(cadre->role(), QAccessible::Grouping);
    QCOMPARE(cadre->text(QAccessible::Name), QString("Choisis la bonne heure !"));
    QCOMPARE(accès(w.Frame3)->role(), QAccessible::Grouping);
}

QTEST_MAIN(TestAccessibilite)
#include "test_accessibilite.moc"
