// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/graphique.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Room at the bottom for the rotated labels, as a share of the height; a label is cut to fit.
constexpr double partÉtiquettes = 0.32;

// The date stays whole; the set's name is cut to what is left of the room.
QString étiquette(const BilanEnsemble &e, const QFontMetricsF &fm, double place)
{
    const QString date = QLocale(QLocale::French).toString(e.début, QStringLiteral("dd/MM")) + QString::fromUtf8(" · ");
    // The name is shortened in its middle, so its beginning and its end both stay readable.
    return date + fm.elidedText(e.ensemble, Qt::ElideMiddle, place - fm.horizontalAdvance(date));
}

} // namespace

// The last set given is taken as the latest: montrés and point count back from the end, so the
// vector must come oldest first.
void Graphique::setEnsembles(std::vector<BilanEnsemble> ensembles) { tous = std::move(ensembles); }

QColor Graphique::couleur(std::size_t série)
{
    static const QColor couleurs[] = {QColor(0x9C, 0xCB, 0x86), QColor(0xC0, 0x30, 0x30), QColor(0x20, 0x60, 0xC0),
                                      QColor(0xE0, 0x90, 0x00), QColor(0x70, 0x30, 0xA0)};
    // The index wraps round, so a série beyond the table takes an earlier colour again instead of
    // reading past its end.
    return couleurs[série % std::size(couleurs)];
}

QString Graphique::nomSérie(std::size_t série)
{
    // série is shifted by one against genresErreur, since 0 is taken by the right answers: série 2
    // is genresErreur[1]. valeur makes the same shift, so a legend name and its marks agree.
    return série == 0 ? QStringLiteral("Justes") : nomGenre(genresErreur[série - 1]);
}

double Graphique::valeur(const BilanEnsemble &e, std::size_t série) const
{
    return série == 0 ? e.partJustes() : e.part(série - 1);
}

double Graphique::demiBarre(const QRectF &z, std::size_t nombre) const
{
    // Never wider than a fifth of the height: two sets are not two walls.
    return std::min(z.width() / double(nombre) * 0.35, z.height() * 0.1);
}

QRectF Graphique::zone(const QRectF &cadre, const QFontMetricsF &fm) const
{
    const double ligne = fm.height();
    // From the left edge: a line and a half for the rotated title, the widest figure of the scale,
    // then a half line before the axis.
    const double gauche = ligne * 1.5 + fm.horizontalAdvance(QStringLiteral("100 %")) + ligne * 0.5;
    // The legend, then a half line, at the top; the labels and the axis's title at the bottom.
    return cadre.adjusted(gauche, ligne * 2, -ligne, -(cadre.height() * partÉtiquettes + ligne * 1.5));
}

std::size_t Graphique::montrés(const QRectF &z, const QFontMetricsF &fm) const
{
    // A column needs 1.4 times the font's height, because its label is rotated and takes its
    // height across. With a font 20 high and a zone 560 wide, 560 / 28 gives 20 sets. There is
    // room for one set at least, so the result is 0 only when there are no sets.
    const auto place = std::size_t(std::max(1.0, z.width() / (fm.height() * 1.4)));
    return std::min(place, tous.size());
}

QPointF Graphique::point(const QRectF &z, std::size_t nombre, std::size_t rang, std::size_t série) const
{
    // Counted from the end so that the latest sets are kept: of 12 sets with nombre 5, rang 0 is
    // index 7 and rang 4 is index 11. nombre must not exceed the number of sets.
    const BilanEnsemble &e = tous[tous.size() - nombre + rang];
    const double colonne = z.width() / double(nombre);
    const double milieu = z.left() + colonne * (double(rang) + 0.5);
    // The marks stand side by side across the bar.
    const double x = série == 0 ? 0 : demiBarre(z, nombre) * (-0.75 + 1.5 * double(série - 1) / double(séries - 2));
    // y grows downwards, so the share is taken off the bottom: 0.8 in a zone 200 high lies 160
    // above the axis.
    return {milieu + x, z.bottom() - z.height() * valeur(e, série)};
}

void Graphique::marque(QPainter &p, std::size_t série, const QPointF &c, double t) const
{
    // The outline is a darker shade of the fill, so that a mark still stands out where it lies
    // over the bar.
    p.setPen(QPen(couleur(série).darker(130), t / 5));
    p.setBrush(couleur(série));
    switch (série) {
    case 1: p.drawEllipse(c, t / 2, t / 2); break;
    case 2: p.drawRect(QRectF(c.x() - t / 2, c.y() - t / 2, t, t)); break;
    case 3: p.drawPolygon(QPolygonF{{c.x(), c.y() - t * 0.6}, {c.x() + t * 0.55, c.y() + t * 0.4},
                                     {c.x() - t * 0.55, c.y() + t * 0.4}});
        break;
    default: p.drawPolygon(QPolygonF{{c.x(), c.y() - t * 0.6}, {c.x() + t * 0.6, c.y()}, {c.x(), c.y() + t * 0.6},
                                      {c.x() - t * 0.6, c.y()}});
        break;
    }
}

void Graphique::dessiner(QPainter &p, const QRectF &cadre) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(cadre, Qt::white);
    const QFontMetricsF fm(p.font());
    const double ligne = fm.height();
    const QRectF z = zone(cadre, fm);
    const QColor encre(0x20, 0x20, 0x20), grille(0xD8, 0xD8, 0xD8);

    // The legend: each series with its mark, on one line.
    double x = z.left();
    for (std::size_t s = 0; s < séries; ++s) {
        // The same font height sets every distance, which lets the drawing keep its proportions on
        // a screen and at a printer's resolution.
        const QPointF centre(x + ligne * 0.4, cadre.top() + ligne * 0.8);
        if (s == 0)
            p.fillRect(QRectF(centre.x() - ligne * 0.3, centre.y() - ligne * 0.4, ligne * 0.6, ligne * 0.8), couleur(0));
        else
            marque(p, s, centre, ligne * 0.6);
        p.setPen(encre);
        const QString nom = nomSérie(s);
        // drawText places the baseline; half the ascent less half the descent below the centre
        // puts the letters level with the mark.
        p.drawText(QPointF(x + ligne, centre.y() + fm.ascent() / 2 - fm.descent() / 2), nom);
        x += ligne * 1.8 + fm.horizontalAdvance(nom);
    }

    // The axis of the shares, from 0 to 100 %, with its title across.
    for (int dixième : {0, 25, 50, 75, 100}) {
        // dixième holds a percentage: 25 puts the line a quarter of the way up.
        const double y = z.bottom() - z.height() * dixième / 100.0;
        // A pen of width 0 is one device pixel wide at any scale.
        p.setPen(QPen(dixième == 0 ? encre : grille, 0));
        p.drawLine(QPointF(z.left(), y), QPointF(z.right(), y));
        p.setPen(encre);
        p.drawText(QRectF(cadre.left(), y - ligne / 2, z.left() - cadre.left() - ligne * 0.3, ligne),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 %").arg(dixième));
    }
    // The loop leaves the pen on the ink colour, which this line and the texts after it use.
    p.drawLine(z.bottomLeft(), z.topLeft());
    p.save();
    p.translate(cadre.left() + ligne * 0.1, z.center().y());
    p.rotate(-90);
    // After the rotation x runs up the page from the middle of the axis. The rectangle is twice
    // the axis's height, so a title longer than a low chart is still drawn whole.
    p.drawText(QRectF(-z.height(), 0, z.height() * 2, ligne), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Part des questions"));
    p.restore();

    const std::size_t n = montrés(z, fm);
    QString titreBas = QStringLiteral("Exercices, du plus ancien au plus récent");
    if (n < tous.size())
        titreBas += QString::fromUtf8(" (les %1 derniers sur %2)").arg(n).arg(tous.size());
    p.drawText(QRectF(z.left(), cadre.bottom() - ligne * 1.2, z.width(), ligne), Qt::AlignCenter, titreBas);
    if (n == 0) {
        p.drawText(z, Qt::AlignCenter, QString::fromUtf8("Aucun exercice sur cette période."));
        // Leaving early must still undo the save made at the start; the legend and the empty axes
        // stay on the drawing.
        p.restore();
        return;
    }

    const double colonne = z.width() / double(n);
    const double taille = std::clamp(colonne * 0.22, 3.0, ligne * 0.6);
    // What zone reserved under the bars, less a gap of 0.3 line. For a frame 500 high and a line
    // of 20, the bars end at 310 and 500 - 30 - 310 - 6 leaves 154.
    const double hauteurÉtiquette = cadre.bottom() - ligne * 1.5 - z.bottom() - ligne * 0.3;
    for (std::size_t r = 0; r < n; ++r) {
        const BilanEnsemble &e = tous[tous.size() - n + r];
        const QPointF haut = point(z, n, r, 0);
        const double demi = demiBarre(z, n);
        // The bar comes before the marks so that they lie on top of it.
        p.fillRect(QRectF(QPointF(haut.x() - demi, haut.y()), QPointF(haut.x() + demi, z.bottom())), couleur(0));
        for (std::size_t s = 1; s < séries; ++s)
            if (valeur(e, s) > 0)
                marque(p, s, point(z, n, r, s), taille);
        // The label reads upwards, under its column.
        p.save();
        p.setPen(encre);
        // The origin is at the foot of the label's room, since the rotated text runs upwards from
        // there: the dates all start at the same height. The sideways shift centres the letters on
        // the column.
        p.translate(haut.x() + fm.ascent() / 2 - fm.descent() / 2, z.bottom() + ligne * 0.3 + hauteurÉtiquette);
        p.rotate(-90);
        p.drawText(QPointF(0, 0), étiquette(e, fm, hauteurÉtiquette));
        p.restore();
    }
    p.restore();
}

GraphiqueErreurs::GraphiqueErreurs(QWidget *parent) : QWidget(parent)
{
    setMinimumHeight(fontMetrics().height() * 14);
    setAccessibleName(QString::fromUtf8("Parts des réponses au fil des exercices"));
}

void GraphiqueErreurs::setEnsembles(std::vector<BilanEnsemble> ensembles)
{
    g.setEnsembles(std::move(ensembles));
    update();
}

QSize GraphiqueErreurs::sizeHint() const { return {fontMetrics().height() * 40, fontMetrics().height() * 18}; }

void GraphiqueErreurs::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    g.dessiner(p, rect());
}
