// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/releve.h"

QString texteHeure(int heure, int minutes)
{
    return QStringLiteral("%1 h %2").arg(heure).arg(minutes, 2, 10, QLatin1Char('0'));
}

QString combien(int n, const char *nom)
{
    // The noun and its adjective alike: "2 exercices terminés".
    QStringList mots = QString::fromUtf8(nom).split(' ');
    if (n > 1)
        for (QString &mot : mots)
            mot += 's';
    return QStringLiteral("%1 %2").arg(n).arg(mots.join(' '));
}
