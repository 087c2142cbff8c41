// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A child's sets side by side, each as shares of its own questions: a bar for the right answers and a
// mark per kind of mistake, each kind at its own place in the set's column so that equal shares never hide
// one another. Under each set its date and its exercise's short name, a letter, which a legend under the chart
// names in full: what tells two exercises apart is the end of their names. Drawn on the screen and on the
// printed page.

#include "results/bilan.h"

#include <QWidget>

class Graphique {
public:
    void setEnsembles(std::vector<BilanEnsemble> ensembles);
    const std::vector<BilanEnsemble> &ensembles() const { return tous; }

    // "02/03 · B", under the set's column.
    QString étiquette(const BilanEnsemble &e) const;
    // "A : Heures entières, de 0h à 12h", one per exercise, in the order of their letters.
    QStringList légendeExercices() const;
    // The legend's entries packed into lines no wider than that.
    QStringList lignesLégende(double largeur, const QFontMetricsF &fm) const;
    // The width the series' legend needs on one line.
    double largeurLégende(const QFontMetricsF &fm) const;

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
    QStringList exercices; // by first appearance: the first is A
};

class GraphiqueErreurs : public QWidget {
public:
    explicit GraphiqueErreurs(QWidget *parent = nullptr);
    void setEnsembles(std::vector<BilanEnsemble> ensembles);
    const Graphique &graphique() const { return g; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Graphique g;
};
