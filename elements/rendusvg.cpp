// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/rendusvg.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

// Renders SVG pictures to images, directly or ahead on another thread. lancer joins a matching job
// that an element still holds, or starts one, and prendre gives up the element's share of it for
// the result. The shared table has no lock, so lancer must stay on one thread.
QImage rendreSvg(QSvgRenderer &rendu, QSize taille, qreal échelle)
{
    // At ratio 1.5, a size of 100 by 50 gives 150 by 75 pixels, still drawn in 100 by 50 units.
    QImage image(taille * échelle, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(échelle);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    rendu.render(&p, QRectF(QPointF(), QSizeF(taille)));
    return image;
}

QImage surCouleur(const QImage &image, QColor dessous)
{
    if (image.isNull())
        return image;
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.setDevicePixelRatio(image.devicePixelRatio());
    opaque.fill(dessous);
    QPainter(&opaque).drawImage(QPoint(), image);
    return opaque;
}

void RenduAvancé::lancer(const QString &cheminSvg, QSize nouvelleTaille, qreal nouvelleÉchelle, QColor nouveauDessous)
{
    // This holds even after prendre has emptied travail: the same request starts nothing new.
    if (cheminSvg == chemin && nouvelleTaille == taille && nouvelleÉchelle == échelle && nouveauDessous == dessous)
        return;
    chemin = cheminSvg;
    taille = nouvelleTaille;
    échelle = nouvelleÉchelle;
    dessous = nouveauDessous;
    // Only the renderings that some element still waits for are found here.
    static QHash<QString, std::weak_ptr<Devancé<QImage>>> demandés;
    // For a.svg at 620 by 551, ratio 2 and no colour, the key is "a.svg|620x551|2|".
    const QString clé = QStringLiteral("%1|%2x%3|%4|%5")
                            .arg(chemin)
                            .arg(taille.width())
                            .arg(taille.height())
                            .arg(échelle)
                            .arg(dessous.isValid() ? dessous.name() : QString());
    travail = demandés.value(clé).lock();
    if (travail)
        return;
    // Weak entries outlive their jobs, so the dead ones are cleared before another is added.
    demandés.removeIf([](QHash<QString, std::weak_ptr<Devancé<QImage>>>::iterator d) { return d.value().expired(); });
    travail = Devancé<QImage>::lancer([chemin = chemin, taille = taille, échelle = échelle, dessous = dessous] {
        // A renderer of its own: the window's shared ones live in its thread.
        QSvgRenderer rendu(chemin);
        if (!rendu.isValid())
            return QImage();
        const QImage image = rendreSvg(rendu, taille, échelle);
        return dessous.isValid() ? surCouleur(image, dessous) : image;
    });
    demandés.insert(clé, travail);
}

QImage RenduAvancé::prendre(const QString &cheminSvg, QSize tailleVoulue, qreal échelleVoulue)
{
    // The job is let go even when the request does not match, and a second call returns null.
    const auto pris = std::exchange(travail, nullptr);
    if (!pris || cheminSvg != chemin || tailleVoulue != taille || échelleVoulue != échelle)
        return {};
    return pris->résultat();
}
