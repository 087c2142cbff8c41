// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/graphique.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// lignesLégende measures this gap as part of the line, so widening it makes the legend break into
// lines sooner.
const QString entreEntrées = QStringLiteral("     ");

// A, B, … Z, then AA, AB…
QString lettre(qsizetype rang)
{
    // The letters work like a count with no zero digit, hence the n - 1 at each step. Rank 25
    // gives Z and stops; rank 26 gives n = 27, an A, then n = 1, another A: "AA". Rank 27 gives
    // "AB". A rank of -1 never enters the loop and gives an empty string.
    QString l;
    for (qsizetype n = rang + 1; n > 0; n = (n - 1) / 26)
        l.prepend(QChar('A' + char((n - 1) % 26)));
    return l;
}

} // namespace

// The sets must come oldest first: montrés and point count the latest ones from the end. Letters
// are given over the whole list, so a set keeps its letter however many columns fit, and the
// legend can name an exercise whose sets are left out of the drawing.
void Graphique::setEnsembles(std::vector<BilanEnsemble> ensembles)
{
    tous = std::move(ensembles);
    exercices.clear();
    for (const BilanEnsemble &e : tous)
        if (!exercices.contains(e.ensemble))
            exercices << e.ensemble;
}

QString Graphique::étiquette(const BilanEnsemble &e) const
{
    return QLocale(QLocale::French).toString(e.début, QStringLiteral("dd/MM")) + QString::fromUtf8(" · ")
           + lettre(exercices.indexOf(e.ensemble));
}

QStringList Graphique::légendeExercices() const
{
    QStringList l;
    for (qsizetype i = 0; i < exercices.size(); ++i)
        l << QStringLiteral("%1 : %2").arg(lettre(i), exercices[i]);
    return l;
}

// Fills each line greedily, in the order of the letters. An entry goes on the current line if the
// joined text still fits; otherwise it starts a new one, cut with an ellipsis when it is wider
// than a whole line by itself.
QStringList Graphique::lignesLégende(double largeur, const QFontMetricsF &fm) const
{
    QStringList lignes;
    for (const QString &entrée : légendeExercices()) {
        const QString suite = lignes.isEmpty() ? QString() : lignes.back() + entreEntrées + entrée;
        if (!lignes.isEmpty() && fm.horizontalAdvance(suite) <= largeur)
            lignes.back() = suite;
        else
            lignes << fm.elidedText(entrée, Qt::ElideRight, largeur);
    }
    return lignes;
}

// Adds up the same steps as the legend loop of dessiner, 1.8 line heights and the name for each
// series. The two must change together, or the widget's minimum width no longer holds the legend.
double Graphique::largeurLégende(const QFontMetricsF &fm) const
{
    double x = 0;
    for (std::size_t s = 0; s < séries; ++s)
        x += fm.height() * 1.8 + fm.horizontalAdvance(nomSérie(s));
    return x;
}

QColor Graphique::couleur(std::size_t série)
{
    static const QColor couleurs[] = {QColor(0x9C, 0xCB, 0x86), QColor(0xC0, 0x30, 0x30), QColor(0x20, 0x60, 0xC0),
                                      QColor(0xE0, 0x90, 0x00), QColor(0x70, 0x30, 0xA0)};
    return couleurs[série % std::size(couleurs)];
}

// Series 0 is the right answers, so a kind of mistake sits one place lower in genresErreur than
// its series number. valeur makes the same shift; série must stay below séries.
QString Graphique::nomSérie(std::size_t série)
{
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

// Room is counted in line heights, so the layout follows the font. The labels are drawn upright,
// which is why their width is taken from the height. The width passed to lignesLégende is exactly
// that of the rectangle returned, so dessiner, which packs the legend again with it, gets the
// number of lines reserved here.
QRectF Graphique::zone(const QRectF &cadre, const QFontMetricsF &fm) const
{
    const double ligne = fm.height();
    const double gauche = ligne * 1.5 + fm.horizontalAdvance(QStringLiteral("100 %")) + ligne * 0.5;
    const double étiquettes = fm.horizontalAdvance(QString::fromUtf8("00/00 · WW")) + ligne * 0.3;
    const double légende = double(lignesLégende(cadre.width() - gauche - ligne, fm).size()) * ligne;
    // The series' legend, then a half line, at the top; the labels, the axis's title and the exercises'
    // legend at the bottom.
    return cadre.adjusted(gauche, ligne * 2, -ligne, -(étiquettes + ligne * 1.5 + légende));
}

std::size_t Graphique::montrés(const QRectF &z, const QFontMetricsF &fm) const
{
    // An upright label takes about one line height across, and 1.4 leaves a gap: with lines of 10
    // and a width of 140, 10 sets fit. The floor of 1 keeps a very narrow or negative width from
    // becoming a wrong unsigned number; with no sets the result is still 0.
    const auto place = std::size_t(std::max(1.0, z.width() / (fm.height() * 1.4)));
    return std::min(place, tous.size());
}

QPointF Graphique::point(const QRectF &z, std::size_t nombre, std::size_t rang, std::size_t série) const
{
    // Only the last nombre sets are shown: with 25 sets and nombre 10, rang 0 is tous[15]. nombre
    // must not exceed the number of sets, and rang must be below nombre.
    const BilanEnsemble &e = tous[tous.size() - nombre + rang];
    const double colonne = z.width() / double(nombre);
    const double milieu = z.left() + colonne * (double(rang) + 0.5);
    // The marks stand side by side across the bar.
    const double x = série == 0 ? 0 : demiBarre(z, nombre) * (-0.75 + 1.5 * double(série - 1) / double(séries - 2));
    // y grows downwards, so the share is taken off the bottom: 0 lies on the axis and 1 at the top
    // of the zone. Across, the first kind stands at -0.75 of the half bar and the last at +0.75.
    return {milieu + x, z.bottom() - z.height() * valeur(e, série)};
}

// The shape changes with the series as well as the colour: circle, square, triangle, then a
// diamond for those after. The painter keeps this pen and brush, so the caller sets its own pen
// again before drawing text.
void Graphique::marque(QPainter &p, std::size_t série, const QPointF &c, double t) const
{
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

// Everything is placed from zone, measured with the font the painter already has, so the caller
// chooses the font first. The painter's state is saved here and must be restored on both ways out.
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
        const QPointF centre(x + ligne * 0.4, cadre.top() + ligne * 0.8);
        if (s == 0)
            p.fillRect(QRectF(centre.x() - ligne * 0.3, centre.y() - ligne * 0.4, ligne * 0.6, ligne * 0.8), couleur(0));
        else
            marque(p, s, centre, ligne * 0.6);
        p.setPen(encre);
        const QString nom = nomSérie(s);
        // The point given is the text's baseline; half the ascent less half the descent below the
        // centre puts the name level with its mark.
        p.drawText(QPointF(x + ligne, centre.y() + fm.ascent() / 2 - fm.descent() / 2), nom);
        x += ligne * 1.8 + fm.horizontalAdvance(nom);
    }

    // The axis of the shares, from 0 to 100 %, with its title across.
    for (int dixième : {0, 25, 50, 75, 100}) {
        // dixième is a percentage: 25 puts its line a quarter of the height above the bottom.
        const double y = z.bottom() - z.height() * dixième / 100.0;
        // A pen of width 0 is one pixel wide at whatever scale, on the screen as on the page.
        p.setPen(QPen(dixième == 0 ? encre : grille, 0));
        p.drawLine(QPointF(z.left(), y), QPointF(z.right(), y));
        p.setPen(encre);
        p.drawText(QRectF(cadre.left(), y - ligne / 2, z.left() - cadre.left() - ligne * 0.3, ligne),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 %").arg(dixième));
    }
    p.drawLine(z.bottomLeft(), z.topLeft());
    p.save();
    p.translate(cadre.left() + ligne * 0.1, z.center().y());
    p.rotate(-90);
    // After the quarter turn, x runs up the page from the middle of the axis. The rectangle
    // reaches one zone height each way, so the title is centred on the axis and may be longer than
    // it.
    p.drawText(QRectF(-z.height(), 0, z.height() * 2, ligne), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Part des questions"));
    p.restore();

    const std::size_t n = montrés(z, fm);
    QString titreBas = QStringLiteral("Exercices, du plus ancien au plus récent");
    if (n < tous.size())
        titreBas += QString::fromUtf8(" (les %1 derniers sur %2)").arg(n).arg(tous.size());
    const QStringList légende = lignesLégende(z.width(), fm);
    // The exercises' legend fills the last lines of the frame, and the axis's title sits just
    // above it.
    const double basTitre = cadre.bottom() - ligne * double(légende.size());
    p.drawText(QRectF(z.left(), basTitre - ligne * 1.2, z.width(), ligne), Qt::AlignCenter, titreBas);
    for (qsizetype i = 0; i < légende.size(); ++i)
        p.drawText(QRectF(z.left(), basTitre + ligne * double(i), z.width(), ligne), Qt::AlignLeft | Qt::AlignVCenter,
                   légende[i]);
    // The axes and legend stay drawn around the message. Leaving here also keeps n from being 0 in
    // the divisions below.
    if (n == 0) {
        p.drawText(z, Qt::AlignCenter, QString::fromUtf8("Aucun exercice sur cette période."));
        p.restore();
        return;
    }

    const double colonne = z.width() / double(n);
    // The marks shrink with the columns but stay between 3 units and 0.6 of a line: a column of 40
    // with lines of 15 gives 8.8.
    const double taille = std::clamp(colonne * 0.22, 3.0, ligne * 0.6);
    for (std::size_t r = 0; r < n; ++r) {
        const BilanEnsemble &e = tous[tous.size() - n + r];
        const QPointF haut = point(z, n, r, 0);
        const double demi = demiBarre(z, n);
        // The bar comes first so that the marks lie over it.
        p.fillRect(QRectF(QPointF(haut.x() - demi, haut.y()), QPointF(haut.x() + demi, z.bottom())), couleur(0));
        for (std::size_t s = 1; s < séries; ++s)
            if (valeur(e, s) > 0)
                marque(p, s, point(z, n, r, s), taille);
        // The label reads upwards, under its column, from the axis down.
        const QString texte = étiquette(e);
        p.save();
        p.setPen(encre);
        // The text starts at its lower end and runs up, so its own length is added to the start.
        // Long or short, each label then ends 0.3 of a line under the axis, the gap zone allows
        // for.
        p.translate(haut.x() + fm.ascent() / 2 - fm.descent() / 2, z.bottom() + ligne * 0.3 + fm.horizontalAdvance(texte));
        p.rotate(-90);
        p.drawText(QPointF(0, 0), texte);
        p.restore();
    }
    p.restore();
}

GraphiqueErreurs::GraphiqueErreurs(QWidget *parent) : QWidget(parent)
{
    // Taken from the font at construction; minimumSizeHint hands back this same height.
    setMinimumHeight(fontMetrics().height() * 14);
    setAccessibleName(QString::fromUtf8("Parts des réponses au fil des exercices"));
}

void GraphiqueErreurs::setEnsembles(std::vector<BilanEnsemble> ensembles)
{
    g.setEnsembles(std::move(ensembles));
    update();
}

QSize GraphiqueErreurs::sizeHint() const { return {fontMetrics().height() * 40, fontMetrics().height() * 18}; }

// The series' legend whole, beside the axis's figures.
QSize GraphiqueErreurs::minimumSizeHint() const
{
    // Allows a little more than zone's left margin, plus its right one, and rounds up so that the
    // legend is not cut by a fraction of a pixel.
    const QFontMetricsF fm(font());
    const double gauche = fm.height() * 2.5 + fm.horizontalAdvance(QStringLiteral("100 %"));
    return {int(std::ceil(gauche + g.largeurLégende(fm) + fm.height())), minimumHeight()};
}

void GraphiqueErreurs::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    g.dessiner(p, rect());
}
