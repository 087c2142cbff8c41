// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tourmanuel.h"

#include "core/cadran.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace {

constexpr double unTour = 2 * π, uneMarque = unTour / 12;

// How far along the segment the point nearest to p lies, from 0 at the pivot to 1 at the tip.
double partDuSegment(QPointF p, const Segment &s)
{
    const QPointF d = s.pointe - s.pivot;
    const double longueur2 = QPointF::dotProduct(d, d);
    return longueur2 > 0 ? std::clamp(QPointF::dotProduct(p - s.pivot, d) / longueur2, 0.0, 1.0) : 0;
}

bool prend(QPointF p, const Segment &s)
{
    return QLineF(p, s.pivot + partDuSegment(p, s) * (s.pointe - s.pivot)).length() <= demiLargeurPrise;
}

} // namespace

AiguillePrise aiguilleSous(QPointF p, const Segment &minutes, const Segment &heures)
{
    const bool m = prend(p, minutes), h = prend(p, heures);
    if (m && h)
        return partDuSegment(p, heures) <= partPriseHeures ? AiguillePrise::heures : AiguillePrise::minutes;
    return m ? AiguillePrise::minutes : h ? AiguillePrise::heures : AiguillePrise::aucune;
}

std::optional<double> angleAutour(QPointF pivot, QPointF p)
{
    const QPointF d = p - pivot;
    if (std::hypot(d.x(), d.y()) < rayonSansAngle)
        return std::nullopt;
    // With Y downwards, atan2(x, -y) gives 0 straight up and π/2 to the right.
    const double a = std::atan2(d.x(), -d.y());
    return a < 0 ? a + unTour : a;
}

int Tour::suivre(std::optional<double> angle)
{
    if (!angle)
        return 0;
    if (!dernier) {
        dernier = angle;
        return 0;
    }
    double d = std::remainder(*angle - *dernier, unTour);
    // Between two events a fast finger may have gone more than half a turn: the way it was going decides.
    if (sens != 0 && std::abs(d) > unTour / 4 && (d > 0) != (sens > 0))
        d += sens * unTour;
    dernier = angle;
    if (d != 0)
        sens = d > 0 ? 1 : -1;
    parcouru += d / uneMarque;
    const int visées = int(std::lround(parcouru));
    const int nouvelles = visées - faites;
    faites = visées;
    return nouvelles;
}
