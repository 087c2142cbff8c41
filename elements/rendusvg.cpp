// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/rendusvg.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

QImage rendreSvg(QSvgRenderer &rendu, QSize taille, qreal échelle)
{
    QImage image(taille * échelle, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(échelle);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    rendu.render(&p, QRectF(QPointF(), QSizeF(taille)));
    return image;
}

void RenduAvancé::lancer(const QString &cheminSvg, QSize nouvelleTaille, qreal nouvelleÉchelle)
{
    if (cheminSvg == chemin && nouvelleTaille == taille && nouvelleÉchelle == échelle)
        return;
    chemin = cheminSvg;
    taille = nouvelleTaille;
    échelle = nouvelleÉchelle;
    // Only the renderings that some element still waits for are found here.
    static QHash<QString, std::weak_ptr<Devancé<QImage>>> demandés;
    const QString clé = QStringLiteral("%1|%2x%3|%4").arg(chemin).arg(taille.width()).arg(taille.height()).arg(échelle);
    travail = demandés.value(clé).lock();
    if (travail)
        return;
    demandés.removeIf([](QHash<QString, std::weak_ptr<Devancé<QImage>>>::iterator d) { return d.value().expired(); });
    travail = Devancé<QImage>::lancer([chemin = chemin, taille = taille, échelle = échelle] {
        // A renderer of its own: the window's shared ones live in its thread.
        QSvgRenderer rendu(chemin);
        return rendu.isValid() ? rendreSvg(rendu, taille, échelle) : QImage();
    });
    demandés.insert(clé, travail);
}

QImage RenduAvancé::prendre(const QString &cheminSvg, QSize tailleVoulue, qreal échelleVoulue)
{
    const auto pris = std::exchange(travail, nullptr);
    if (!pris || cheminSvg != chemin || tailleVoulue != taille || échelleVoulue != échelle)
        return {};
    return pris->résultat();
}
