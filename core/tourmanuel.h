// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turning a hand with the finger: which hand a press takes, and how many marks a turn has passed.
// Places are twips of the scene, Y downwards; angles are clockwise from 12 o'clock.

#include <QPointF>
#include <optional>

struct Segment {
    QPointF pivot, pointe;
};

enum class AiguillePrise { aucune, minutes, heures };

// Half the width of the band along a hand, round past its tip, that takes it: 16 pixels at 100 %, more as the
// scene grows.
constexpr double demiLargeurPrise = 240;
// Over the pivot the finger's angle means nothing.
constexpr double rayonSansAngle = 150;

// Where both hands lie under a press, the hour hand takes it along this part of its length from the pivot,
// the minute hand beyond: the two are nearly as long, and the minute hand's own part is the one past the other.
constexpr double partPriseHeures = 0.75;

// The hand a press at p takes, if any.
AiguillePrise aiguilleSous(QPointF p, const Segment &minutes, const Segment &heures);

// The angle of p about the pivot, in [0, 2π); none too near the pivot.
std::optional<double> angleAutour(QPointF pivot, QPointF p);

// Both hands have twelve marks a turn: five minutes a mark for the minute hand, an hour for the hour hand.
constexpr int pasParMarque(AiguillePrise a) { return a == AiguillePrise::heures ? 12 : 1; }

// One turn, from the press to the release. The hand keeps the angle it had to the finger at the press: it
// points at the mark nearest to the finger's angle turned by that much, so a press beside the hand, or one
// that does not move, changes nothing, and a finger let go short of a mark or past it leaves the hand on it.
class Tour {
public:
    // The finger is now at that angle (none: over the pivot). Returns the marks to move the hand by to reach
    // the nearest one, forward positive.
    int suivre(std::optional<double> angle);
    int marques() const { return faites; }

private:
    std::optional<double> dernier;
    double parcouru = 0; // in marks since the press, forward positive
    int faites = 0;
    int sens = 0; // of the last movement: a jump of more than a quarter turn keeps it
};
