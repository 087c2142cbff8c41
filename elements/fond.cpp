// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/fond.h"

#include "elements/elements.h"

#include <QPaintEvent>
#include <QPainter>

Fond::Fond(QWidget *parent, QString cheminImage) : QWidget(parent), chemin(std::move(cheminImage))
{
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, couleurFond);
    setPalette(p);
}

void Fond::paintEvent(QPaintEvent *e)
{
    // Rendered once at the screen's resolution and the scene's scale: the ticks of the clock repaint small parts
    // of it. The picture is a pixel wider than the window.
    const qreal échelle = devicePixelRatioF();
    const QSize taille = (QSizeF(620, 551) * échelleScène()).toSize();
    if (rendu.isNull() || rendu.devicePixelRatio() != échelle || rendu.deviceIndependentSize().toSize() != taille)
        rendu = rendreImage(chemin, taille, échelle);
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
