// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/fond.h"

#include "elements/elements.h"

#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>

Fond::Fond(QWidget *parent, QString cheminImage) : QWidget(parent), chemin(std::move(cheminImage))
{
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, couleurFond);
    setPalette(p);
    préparer();
}

// The picture is a pixel wider than the window.
QSize Fond::taille() const { return (QSizeF(620, 551) * échelleScène()).toSize(); }

void Fond::préparer()
{
    // Only a plain file: a thread waiting on a pipe would make the paint wait with it.
    if (chemin.endsWith(QLatin1String(".svg")) && QFileInfo(chemin).isFile()
        && rendu.deviceIndependentSize().toSize() != taille())
        avancé.lancer(chemin, taille(), devicePixelRatioF());
}

void Fond::paintEvent(QPaintEvent *e)
{
    // Rendered once at the screen's resolution and the scene's scale: the ticks of the clock repaint small parts
    // of it.
    const qreal échelle = devicePixelRatioF();
    if (rendu.isNull() || rendu.devicePixelRatio() != échelle || rendu.deviceIndependentSize().toSize() != taille()) {
        rendu = avancé.prendre(chemin, taille(), échelle);
        if (rendu.isNull())
            rendu = rendreImage(chemin, taille(), échelle);
    }
    if (rendu.isNull())
        return;
    QPainter p(this);
    p.drawImage(e->rect(), rendu, QRectF(QPointF(e->rect().topLeft()) * échelle, QSizeF(e->rect().size()) * échelle));
}

void Fond::mouseMoveEvent(QMouseEvent *)
{
    if (MouseMove)
        MouseMove();
}
