// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/rendusvg.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QThreadPool>
#include <atomic>
#include <future>
#include <mutex>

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

// Whoever comes first renders: a thread of the pool, or the paint that cannot wait for one to be free.
struct RenduAvancé::Travail {
    QString chemin;
    QSize taille;
    qreal échelle;
    std::atomic_flag pris;
    std::promise<QImage> promesse;
    std::shared_future<QImage> image = promesse.get_future().share();

    void faire()
    {
        if (pris.test_and_set())
            return;
        // A renderer of its own: the window's shared ones live in its thread.
        QSvgRenderer rendu(chemin);
        promesse.set_value(rendu.isValid() ? rendreSvg(rendu, taille, échelle) : QImage());
    }
};

void RenduAvancé::lancer(const QString &cheminSvg, QSize nouvelleTaille, qreal nouvelleÉchelle)
{
    if (cheminSvg == chemin && nouvelleTaille == taille && nouvelleÉchelle == échelle)
        return;
    chemin = cheminSvg;
    taille = nouvelleTaille;
    échelle = nouvelleÉchelle;
    // Only the renderings that some element still waits for are found here.
    static QHash<QString, std::weak_ptr<Travail>> demandés;
    const QString clé = QStringLiteral("%1|%2x%3|%4").arg(chemin).arg(taille.width()).arg(taille.height()).arg(échelle);
    travail = demandés.value(clé).lock();
    if (travail)
        return;
    demandés.removeIf([](QHash<QString, std::weak_ptr<Travail>>::iterator d) { return d.value().expired(); });
    travail = std::make_shared<Travail>();
    travail->chemin = chemin;
    travail->taille = taille;
    travail->échelle = échelle;
    demandés.insert(clé, travail);
    QThreadPool::globalInstance()->start([t = travail] { t->faire(); });
}

QImage RenduAvancé::prendre(const QString &cheminSvg, QSize tailleVoulue, qreal échelleVoulue)
{
    const std::shared_ptr<Travail> pris = std::exchange(travail, nullptr);
    if (!pris || cheminSvg != chemin || tailleVoulue != taille || échelleVoulue != échelle)
        return {};
    pris->faire();
    return pris->image.get();
}
