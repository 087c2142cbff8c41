// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/nombres.h"

// Reads numbers from captions and writes them back as text; "12 h" reads as 12.
double valeurTexte(const QString &texte)
{
    const QString t = texte.trimmed();
    int fin = 0;
    if (fin < t.size() && (t[fin] == '-' || t[fin] == '+'))
        ++fin;
    while (fin < t.size() && (t[fin].isDigit() || t[fin] == '.'))
        ++fin;
    bool ok = false;
    // A second point makes the conversion fail: "1.2.3" gives 0, not 1.2.
    const double v = t.left(fin).toDouble(&ok);
    return ok ? v : 0.0;
}

QString texteNombre(double nombre)
{
    return QString::number(nombre, 'g', 9);
}
