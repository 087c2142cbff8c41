/*
 * Names the hour through tests that don't overlap, noon and midnight standing alone, so their
 * order is free.
 */
#include "clock/periode.h"

QString nomPériode(int heure)
{
    if (heure == 0)
        return QStringLiteral("Minuit");
    if (heure == 12)
        return QStringLiteral("Midi");
    if (heure >= 1 && heure <= 11)
        return QStringLiteral("Matin");
    if (heure >= 13 && heure <= 17)
        return QStringLiteral("Après-midi");
    if (heure >= 18 && heure <= 23)
        return QStringLiteral("Soir");
    return {};
}
