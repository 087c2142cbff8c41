// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/releve.h"

QString texteHeure(int heure, int minutes)
{
    return QStringLiteral("%1 h %2").arg(heure).arg(minutes, 2, 10, QLatin1Char('0'));
}

QString combien(int n, const char *nom)
{
    return QStringLiteral("%1 %2%3").arg(n).arg(QString::fromUtf8(nom), n > 1 ? QStringLiteral("s") : QString());
}
