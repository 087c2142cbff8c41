// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A child's sets side by side, each as shares of its own questions: a bar for the right answers and a
// mark per kind of mistake, each kind at its own place in the set's column so that equal shares never hide
// one another. Dates and names of the sets along the bottom. Drawn on the screen and on the printed page.

#include "results/bilan.h"

#include <QWidget>

class Graphique {
public:
    void setEnsembles(std::vector<BilanEnsemble> ensembles);
    const std::vector<BilanEnsemble> &ensembles() const { return tous; }

    // The rectangle of the bars within a drawing of that size, once the axes, their titles and the
    // legend have their room.
    QRectF zone(const QRectF &cadre, const QFontMetricsF &fm) const;
    // How many of the latest sets fit with their labels readable; the older ones are left out.
    std::size_t montrés(const QRectF &zone, const QFontMetricsF &fm) const;
    // Where a set's share is drawn: série 0 is the right answers (the top of the bar), then the kinds of
    // mistakes in the order of genresErreur. rang counts the sets shown, oldest first.
    QPointF point(const QRectF &zone, std::size_t nombre, std::size_t rang, std::size_t série) const;

    void dessiner(QPainter &p, const QRectF &cadre) const;

    static QColor couleur(std::size_t série);
    static QString nomSérie(std::size_t série);
    static constexpr std::size_t séries = genresErreur.size() + 1;

private:
    double valeur(const BilanEnsemble &e, std::size_t série) const;
    double demiBarre(const QRectF &zone, std::size_t nombre) const;
    void marque(QPainter &p, std::size_t série, const QPointF &centre, double taille) const;

    std::vector<BilanEnsemble> tous;
};

class GraphiqueErreurs : public QWidget {
public:
    explicit GraphiqueErreurs(QWidget *parent = nullptr);
    void setEnsembles(std::vector<BilanEnsemble> ensembles);
    const Graphique &graphique() const { return g; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Graphique g;
};
