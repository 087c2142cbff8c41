// SPDX-License-Identifier: GPL-3.0-or-later
// Zoom and full screen: the scene at every scale, the zoom keys, the remembered zoom, touch on the arrows.
// Runs on one offscreen screen of 1366 x 768, a small laptop's.

#include "elements/zoom.h"
#include "elements/fond.h"
#include "support/dossierreglage.h"
#include "support/doubles.h"

#include <QtTest>
#include <cmath>

namespace {

// One element's place as it stood when the inventory was taken. The pointer lets a test read the
// widget's pixel geometry later, while the four doubles stay fixed, so two inventories can be
// compared exactly.
struct PlaceTwips {
    QWidget *widget;
    double l, t, w, h;
};

// Every element of the window with a place in twips, read as the program reads it.
QList<PlaceTwips> inventaire(MémoireRH &w)
{
    QList<PlaceTwips> places;
    // Two inventories are compared index by index, so callers rely on findChildren giving the same
    // order both times: no child may be added, removed or restacked between them.
    for (QWidget *enfant : w.findChildren<QWidget *>()) {
        // The label test comes first and the second branch is an else, so a widget is entered at
        // most once. Children that are neither kind have no twips to compare and are left out.
        if (auto *é = dynamic_cast<Étiquette *>(enfant))
            places.append({enfant, é->Left(), é->Top(), é->Width(), é->Height()});
        else if (auto *p = dynamic_cast<Place *>(enfant))
            places.append({enfant, p->Left(), p->Top(), p->Width(), p->Height()});
    }
    return places;
}

// Used in failure messages: the caption tells one label from another, and a widget without a
// caption falls back on its accessible name.
QString nom(const QWidget *w)
{
    const auto *é = dynamic_cast<const Étiquette *>(w);
    return QString("%1 \"%2\"").arg(w->metaObject()->className(), é ? é->Caption() : w->accessibleName());
}

// A window of its own settings file; the messages it would show are recorded.
struct FenêtreRéglée {
    // Declared before the window because the dialogue callbacks append to it: members are
    // destroyed in reverse order, so the list outlives the window. The callbacks also hold this
    // object's address, so it must stay where it was built.
    QStringList informations;
    std::unique_ptr<MémoireRH> w;
    // The default réglage is a temporary that lives until the constructor has finished, Form_Load
    // included. A test that needs to read the folder afterwards passes one of its own, as
    // zoomIsWrittenToItsOwnFileOnly does.
    explicit FenêtreRéglée(const QString &fichier, const DossierRéglage &réglage = DossierRéglage())
    {
        Services s;
        s.cheminRéglage = réglage.chemin();
        // A question is recorded in the same list as a plain message and answered no, so an empty
        // informations proves that neither kind was shown.
        s.dialogues.demanderOuiNon = [this](QWidget *, const QString &texte, const QString &) {
            informations << texte;
            return false;
        };
        s.dialogues.informer = [this](QWidget *, const QString &texte, const QString &) { informations << texte; };
        s.horloge = std::make_unique<HorlogeFixe>();
        s.aléatoire = std::make_unique<AléatoireScripté>();
        s.lecteur = std::make_unique<LecteurEnregistreur>();
        s.cheminProgramme = QStringLiteral(CADRELIA_SOURCE_DATA) + "cadrelia";
        s.fichierAffichage = fichier;
        w = std::make_unique<MémoireRH>(std::move(s));
        w->Form_Load();
    }
};

// The folder must already exist, since opening a file does not create one. A failed QVERIFY here
// returns from this helper and marks the test failed, but the calling test goes on.
void écrire(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

} // namespace

// A slot with a _data partner runs once for each row. The scene's scale is read and set through
// free functions rather than through a window, so it can outlast one; the tests that paint a
// background alone set it themselves first.
class TestAffichage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyElementAtItsTwipsTimesTheScale_data();
    void everyElementAtItsTwipsTimesTheScale();
    void handsAndPensFollowTheScale();
    void validZoom_data();
    void validZoom();
    void zoomThatFits_data();
    void zoomThatFits();
    void zoomKeys_data();
    void zoomKeys();
    void rememberedZoom_data();
    void rememberedZoom();
    void zoomIsWrittenToItsOwnFileOnly();
    void fullScreenCentresTheLargestScene();
    void escapeLeavesFullScreenOnly();
    void leavingFullScreenReturnsToTheRememberedZoom_data();
    void leavingFullScreenReturnsToTheRememberedZoom();
    void dialogsGrowWithTheScale();
    void touchHoldOnTheForwardArrowSteps_data();
    void touchHoldOnTheForwardArrowSteps();
    void clicksOnLabelsAtEveryScale();
    void backgroundPaintsEveryPixel_data();
    void backgroundPaintsEveryPixel();
    void backgroundPaintsEachRectangleOfARepaint();
    void firstGeometryInsideTheScreen_data();
    void firstGeometryInsideTheScreen();
};

void TestAffichage::everyElementAtItsTwipsTimesTheScale_data()
{
    QTest::addColumn<double>("échelle");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
}

// Takes an inventory in twips on each side of the change of scale, checks that the two agree, then
// checks each widget's real pixels against its twips.
void TestAffichage::everyElementAtItsTwipsTimesTheScale()
{
    QFETCH(double, échelle);
    Fenêtre f;
    MémoireRH &w = *f.w;
    // Every label shown, so that the autosized ones are measured.
    for (QWidget *enfant : w.findChildren<QWidget *>())
        if (dynamic_cast<Étiquette *>(enfant))
            enfant->show();
    // Choosing a set and making the first press puts a question on the scene, so the places are
    // measured with an exercise under way.
    w.matinmin_Click();
    w.départ_Click();
    const QList<PlaceTwips> avant = inventaire(w);
    w.appliquerÉchelle(échelle);
    const QList<PlaceTwips> après = inventaire(w);
    // Without this floor, an inventory that found nothing would let the loop below pass without
    // checking a single element.
    QVERIFY(avant.size() > 100);
    QCOMPARE(après.size(), avant.size());
    // The comparison of twips is exact on purpose: a place worked back from rounded pixels would
    // drift by a fraction and fail, so the twips must survive a change of scale untouched.
    for (qsizetype i = 0; i < avant.size(); ++i) {
        const PlaceTwips &a = avant[i], &p = après[i];
        // The twips do not change, the autosized labels' anchors included.
        QVERIFY2(a.l == p.l && a.t == p.t && a.w == p.w && a.h == p.h, qPrintable(nom(p.widget)));
        const QRect g = p.widget->geometry();
        // One pixel of tolerance absorbs rounding. The Go label's 1755 x 525 twips are 117 x 35
        // pixels at 100 %, hence 175.5 x 52.5 at 150 %, where rounding up or down must both pass.
        const double k = échelle / twipsParPixel;
        const bool àSaPlace = std::abs(g.x() - p.l * k) <= 1 && std::abs(g.y() - p.t * k) <= 1 &&
                              std::abs(g.width() - p.w * k) <= 1 && std::abs(g.height() - p.h * k) <= 1;
        QVERIFY2(àSaPlace, qPrintable(QString("%1 at (%2, %3, %4 x %5) for twips (%6, %7, %8 x %9)")
                                          .arg(nom(p.widget))
                                          .arg(g.x())
                                          .arg(g.y())
                                          .arg(g.width())
                                          .arg(g.height())
                                          .arg(p.l)
                                          .arg(p.t)
                                          .arg(p.w)
                                          .arg(p.h)));
    }
    // The label that grows to the left keeps its right edge.
    QCOMPARE(w.Label7->Left() + w.Label7->Width(), 2730.0 + 285);
    // std::lround takes halves away from zero: at 150 % the scene is 928.5 x 826.5, so 929 x 827
    // is expected.
    QCOMPARE(w.zone->size(), QSize(std::lround(619 * échelle), std::lround(551 * échelle)));
    // The widget's real font grows, 9.75 points becoming 14.625 at 150 %, while FontSize() goes on
    // giving the unscaled size, just as Left() and Width() go on giving twips.
    QCOMPARE(w.Command2->font().pointSizeF(), 9.75 * échelle);
    QCOMPARE(w.Command2->FontSize(), 9.75);
}

void TestAffichage::handsAndPensFollowTheScale()
{
    Fenêtre f;
    MémoireRH &w = *f.w;
    const QRect àCent = w.Line1->régionPixels();
    w.appliquerÉchelle(2.0);
    // The minute hand from its pivot to its free end, inside the region it repaints, at twice the size.
    const QRect g = w.Line1->régionPixels();
    // The line's ends are still in twips at 200 %, so they are doubled and divided by
    // twipsParPixel before being looked for in the pixel region. An end outside the region would
    // not be repainted when the hand moves.
    for (QPointF bout : {QPointF(w.Line1->X1(), w.Line1->Y1()), QPointF(w.Line1->X2(), w.Line1->Y2())})
        QVERIFY(g.contains((bout * 2 / twipsParPixel).toPoint()));
    QVERIFY(g.width() >= 2 * 10);
    // The dial that paints the hands covers the whole scene at its new size.
    QCOMPARE(w.cadran->geometry(), w.zone->rect());
    // Back at 100 % the same region.
    w.appliquerÉchelle(1.0);
    // Exact equality: going to 200 % and back must leave no rounding behind.
    QCOMPARE(w.Line1->régionPixels(), àCent);
}

// The values come as QSettings may hand them over: text from an ini file, a number, nothing at
// all, or a list, which is how an ini value with a bare comma in it is read.
void TestAffichage::validZoom_data()
{
    QTest::addColumn<QVariant>("retenu");
    QTest::addColumn<int>("zoom");
    QTest::newRow("a step") << QVariant("150") << 150;
    QTest::newRow("the largest step") << QVariant(300) << 300;
    QTest::newRow("missing") << QVariant() << 100;
    QTest::newRow("between steps") << QVariant("130") << 100;
    QTest::newRow("negative") << QVariant("-125") << 100;
    QTest::newRow("too large") << QVariant("3000") << 100;
    QTest::newRow("words") << QVariant("grand") << 100;
    QTest::newRow("a list") << QVariant(QStringList{"150", "200"}) << 100;
}

// Only an exact step is kept; anything else gives 100 rather than the nearest step, so 130 does
// not become 125.
void TestAffichage::validZoom()
{
    QFETCH(QVariant, retenu);
    QFETCH(int, zoom);
    QCOMPARE(zoomValide(retenu), zoom);
}

void TestAffichage::zoomThatFits_data()
{
    QTest::addColumn<int>("voulu");
    QTest::addColumn<QSize>("disponible");
    QTest::addColumn<int>("zoom");
    // A menu bar of 20 pixels: the scene is 619 x 571 at 100 %.
    QTest::newRow("300 % on a 1366 x 768 laptop") << 300 << QSize(1366, 740) << 125;
    // At 175 % the height is 571 x 1.75 = 999.25, within 1050; at 200 % it would be 1142. The
    // width alone would have allowed 300 %.
    QTest::newRow("200 % on 1920 x 1080") << 200 << QSize(1920, 1050) << 175;
    QTest::newRow("300 % on 4K") << 300 << QSize(3840, 2100) << 300;
    QTest::newRow("150 % where it fits") << 150 << QSize(1920, 1050) << 150;
    // Below 100 % the steps no longer apply and whole percents are used. The height decides here:
    // 500 / 571 = 0.875 gives 87, where the width would have allowed 96.
    QTest::newRow("a screen smaller than 100 %") << 200 << QSize(600, 500) << 87;
    // Here the width decides: 500 / 619 = 0.807, cut down to 80.
    QTest::newRow("narrower than 100 %") << 100 << QSize(500, 900) << 80;
    // This row shows that the menu bar is counted at the scene's scale: 571 x 0.63 = 359.73 fits
    // in 360. A bar kept at 20 pixels would leave 340 / 551, which is only 61 %.
    QTest::newRow("1366 x 768 at 200 %, a panel below") << 300 << QSize(683, 360) << 63;
    // zoomMinimal is a floor and is returned even though the scene does not fit at that size.
    QTest::newRow("no room at all") << 100 << QSize(10, 10) << zoomMinimal;
    // 619 x 1.5 = 928.5 takes up 929 whole pixels. The next row, one pixel narrower, must drop to
    // the step below.
    QTest::newRow("exactly the width of 150 %") << 150 << QSize(929, 900) << 150;
    QTest::newRow("a pixel short of 150 %") << 150 << QSize(928, 900) << 125;
}

// The wanted zoom is an upper limit: the result is never raised above it, however large the
// screen. The last argument is the menu bar's height at 100 %.
void TestAffichage::zoomThatFits()
{
    QFETCH(int, voulu);
    QFETCH(QSize, disponible);
    QFETCH(int, zoom);
    QCOMPARE(zoomQuiTient(voulu, disponible, 20), zoom);
}

void TestAffichage::zoomKeys_data()
{
    QTest::addColumn<QList<QKeyCombination>>("touches");
    QTest::addColumn<int>("zoom");
    const auto ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl and +") << QList<QKeyCombination>{ctrl | Qt::Key_Plus} << 125;
    QTest::newRow("Ctrl and = of a QWERTY keyboard") << QList<QKeyCombination>{ctrl | Qt::Key_Equal} << 125;
    QTest::newRow("Ctrl, Shift and + of an AZERTY keyboard")
        << QList<QKeyCombination>{ctrl | Qt::ShiftModifier | Qt::Key_Plus} << 125;
    QTest::newRow("Ctrl and + of the keypad") << QList<QKeyCombination>{ctrl | Qt::KeypadModifier | Qt::Key_Plus}
                                              << 125;
    // On the 1366 x 768 screen 125 % needs 689 pixels below the menu bar, while 150 % needs 827,
    // so the second and third presses must change nothing.
    QTest::newRow("no larger than the screen")
        << QList<QKeyCombination>{ctrl | Qt::Key_Plus, ctrl | Qt::Key_Plus, ctrl | Qt::Key_Plus} << 125;
    // The rows that end at 100 after a Ctrl and + first leave 100 %: otherwise a key that did
    // nothing would pass as well, since 100 is where the window starts.
    QTest::newRow("Ctrl and -") << QList<QKeyCombination>{ctrl | Qt::Key_Plus, ctrl | Qt::Key_Minus} << 100;
    QTest::newRow("Ctrl and - of the keypad")
        << QList<QKeyCombination>{ctrl | Qt::Key_Plus, ctrl | Qt::KeypadModifier | Qt::Key_Minus} << 100;
    QTest::newRow("no smaller than 100 %") << QList<QKeyCombination>{ctrl | Qt::Key_Minus} << 100;
    QTest::newRow("Ctrl and 0") << QList<QKeyCombination>{ctrl | Qt::Key_Plus, ctrl | Qt::Key_0} << 100;
    QTest::newRow("Ctrl, Shift and 0 of an AZERTY keyboard")
        << QList<QKeyCombination>{ctrl | Qt::Key_Plus, ctrl | Qt::ShiftModifier | Qt::Key_0} << 100;
}

void TestAffichage::zoomKeys()
{
    QFETCH(QList<QKeyCombination>, touches);
    QFETCH(int, zoom);
    Fenêtre f;
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Qt matches a window's shortcuts only while that window is active, and being exposed does not
    // make it so.
    w.activateWindow();
    for (QKeyCombination touche : touches)
        QTest::keyClick(&w, touche.key(), touche.keyboardModifiers());
    QCOMPARE(w.zoom, zoom);
    QCOMPARE(échelleScène(), zoom / 100.0);
    // The window is exactly the menu bar's real height plus the rounded scene, with no margin: at
    // 125 % the scene is 773.75 x 688.75, so 774 x 689.
    QCOMPARE(w.size(), QSize(std::lround(619 * zoom / 100.0), w.barreMenus->height() + std::lround(551 * zoom / 100.0)));
    QVERIFY(w.screen()->availableGeometry().contains(w.geometry()));
}

void TestAffichage::rememberedZoom_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<int>("zoom");
    QTest::newRow("125 %") << QByteArray("[affichage]\nzoom=125\n") << 125;
    // 300 is a valid step and is accepted as such; it is the screen that brings it down to 125.
    QTest::newRow("300 % reduced to what fits") << QByteArray("[affichage]\nzoom=300\n") << 125;
    QTest::newRow("nonsense") << QByteArray("[affichage]\nzoom=beaucoup\n") << 100;
    QTest::newRow("between steps") << QByteArray("[affichage]\nzoom=110\n") << 100;
    // The length is given because the content starts with a zero byte: taken as a plain C string
    // it would be empty and repeat the next row.
    QTest::newRow("not a settings file") << QByteArray("\x00\xff\xfe[[[\n=\n", 9) << 100;
    QTest::newRow("empty") << QByteArray() << 100;
}

// The file is written before the window is built, and the zoom is checked without showing the
// window. The last check wants an unusable file to be passed over in silence.
void TestAffichage::rememberedZoom()
{
    QFETCH(QByteArray, contenu);
    QFETCH(int, zoom);
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("affichage.conf");
    écrire(fichier, contenu);
    FenêtreRéglée f(fichier);
    QCOMPARE(f.w->zoom, zoom);
    QCOMPARE(échelleScène(), zoom / 100.0);
    QVERIFY(f.informations.isEmpty());
}

void TestAffichage::zoomIsWrittenToItsOwnFileOnly()
{
    // The known byte stands for the program's other settings; it is read back at the end to show
    // that saving a zoom left it alone.
    const DossierRéglage travail(QByteArray(1, '\x01'));
    QTemporaryDir dossier;
    // The cadrelia folder does not exist in the temporary folder, so the zoom can be read back at
    // the end only if saving it created the folder too.
    const QString fichier = dossier.filePath("cadrelia/affichage.conf");
    {
        // A missing file and a folder in its place give 100 % and no message.
        FenêtreRéglée absent(fichier, travail);
        QCOMPARE(absent.w->zoom, 100);
        QVERIFY(QDir().mkpath(dossier.filePath("dossier")));
        FenêtreRéglée dossierÀSaPlace(dossier.filePath("dossier"));
        QCOMPARE(dossierÀSaPlace.w->zoom, 100);
        QVERIFY(absent.informations.isEmpty() && dossierÀSaPlace.informations.isEmpty());
        absent.w->setZoom(125);
    }
    // Opened after the block has destroyed the window that saved 125, so the value comes from what
    // that window left behind and not from its live state.
    FenêtreRéglée relu(fichier);
    QCOMPARE(relu.w->zoom, 125);
    QCOMPARE(travail.réglage(), QByteArray(1, '\x01'));
}

void TestAffichage::fullScreenCentresTheLargestScene()
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("affichage.conf");
    {
        FenêtreRéglée f(fichier);
        MémoireRH &w = *f.w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QTest::keyClick(&w, Qt::Key_F11);
        // A change to full screen reaches the window through events, so the state and then the
        // size are waited for rather than read at once.
        QTRY_VERIFY(w.isFullScreen());
        QTRY_COMPARE(w.size(), QSize(1366, 768));
        // The menu bar belongs to the scene here: both are scaled and centred as one block, and
        // their union is what must fill the height.
        const QRect scène = w.barreMenus->geometry().united(w.zone->geometry());
        // As large as fits the height, centred across.
        QVERIFY2(scène.height() <= 768 && scène.height() >= 766, qPrintable(QString::number(scène.height())));
        QVERIFY(std::abs(scène.center().x() - 683) <= 1);
        QCOMPARE(w.zone->width(), std::lround(619 * échelleScène()));
        // Full screen is not held to the zoom steps. With a menu bar of 20 pixels the scale would
        // be 768 / 571, about 1.34, while the largest step that fits is 125 %.
        QVERIFY(échelleScène() > 1.25);
        // The margins take the background's colour.
        const QImage image = w.grab().toImage();
        // One pixel near the left edge and one near the right: a scene about 830 pixels wide on
        // 1366 leaves more than 250 on each side.
        QCOMPARE(image.pixelColor(2, 384), couleurFond);
        QCOMPARE(image.pixelColor(1363, 700), couleurFond);
    }
    // Remembered: the next window opens in full screen; F11 leaves it at the zoom it had.
    FenêtreRéglée f(fichier);
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.isFullScreen());
    w.activateWindow();
    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(!w.isFullScreen());
    // The first window never changed its zoom, so leaving full screen must give 100 % and not the
    // larger scale that full screen had used.
    QCOMPARE(échelleScène(), 1.0);
    QCOMPARE(w.size(), QSize(619, w.barreMenus->height() + 551));
}

void TestAffichage::escapeLeavesFullScreenOnly()
{
    Fenêtre f;
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    // Pressed first in an ordinary window, where Escape must do nothing: a key that merely toggled
    // would enter full screen here.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isFullScreen());
    w.basculerPleinÉcran();
    QTRY_VERIFY(w.isFullScreen());
    QTest::keyClick(&w, Qt::Key_Escape);
    QTRY_VERIFY(!w.isFullScreen());
    QCOMPARE(w.size(), QSize(619, w.barreMenus->height() + 551));
}

void TestAffichage::leavingFullScreenReturnsToTheRememberedZoom_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("démarreEnPleinÉcran");
    QTest::addColumn<int>("touchesEnPleinÉcran"); // zoom steps taken while in full screen
    QTest::newRow("started in full screen at 100 %") << 100 << true << 0;
    QTest::newRow("started in full screen at 125 %") << 125 << true << 0;
    QTest::newRow("entered with F11 at 125 %") << 125 << false << 0;
    // One step down from 125 is 100. The scale on screen must not follow while in full screen, but
    // the new zoom must be there on leaving it.
    QTest::newRow("zoomed down while in full screen") << 125 << true << -1;
}

void TestAffichage::leavingFullScreenReturnsToTheRememberedZoom()
{
    QFETCH(int, zoom);
    QFETCH(bool, démarreEnPleinÉcran);
    QFETCH(int, touchesEnPleinÉcran);
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("affichage.conf");
    {
        // The braces matter: QSettings writes its file at the latest when destroyed, and the
        // window built next must find both values in it.
        QSettings réglages(fichier, QSettings::IniFormat);
        réglages.setValue("affichage/zoom", zoom);
        réglages.setValue("affichage/pleinEcran", démarreEnPleinÉcran);
    }
    FenêtreRéglée f(fichier);
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    if (!démarreEnPleinÉcran)
        QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(w.isFullScreen());
    // 1.3 lies between the largest step that fits, 1.25, and the full-screen scale of about 1.34,
    // so it tells full screen from any remembered zoom used here.
    QTRY_VERIFY(échelleScène() > 1.3);
    if (touchesEnPleinÉcran < 0)
        w.zoomMoins();
    // The expected zoom is worked out from the starting one through pasSuivant, independently of
    // what the window reports.
    const int attendu = touchesEnPleinÉcran < 0 ? pasSuivant(zoom, -1) : zoom;
    // Full screen keeps its own scale whatever the zoom.
    QVERIFY(échelleScène() > 1.3);
    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(!w.isFullScreen());
    QTRY_COMPARE(échelleScène(), attendu / 100.0);
    const double s = attendu / 100.0;
    QTRY_COMPARE(w.size(), QSize(std::lround(619 * s), w.barreMenus->height() + std::lround(551 * s)));
    QCOMPARE(w.zone->size(), QSize(std::lround(619 * s), std::lround(551 * s)));
    const QSettings réglages(fichier, QSettings::IniFormat);
    QCOMPARE(réglages.value("affichage/zoom").toInt(), attendu);
    // Compared as text, because toBool would also give false for a missing key; this way the key
    // must really have been written.
    QCOMPARE(réglages.value("affichage/pleinEcran").toString(), QString("false"));
}

void TestAffichage::dialogsGrowWithTheScale()
{
    Fenêtre f;
    MémoireRH &w = *f.w;
    // The help is opened first so that its document has text whose format can be measured.
    w.aide_Click();
    const QTextCharFormat àCent = QTextCursor(w.RichTextBox1->document()).charFormat();
    const QSize aideÀCent = w.RichTextBox1->size();
    w.appliquerÉchelle(2.0);
    QCOMPARE(w.Pageoption->size(), QSize(512, 244));
    QCOMPARE(w.RichTextBox1->size(), aideÀCent * 2);
    const QTextCharFormat àDeux = QTextCursor(w.RichTextBox1->document()).charFormat();
    // fontPointSize is 0 when no size is set, and 0 equals twice 0: without this check the next
    // comparison could pass on unsized text.
    QVERIFY(àCent.fontPointSize() > 0);
    QCOMPARE(àDeux.fontPointSize(), 2 * àCent.fontPointSize());
    // policeÀÉchelle takes no scale and uses the current one, still 200 % here, so 9 points become
    // 18.
    QCOMPARE(policeÀÉchelle(QFont("Liberation Sans", 9)).pointSizeF(), 18.0);
}

void TestAffichage::touchHoldOnTheForwardArrowSteps_data()
{
    QTest::addColumn<bool>("toucher");
    QTest::newRow("mouse") << false;
    QTest::newRow("finger") << true;
}

void TestAffichage::touchHoldOnTheForwardArrowSteps()
{
    QFETCH(bool, toucher);
    // Static, so that the rows share a single registered touch device instead of adding one each
    // time.
    static QPointingDevice *écranTactile = QTest::createTouchDevice();
    Fenêtre f{QTime(14, 35, 0)};
    MémoireRH &w = *f.w;
    w.appliquerÉchelle(1.5);
    w.ArrêtHorloge();
    // With the timer off, the only ticks are those the test makes by calling Timer4_Timer, so the
    // number of steps does not depend on how fast the machine runs.
    w.Timer4.setEnabled(false);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWidget *flèche = w.Command2;
    // The touch is sent to the window, which must find the arrow under the point, hence window
    // coordinates; the mouse row presses the arrow directly.
    const QPoint centre = flèche->mapTo(&w, flèche->rect().center());
    if (toucher)
        QTest::touchEvent(&w, écranTactile).press(0, centre, &w);
    else
        QTest::mousePress(flèche, Qt::LeftButton);
    QCOMPARE(w.moteurAiguilles.appuiAvance, 1);
    for (int tick = 0; tick < 10; ++tick)
        w.Timer4_Timer();
    if (toucher)
        QTest::touchEvent(&w, écranTactile).release(0, centre, &w);
    else
        QTest::mouseRelease(flèche, Qt::LeftButton);
    QCOMPARE(w.moteurAiguilles.appuiAvance, 0);
    const int pas = w.moteurAiguilles.minutesTotales;
    QVERIFY(pas > 5);
    // One more tick after the release: the hands must stay put, which shows that it was the hold
    // that made them move.
    w.Timer4_Timer();
    QCOMPARE(w.moteurAiguilles.minutesTotales, pas);
}

void TestAffichage::clicksOnLabelsAtEveryScale()
{
    Fenêtre f;
    MémoireRH &w = *f.w;
    w.appliquerÉchelle(2.0);
    w.matinh_Click();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The far corner of the Go label, which lies outside it at 100 %.
    const QPoint coin(w.départ->width() - 3, w.départ->height() - 3);
    // At 200 % the label is 234 x 70, so the corner is (231, 67), beyond the 117 x 35 it covers at
    // 100 %. This guards the test itself: a corner inside the old size would prove nothing about
    // scaled clicks.
    QVERIFY(coin.x() > 1755 / 15 && coin.y() > 525 / 15);
    QTest::mouseClick(w.départ, Qt::LeftButton, {}, coin);
    QCOMPARE(w.compteurDépart, 1);
}

// Each screen and scale factor is a process of its own, this program started again: Qt reads both once.
constexpr char modePremièreGéométrie[] = "--premiere-geometrie";

void TestAffichage::firstGeometryInsideTheScreen_data()
{
    QTest::addColumn<QSize>("écran");
    QTest::addColumn<QByteArray>("facteur");
    QTest::addColumn<QByteArray>("retenu");
    // Three screens, three factors and two settings make 18 rows, each of which starts a process.
    // An empty retenu means that no settings file is written at all.
    for (const QSize écran : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)})
        for (const char *facteur : {"1", "1.5", "2"})
            for (const char *retenu : {"", "[affichage]\nzoom=300\n"})
                QTest::addRow("%dx%d at %s, %s", écran.width(), écran.height(), facteur,
                              *retenu ? "300 % remembered" : "nothing remembered")
                    << écran << QByteArray(facteur) << QByteArray(retenu);
}

void TestAffichage::firstGeometryInsideTheScreen()
{
    QFETCH(QSize, écran);
    QFETCH(QByteArray, facteur);
    QFETCH(QByteArray, retenu);
    QTemporaryDir dossier;
    const QString description = dossier.filePath("ecran.json"), réglages = dossier.filePath("affichage.conf");
    écrire(description, QString(R"({"screens": [{"name": "essai", "x": 0, "y": 0, "width": %1, "height": %2,
                                     "logicalDpi": 96, "dpr": 1}]})")
                            .arg(écran.width())
                            .arg(écran.height())
                            .toUtf8());
    if (!retenu.isEmpty())
        écrire(réglages, retenu);
    QProcess essai;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set in the child's environment only, replacing the screen description this process was
    // started with; the parent's own screen does not change.
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + description);
    env.insert("QT_SCALE_FACTOR", QString::fromLatin1(facteur));
    essai.setProcessEnvironment(env);
    // The mode and the settings path make argc 3 in the child, which is the form main looks for.
    essai.start(QCoreApplication::applicationFilePath(), {modePremièreGéométrie, réglages});
    QVERIFY(essai.waitForFinished(60000));
    const QString sortie = QString::fromUtf8(essai.readAllStandardOutput()).trimmed();
    // Checked before the numbers are read: a child that crashed or never showed its window prints
    // no usable line, and its error output then explains why.
    QVERIFY2(essai.exitCode() == 0, qPrintable(sortie + essai.readAllStandardError()));
    // zoom, the window's frame, the screen's free area, in the screen's own pixels
    const QStringList n = sortie.split(' ');
    QCOMPARE(n.size(), 9);
    const int zoom = n[0].toInt();
    const QRect fenêtre(n[1].toInt(), n[2].toInt(), n[3].toInt(), n[4].toInt());
    const QRect disponible(n[5].toInt(), n[6].toInt(), n[7].toInt(), n[8].toInt());
    const QString vu = QString("zoom %1, window %2,%3 %4x%5 in %6x%7")
                           .arg(zoom).arg(fenêtre.x()).arg(fenêtre.y()).arg(fenêtre.width()).arg(fenêtre.height())
                           .arg(disponible.width()).arg(disponible.height());
    // The child measures in logical pixels, so the screen shrinks by the factor: 1366 x 768 at 1.5
    // is 911 x 512 once rounded. This also proves that both settings reached the child.
    QCOMPARE(disponible.size(), écran / facteur.toDouble());
    QVERIFY2(disponible.contains(fenêtre), qPrintable(vu));
    QVERIFY2(zoom <= (retenu.isEmpty() ? 100 : 300), qPrintable(vu));
    // The largest that fits: below 100 % only where 100 % does not, and then the screen filled but for a percent.
    const bool centTient = 619 <= disponible.width() && fenêtre.height() * 100 / zoom <= disponible.height();
    if (centTient)
        QVERIFY2(zoom >= 100, qPrintable(vu));
    else
        QVERIFY2(fenêtre.width() * 101 / zoom > disponible.width() || fenêtre.height() * 101 / zoom > disponible.height(),
                 qPrintable(vu));
}

// The window as a child finds it on opening, in the given settings file; printed for the test above.
int premièreGéométrie(const QString &réglages)
{
    FenêtreRéglée f(réglages);
    MémoireRH &w = *f.w;
    w.show();
    // The non-zero result becomes the child's exit code, on which the parent test fails.
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    // The frame is measured, title bar and borders included, as those too must stay on the screen.
    const QRect r = w.frameGeometry(), d = w.screen()->availableGeometry();
    // The order is a contract with firstGeometryInsideTheScreen, which splits on single spaces and
    // reads by position: zoom, four numbers for the window, four for the free area.
    std::printf("%d %d %d %d %d %d %d %d %d\n", w.zoom, r.x(), r.y(), r.width(), r.height(), d.x(), d.y(), d.width(),
                d.height());
    return 0;
}

int main(int argc, char *argv[])
{
    // Tested before the default screen is set up below, so that the child keeps the platform its
    // parent chose for it.
    if (argc == 3 && qstrcmp(argv[1], modePremièreGéométrie) == 0) {
        QApplication application(argc, argv);
        // The same style in both modes keeps measures such as the menu bar's height from depending
        // on the desktop.
        QApplication::setStyle("Fusion");
        return premièreGéométrie(QString::fromLocal8Bit(argv[2]));
    }
    // Lives until main returns: the file is deleted on destruction, and Qt reads it while the
    // application is being built.
    QTemporaryFile description;
    if (description.open()) {
        description.write(R"({"screens": [{"name": "portable", "x": 0, "y": 0, "width": 1366, "height": 768,
                              "logicalDpi": 96, "dpr": 1}]})");
        description.close();
        // Must come before the QApplication, which picks its platform as it is constructed. The
        // sizes expected throughout these tests rest on this 1366 x 768 screen.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + description.fileName().toLocal8Bit());
    }
    QApplication application(argc, argv);
    QApplication::setStyle("Fusion");
    TestAffichage test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_affichage.moc"

void TestAffichage::backgroundPaintsEveryPixel_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QPoint>("horsImage");
    QTest::addColumn<bool>("imageVue");
    // With no picture to draw, the background's colour must cover the place where the picture
    // would be as well, hence false for imageVue.
    QTest::newRow("picture missing") << "absente.svg" << QPoint(300, 200) << false;
    // Wider and taller than the picture, as a scene rounded up at some zoom may be.
    QTest::newRow("beyond the picture") << "fond.svg" << QPoint(650, 570) << true;
}

// Nothing is filled beneath the background: a pixel it leaves would show whatever was there before.
void TestAffichage::backgroundPaintsEveryPixel()
{
    QFETCH(QString, image);
    QFETCH(QPoint, horsImage);
    QFETCH(bool, imageVue);
    // Earlier tests may leave another scale behind, and the pixel positions below hold only at 100
    // %.
    setÉchelleScène(1.0);
    // The parent is declared first so that the background is destroyed before it; in the other
    // order the parent would try to delete a child that lives on the stack.
    QWidget parent;
    Fond fond(&parent, QStringLiteral(CADRELIA_SOURCE_DATA) + image);
    // Larger than the 619 x 551 scene, so that a strip on the right and one at the bottom have no
    // picture under them.
    fond.setGeometry(0, 0, 700, 600);
    const QImage rendu = fond.grab().toImage();
    QCOMPARE(rendu.pixelColor(horsImage), couleurFond);
    QCOMPARE(rendu.pixelColor(699, 599), couleurFond);
    // The picture's own pixels, opaque, where it is.
    QCOMPARE(rendu.pixelColor(310, 20) != couleurFond, imageVue);
    QCOMPARE(rendu.pixelColor(310, 20).alpha(), 255);
}

// A hand's move repaints its old place and its new one: both are the picture, as a whole repaint draws it.
void TestAffichage::backgroundPaintsEachRectangleOfARepaint()
{
    setÉchelleScène(1.0);
    QWidget parent;
    Fond fond(&parent, QStringLiteral(CADRELIA_SOURCE_DATA) + "fond.svg");
    fond.setGeometry(0, 0, 620, 551);
    // The whole repaint is the reference against which the partial one is compared, pixel for
    // pixel.
    const QImage entier = fond.grab().toImage();
    QImage morceaux(entier.size(), QImage::Format_RGB32);
    // Black marks the pixels that were never painted, which the last check relies on.
    morceaux.fill(Qt::black);
    // An upright and a lying rectangle that do not touch: their bounding box runs from (100, 100)
    // to (339, 309), and (200, 200) is inside it but in neither of them. Painting the whole box
    // would therefore show.
    const QRect avant(100, 100, 30, 190), après(150, 280, 190, 30);
    const QRegion région = QRegion(avant).united(après);
    // Drawn where it is: render puts the region's bounding box at the offset given.
    fond.render(&morceaux, région.boundingRect().topLeft(), région);
    // Opposite corners and the centre of each rectangle: a picture drawn shifted, or for one
    // rectangle only, would differ from the reference at one of them.
    for (const QRect &r : {avant, après})
        for (const QPoint &p : {r.topLeft(), r.center(), r.bottomRight()})
            QCOMPARE(morceaux.pixelColor(p), entier.pixelColor(p));
    // Between them, nothing.
    QCOMPARE(morceaux.pixelColor(200, 200), QColor(Qt::black));
}
