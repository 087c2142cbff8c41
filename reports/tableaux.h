// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The child's tables as the window shows them and the printed report prints them: the progress per
// exercise, the weeks and the sittings, each as its titles and one row's texts.

#include "core/revisions.h"
#include "results/bilan.h"

#include <QStringList>

QStringList titresProgression();
QStringList cellulesProgression(const Progression &p);
QStringList titresSemaines();
QStringList cellulesSemaine(const Semaine &s);
QStringList titresSéances();
QStringList cellulesSéance(const Séance &s);
// The times most missed: how often, and where each stands in the child's review.
inline constexpr std::size_t heuresLesPlusManquées = 5;
QStringList titresManquées();
QStringList cellulesManquée(const HeureManquée &h, const QDateTime &maintenant);
