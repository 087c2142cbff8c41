// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/graphique.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

GraphiqueErreurs::GraphiqueErreurs(QWidget *parent) : QWidget(parent)
{
    setMinimumHeight(110);
    setAccessibleName(QString::fromUtf8("Erreurs au fil des exercices"));
}

void GraphiqueErreurs::setDécomptes(std::vector<Décompte> parEnsemble)
{
    décomptes = std::move(parEnsemble);
    update();
}

QColor GraphiqueErreurs::couleur(std::size_t genre)
{
    static const QColor couleurs[] = {QColor(0xC0, 0x30, 0x30), QColor(0x20, 0x60, 0xC0), QColor(0xE0, 0x90, 0x00),
                                      QColor(0x30, 0x90, 0x40)};
    return couleurs[genre % std::size(couleurs)];
}

void GraphiqueErreurs::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    const QFontMetrics fm(font());
    const int marge = fm.height();
    const QRect zone = rect().adjusted(marge * 2, marge, -marge, -marge);
    p.setPen(palette().color(QPalette::Text));
    p.drawLine(zone.bottomLeft(), zone.bottomRight());
    p.drawLine(zone.bottomLeft(), zone.topLeft());
    if (décomptes.empty()) {
        p.drawText(zone, Qt::AlignCenter, QString::fromUtf8("Aucun exercice pour cet élève."));
        return;
    }
    int plusGrand = 1;
    for (const Décompte &d : décomptes)
        plusGrand = std::max(plusGrand, *std::max_element(d.begin(), d.end()));
    p.drawText(QRect(0, zone.top() - marge / 2, zone.left() - 4, marge), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(plusGrand));
    p.drawText(QRect(0, zone.bottom() - marge / 2, zone.left() - 4, marge), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("0"));

    const auto point = [&](std::size_t ensemble, int valeur) {
        const double x = décomptes.size() == 1 ? zone.center().x()
                                               : zone.left() + zone.width() * double(ensemble) / (décomptes.size() - 1);
        return QPointF(x, zone.bottom() - zone.height() * double(valeur) / plusGrand);
    };
    for (std::size_t genre = 0; genre < genresErreur.size(); ++genre) {
        QPainterPath ligne(point(0, décomptes[0][genre]));
        for (std::size_t e = 1; e < décomptes.size(); ++e)
            ligne.lineTo(point(e, décomptes[e][genre]));
        p.setPen(QPen(couleur(genre), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(ligne);
        p.setBrush(couleur(genre));
        for (std::size_t e = 0; e < décomptes.size(); ++e)
            p.drawEllipse(point(e, décomptes[e][genre]), 2.5, 2.5);
    }
}
