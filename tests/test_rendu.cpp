// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures rendered ahead on the thread pool: the paint gets exactly what it would have rendered itself.

#include "support/doubles.h"
#include "elements/devance.h"
#include "elements/elements.h"
#include "elements/fond.h"
#include "elements/rendusvg.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

namespace {

// File names are appended to this directly, so the macro must expand to a string literal that
// already ends with a separator.
const QString données = QStringLiteral(CADRELIA_SOURCE_DATA);

// The reference picture: a renderer of its own, run in the calling thread, so nothing here passes
// through RenduAvancé.
QImage rendueIci(const QString &chemin, QSize taille, qreal échelle)
{
    QSvgRenderer rendu(chemin);
    return rendreSvg(rendu, taille, échelle);
}

// The element as grab() shows it: the picture over the window's ground.
QImage surLeFond(const QWidget &fenêtre, const QString &chemin, QSize taille)
{
    const qreal échelle = fenêtre.devicePixelRatioF();
    // taille is in logical pixels and the image in device pixels: 48 x 64 at a ratio of 2 needs 96
    // x 128. The ratio is set before painting so that the painter below works in logical units.
    QImage attendu(taille * échelle, QImage::Format_ARGB32_Premultiplied);
    attendu.setDevicePixelRatio(échelle);
    attendu.fill(fenêtre.palette().color(QPalette::Window));
    // The temporary painter ends with this statement, before the image it paints on is returned.
    QPainter(&attendu).drawImage(0, 0, rendueIci(chemin, taille, échelle));
    return attendu;
}

// QImage equality also looks at the pixel format, so the grab is brought to the format surLeFond
// uses.
QImage vu(QWidget &élément) { return élément.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

} // namespace

class TestRendu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aheadIsTheSamePicture_data();
    void aheadIsTheSamePicture();
    void onlyWhatWasAskedIsGiven_data();
    void onlyWhatWasAskedIsGiven();
    void imageFollowsItsSize();
    void windowLeavesNoWorkBehind();
};

void TestRendu::aheadIsTheSamePicture_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<qreal>("échelle");
    QTest::addColumn<QColor>("dessous");
    // A default QColor is invalid, which stands for "no ground" and picks the bare picture in the
    // last comparison of the test.
    const QColor transparent;
    QTest::newRow("background") << "fond.svg" << QSize(620, 551) << 1.0 << couleurFond;
    // Zoom changes the size and leaves the ratio at 1: 620 x 1.75 = 1085 and 551 x 1.75 = 964.25,
    // taken as 964.
    QTest::newRow("background at 175 %") << "fond.svg" << QSize(1085, 964) << 1.0 << couleurFond;
    QTest::newRow("Gus on a high-density screen") << "gus.svg" << QSize(48, 64) << 2.0 << transparent;
    QTest::newRow("flower") << "fleur.svg" << QSize(21, 21) << 1.0 << transparent;
}

void TestRendu::aheadIsTheSamePicture()
{
    QFETCH(QString, fichier);
    QFETCH(QSize, taille);
    QFETCH(qreal, échelle);
    QFETCH(QColor, dessous);
    RenduAvancé avancé;
    avancé.lancer(données + fichier, taille, échelle, dessous);
    // Asked for straight after lancer, without a wait, so prendre has to cope with work that may
    // still be running.
    const QImage pris = avancé.prendre(données + fichier, taille, échelle);
    QCOMPARE(pris.size(), taille * échelle);
    QCOMPARE(pris.devicePixelRatio(), échelle);
    const QImage ici = rendueIci(données + fichier, taille, échelle);
    // With a ground given, the picture rendered ahead is already laid over it, so the reference
    // must be laid over the same colour.
    QCOMPARE(pris, dessous.isValid() ? surCouleur(ici, dessous) : ici);
}

void TestRendu::onlyWhatWasAskedIsGiven_data()
{
    QTest::addColumn<QString>("demandé");
    QTest::addColumn<QSize>("tailleDemandée");
    QTest::addColumn<qreal>("échelleDemandée");
    QTest::addColumn<QString>("voulu");
    QTest::addColumn<QSize>("tailleVoulue");
    QTest::addColumn<qreal>("échelleVoulue");
    QTest::addColumn<bool>("donné");
    const QString gus = données + "gus.svg";
    QTest::newRow("the same") << gus << QSize(48, 64) << 1.0 << gus << QSize(48, 64) << 1.0 << true;
    QTest::newRow("zoomed since") << gus << QSize(48, 64) << 1.0 << gus << QSize(84, 112) << 1.0 << false;
    QTest::newRow("other screen") << gus << QSize(48, 64) << 1.0 << gus << QSize(48, 64) << 2.0 << false;
    QTest::newRow("other file") << gus << QSize(48, 64) << 1.0 << données + "chenille.svg" << QSize(48, 64) << 1.0
                                << false;
    // The request matches in file, size and ratio, yet the file is no SVG: a failed rendering must
    // come back as a null image, the same answer as for no match.
    QTest::newRow("unreadable file") << données + "Aide.rtf" << QSize(48, 64) << 1.0 << données + "Aide.rtf"
                                     << QSize(48, 64) << 1.0 << false;
}

void TestRendu::onlyWhatWasAskedIsGiven()
{
    QFETCH(QString, demandé);
    QFETCH(QSize, tailleDemandée);
    QFETCH(qreal, échelleDemandée);
    QFETCH(QString, voulu);
    QFETCH(QSize, tailleVoulue);
    QFETCH(qreal, échelleVoulue);
    QFETCH(bool, donné);
    RenduAvancé avancé;
    avancé.lancer(demandé, tailleDemandée, échelleDemandée);
    QCOMPARE(!avancé.prendre(voulu, tailleVoulue, échelleVoulue).isNull(), donné);
    // Given once: a later paint renders for itself.
    QVERIFY(avancé.prendre(voulu, tailleVoulue, échelleVoulue).isNull());
}

// Two elements share one file at one size, then one is zoomed: each shows its file at its own size.
void TestRendu::imageFollowsItsSize()
{
    QWidget fenêtre;
    Image a(&fenêtre), b(&fenêtre);
    a.placer(0, 0, 720, 960);
    b.placer(1000, 0, 720, 960);
    a.LoadPicture(données + "gus.svg");
    b.LoadPicture(données + "gus.svg");
    // Positions and sizes here count 15 units to a pixel: 720 / 15 = 48 and 960 / 15 = 64, then
    // 1260 / 15 = 84 and 1680 / 15 = 112. Only b changes, after both have loaded the file, so a
    // must keep the smaller picture.
    b.setWidth(1260);
    b.setHeight(1680);
    QCOMPARE(vu(a), surLeFond(fenêtre, données + "gus.svg", QSize(48, 64)));
    QCOMPARE(vu(b), surLeFond(fenêtre, données + "gus.svg", QSize(84, 112)));
}

// Work left running after its window would draw after the application that it draws with is gone.
void TestRendu::windowLeavesNoWorkBehind()
{
    auto f = std::make_unique<Fenêtre>();
    // An idle pool would make the final check pass whatever the destructor does, so the test is
    // skipped rather than counted as a success.
    if (filsDevancés().activeThreadCount() == 0)
        QSKIP("everything was done before the window went");
    // The count is read right after the destruction, with no wait, so the destructor itself must
    // see the work finished.
    f.reset();
    QCOMPARE(filsDevancés().activeThreadCount(), 0);
}

QTEST_MAIN(TestRendu)
#include "test_rendu.moc"
