// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The child's tables as the window shows them and the printed report prints them: the progress per
// exercise, the weeks and the sittings, each as its titles and one row's texts.

#include "results/bilan.h"

#include <QStringList>

QStringList titresProgression();
QStringList cellulesProgression(const Progression &p);
QStringList titresSemaines();
QStringList cellulesSemaine(const Semaine &s);
QStringList titresSéances();
QStringList cellulesSéance(const Séance &s);
