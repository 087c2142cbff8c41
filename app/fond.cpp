// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/fond.h"

#include "app/elements.h"

#include <QPaintEvent>
#include <QPainter>

Fond::Fond(QWidget *parent, QString cheminImage) : QWidget(parent), chemin(std::move(cheminImage))
{
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE0, 0x60, 0xC0));
    setPalette(p);
}

void Fond::paintEvent(QPaintEvent *e)
{
    // Rendered once at the screen's resolution: the ticks of the clock repaint small parts of it.
    const qreal échelle = devicePixelRatioF();
    if (rendu.isNull() || rendu.devicePixelRatio() != échelle)
        rendu = rendreImage(chemin, QSize(620, 551), échelle);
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
