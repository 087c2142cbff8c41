// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SVG pictures rendered to images: here, or ahead on another thread so that a paint finds them ready.

#include "elements/devance.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>

class QSvgRenderer;

// The picture stretched to taille (device-independent pixels) at the screen's pixel ratio.
QImage rendreSvg(QSvgRenderer &rendu, QSize taille, qreal échelle);
// The picture laid on an opaque colour: a repaint of it is then a plain copy, not a blend.
QImage surCouleur(const QImage &image, QColor dessous);

// One picture of one element, rendered ahead: the window builds its other elements meanwhile, and the first
// frame has only to copy it. Elements showing the same file at the same size share one rendering.
class RenduAvancé {
public:
    // Starts rendering the SVG file on another thread, unless that very picture was the last one asked for;
    // laid on dessous when that is a colour.
    void lancer(const QString &cheminSvg, QSize taille, qreal échelle, QColor dessous = {});
    // The picture started for exactly these, rendered here if no thread has taken it yet, given once;
    // null when none was started for them or the file cannot be read.
    QImage prendre(const QString &cheminSvg, QSize taille, qreal échelle);

private:
    std::shared_ptr<Devancé<QImage>> travail;
    QString chemin;
    QSize taille;
    qreal échelle = 0;
    QColor dessous;
};
