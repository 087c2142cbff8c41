// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/fond.h"

#include "elements/elements.h"

#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>

Fond::Fond(QWidget *parent, QString cheminImage) : QWidget(parent), chemin(std::move(cheminImage))
{
    setMouseTracking(true);
    // Every pixel is painted here, the colour under the picture baked into it: Qt fills nothing beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The styles blend the edges of the buttons and boxes with it.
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
        avancé.lancer(chemin, taille(), devicePixelRatioF(), couleurFond);
}

void Fond::paintEvent(QPaintEvent *e)
{
    // Rendered once at the screen's resolution and the scene's scale: the ticks of the clock repaint small parts
    // of it.
    const qreal échelle = devicePixelRatioF();
    if (rendu.isNull() || rendu.devicePixelRatio() != échelle || rendu.deviceIndependentSize().toSize() != taille()) {
        // Opaque pixels are copied, not blended: a repaint of the background is a plain copy.
        rendu = avancé.prendre(chemin, taille(), échelle);
        if (rendu.isNull())
            rendu = surCouleur(rendreImage(chemin, taille(), échelle), couleurFond);
    }
    QPainter p(this);
    const QRect image(QPoint(), rendu.deviceIndependentSize().toSize());
    // Rectangle by rectangle: under a clip of one rectangle the picture is copied at once, where a clip of several
    // (a hand's move, its old place and its new) would have it cut into lines and shared out to other threads.
    for (const QRect &r : e->region()) {
        p.setClipRect(r);
        const QRect couvert = r & image;
        if (couvert != r)
            p.fillRect(r, couleurFond);
        if (!couvert.isEmpty())
            p.drawImage(couvert, rendu, QRectF(QPointF(couvert.topLeft()) * échelle, QSizeF(couvert.size()) * échelle));
    }
}

void Fond::mouseMoveEvent(QMouseEvent *)
{
    if (MouseMove)
        MouseMove();
}
