// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The client area: paints the window's background picture and reports mouse moves over bare ground.

#include "elements/rendusvg.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

inline const QColor couleurFond(0xE0, 0x60, 0xC0);

class Fond : public QWidget {
public:
    Fond(QWidget *parent, QString cheminImage);
    std::function<void()> MouseMove;
    // Starts rendering the picture at the scene's scale, ahead of the paint that needs it.
    void préparer();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    QSize taille() const;
    QString chemin;
    QImage rendu;
    RenduAvancé avancé;
};
