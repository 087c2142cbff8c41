// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's chart of a child's sets.

#include "reports/graphique.h"

#include <QApplication>
#include <QtTest>

namespace {

BilanEnsemble bilan(int questions, int justes, int minutesFausses, QDateTime début = {})
{
    BilanEnsemble b;
    b.élève = QString::fromUtf8("Léa");
    b.ensemble = QString::fromUtf8("Heures et minutes, simples, de 0h à 12h");
    b.début = début.isValid() ? début : QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    b.questions = questions;
    b.justes = justes;
    b.erreurs[1] = minutesFausses;
    return b;
}

} // namespace

class TestRapport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chartPlotsSharesOfEachSet();
    void equalSharesStandApart();
    void manySetsShowTheLatestReadably();
};

// A 24-question set with four minutes wrong, then a 3-question set given up with two: the second is
// the worse one, though it counts fewer mistakes.
void TestRapport::chartPlotsSharesOfEachSet()
{
    Graphique g;
    g.setEnsembles({bilan(24, 18, 4), bilan(3, 1, 2)});
    const QFontMetricsF fm(QApplication::font());
    const QRectF z = g.zone(QRectF(0, 0, 600, 300), fm);
    QVERIFY(z.height() > 50);
    QCOMPARE(g.montrés(z, fm), 2u);
    auto hauteur = [&](std::size_t rang, std::size_t série) { return (z.bottom() - g.point(z, 2, rang, série).y()) / z.height(); };
    QCOMPARE(hauteur(0, 0), 0.75);
    QCOMPARE(hauteur(1, 0), 1 / 3.0);
    QCOMPARE(hauteur(0, 2), 4 / 24.0);
    QCOMPARE(hauteur(1, 2), 2 / 3.0);
    // No mistake of a kind stands on the axis.
    QCOMPARE(hauteur(0, 1), 0.0);
    // Each set in its own column, in order.
    QVERIFY(g.point(z, 2, 0, 0).x() < z.center().x());
    QVERIFY(g.point(z, 2, 1, 0).x() > z.center().x());
}

void TestRapport::equalSharesStandApart()
{
    BilanEnsemble b = bilan(24, 12, 6);
    b.erreurs = {6, 6, 6, 6};
    Graphique g;
    g.setEnsembles({b});
    const QRectF z(40, 20, 400, 200);
    QList<qreal> xs;
    for (std::size_t s = 1; s < Graphique::séries; ++s) {
        const QPointF p = g.point(z, 1, 0, s);
        QCOMPARE(p.y(), z.bottom() - z.height() * 0.25);
        QVERIFY2(!xs.contains(p.x()), "two kinds of mistakes drawn at one place");
        xs << p.x();
    }
}

void TestRapport::manySetsShowTheLatestReadably()
{
    std::vector<BilanEnsemble> b;
    const QDateTime premier(QDate(2026, 1, 5), QTime(9, 0));
    for (int i = 0; i < 200; ++i)
        b.push_back(bilan(24, i % 25, 0, premier.addDays(i)));
    Graphique g;
    g.setEnsembles(b);
    const QFontMetricsF fm(QApplication::font());
    const QRectF z = g.zone(QRectF(0, 0, 600, 300), fm);
    const std::size_t n = g.montrés(z, fm);
    QVERIFY(n > 5 && n < 200);
    // A column is at least a line of the labels wide, and the last set drawn is the latest.
    QVERIFY(z.width() / double(n) >= fm.height());
    QCOMPARE((z.bottom() - g.point(z, n, n - 1, 0).y()) / z.height(), (199 % 25) / 24.0);
}

QTEST_MAIN(TestRapport)
#include "test_rapport.moc"
