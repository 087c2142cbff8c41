// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar: every menu stays on it, without Qt's "more" button, whatever the captions; the last menu is
// the child's name and takes the room the others leave. Runs on two offscreen screens, a classroom's
// 1920 x 1080 and a larger one where 200 % fits.

#include "elements/barremenus.h"
#include "elements/etats.h"
#include "support/doubles.h"

#include <QMenu>
#include <QToolButton>
#include <QtTest>
#include <cmath>

namespace {

const QString nomLong = QString::fromUtf8("Marie-Charlotte-Éléonore de la Fontaine");

// What the bar shows of a caption: "&&" is one ampersand, a lone "&" marks the access key.
QString affiché(QString légende)
{
    légende.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    légende.remove('&');
    return légende.replace('\x01', '&');
}

// Every menu of the bar laid out inside it, none of them in the "more" button.
void vérifierToutSurLaBarre(QMenuBar &barre)
{
    for (QAction *menu : barre.actions()) {
        const QRect place = barre.actionGeometry(menu);
        QVERIFY2(!place.isEmpty() && barre.rect().contains(place),
                 qPrintable(QString("\"%1\" at %2, %3 to %4 on a bar of %5")
                                .arg(menu->text())
                                .arg(place.left())
                                .arg(place.top())
                                .arg(place.right())
                                .arg(barre.width())));
    }
    const auto *suite = barre.findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(suite);
    QVERIFY(suite->isHidden());
}

} // namespace

class TestMenus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyMenuOnTheBarAtHundredPercent_data();
    void everyMenuOnTheBarAtHundredPercent();
    void childsNameAtEveryScale_data();
    void childsNameAtEveryScale();
    void lastCaptionTakesTheRoomLeft_data();
    void lastCaptionTakesTheRoomLeft();
};

void TestMenus::everyMenuOnTheBarAtHundredPercent_data()
{
    QTest::addColumn<bool>("score");
    QTest::addColumn<bool>("aide");
    QTest::addColumn<QString>("prénom");
    QTest::addColumn<bool>("serrée");
    const QString léa = QString::fromUtf8("Léa");
    QTest::newRow("nothing shown") << false << false << léa << false;
    QTest::newRow("score shown") << true << false << léa << false;
    QTest::newRow("help shown") << false << true << léa << false;
    QTest::newRow("score and help shown") << true << true << léa << true;
    QTest::newRow("nothing shown, long name") << false << false << nomLong << true;
    QTest::newRow("score and help shown, long name") << true << true << nomLong << true;
}

void TestMenus::everyMenuOnTheBarAtHundredPercent()
{
    QFETCH(bool, score);
    QFETCH(bool, aide);
    QFETCH(QString, prénom);
    QFETCH(bool, serrée);
    Fenêtre f;
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.zoom, 100);
    const int hauteur = w.barreMenus->height();
    w.changerDÉlève(prénom);
    if (score) {
        w.matinh_Click();
        w.score_Click();
        QCOMPARE(w.score->Caption(), QString::fromUtf8(légendeFermerScore));
    }
    // The help lies over the score without closing it.
    if (aide) {
        w.aide_Click();
        QCOMPARE(w.aide->Caption(), QString::fromUtf8(légendeFermerAide));
    }
    QCOMPARE(w.score->Caption() == QString::fromUtf8(légendeFermerScore), score);
    vérifierToutSurLaBarre(*w.barreMenus);
    // The items are drawn closer only when they would not fit otherwise.
    QCOMPARE(w.barreMenus->serrée(), serrée);
    // The child's name, whole, or its beginning and an ellipsis.
    const QString nom = affiché(w.barreMenus->actions().back()->text());
    QVERIFY2(nom == prénom || (nom.endsWith(QChar(0x2026)) && nom.size() > 4 && prénom.startsWith(nom.chopped(1))),
             qPrintable(nom));
    if (prénom.size() < 10)
        QCOMPARE(nom, prénom);
    // The scene keeps its height.
    QCOMPARE(w.barreMenus->height(), hauteur);
    QCOMPARE(w.height(), hauteur + 551);
}

void TestMenus::childsNameAtEveryScale_data()
{
    QTest::addColumn<int>("écran");
    QTest::addColumn<int>("zoom"); // 0: full screen
    QTest::newRow("100 %") << 0 << 100;
    QTest::newRow("200 %") << 1 << 200;
    QTest::newRow("full screen 1920 x 1080") << 0 << 0;
}

// The name is on the bar, clear of the scene and so of the judge's longest message, in the bar's font at
// the scene's scale; the score and the help open, the longest name.
void TestMenus::childsNameAtEveryScale()
{
    QFETCH(int, écran);
    QFETCH(int, zoom);
    QVERIFY(QGuiApplication::screens().size() == 2);
    Fenêtre f;
    MémoireRH &w = *f.w;
    const double policeÀCent = w.barreMenus->font().pointSizeF();
    w.setScreen(QGuiApplication::screens().at(écran));
    if (zoom)
        w.setZoom(zoom);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (!zoom) {
        w.basculerPleinÉcran();
        QTRY_COMPARE(w.size(), QSize(1920, 1080));
    }
    w.changerDÉlève(nomLong);
    w.matinh_Click();
    w.score_Click();
    w.aide_Click();
    w.infoT->setCaption(QString::fromUtf8("OK pour les minutes\n\rmais l'aiguille des heures est mal placée et "
                                          "c'est l'après-midi."));
    w.infoT->show();
    QApplication::processEvents();
    vérifierToutSurLaBarre(*w.barreMenus);
    QAction *nom = w.barreMenus->actions().back();
    const QRect place(w.barreMenus->mapTo(&w, w.barreMenus->actionGeometry(nom).topLeft()),
                      w.barreMenus->actionGeometry(nom).size());
    QVERIFY(!place.intersects(w.zone->geometry()));
    QVERIFY(!place.intersects(QRect(w.infoT->mapTo(&w, QPoint()), w.infoT->size())));
    const double échelle = zoom ? zoom / 100.0 : échelleScène();
    QVERIFY(échelle >= 1.0);
    QCOMPARE(échelleScène(), échelle);
    QVERIFY(std::abs(w.barreMenus->font().pointSizeF() - policeÀCent * échelle) < 0.5);
    QVERIFY(affiché(nom->text()).size() > 4);
}

void TestMenus::lastCaptionTakesTheRoomLeft_data()
{
    QTest::addColumn<int>("manque"); // pixels short of what the bar needs at the style's own spacing
    QTest::addColumn<QString>("légende");
    QTest::addColumn<bool>("serrée");
    QTest::addColumn<bool>("entière");
    QTest::newRow("room to spare") << 0 << "Tom & Zoé" << false << true;
    QTest::newRow("closer together") << 1 << "Tom & Zoé" << true << true;
    QTest::newRow("shortened") << 40 << "Tom & Zoé" << true << false;
}

// A bar of its own, the first menus' captions as long as the score's and the help's once open.
void TestMenus::lastCaptionTakesTheRoomLeft()
{
    QFETCH(int, manque);
    QFETCH(QString, légende);
    QFETCH(bool, serrée);
    QFETCH(bool, entière);
    QWidget fenêtre;
    BarreMenus barre(&fenêtre);
    barre.addMenu(QString::fromUtf8(légendeFermerScore));
    barre.addMenu(QString::fromUtf8(légendeFermerAide));
    QAction *dernier = barre.addMenu(QString())->menuAction();
    barre.setGeometry(0, 0, 1000, barre.sizeHint().height());
    barre.setLégendeAjustée(dernier, légende);
    QVERIFY(!barre.serrée());
    barre.resize(barre.sizeHint().width() - manque, barre.height());
    fenêtre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenêtre));
    vérifierToutSurLaBarre(barre);
    QCOMPARE(barre.serrée(), serrée);
    const QString shown = affiché(dernier->text());
    if (entière)
        QCOMPARE(shown, légende);
    else
        QVERIFY2(shown.endsWith(QChar(0x2026)) && légende.startsWith(shown.chopped(1)), qPrintable(shown));

    // A first caption that grows keeps every menu on the bar; back to its length, the room comes back.
    QAction *premier = barre.actions().front();
    const QString avant = dernier->text();
    premier->setText(premier->text() + "xx");
    vérifierToutSurLaBarre(barre);
    premier->setText(QString::fromUtf8(légendeFermerScore));
    QCOMPARE(dernier->text(), avant);
    QCOMPARE(barre.serrée(), serrée);
}

int main(int argc, char *argv[])
{
    QTemporaryFile description;
    if (description.open()) {
        description.write(R"({"screens": [
            {"name": "classe", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1},
            {"name": "grand", "x": 1920, "y": 0, "width": 2560, "height": 1600, "logicalDpi": 96, "dpr": 1}]})");
        description.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + description.fileName().toLocal8Bit());
    }
    QApplication application(argc, argv);
    QApplication::setStyle("Fusion");
    TestMenus test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_menus.moc"
