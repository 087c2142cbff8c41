// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/schemaserveur.h"

#include "results/scriptserveur.h"

// Returns what follows the schema marker line in the server script, or a null string when the
// marker is absent.
QString partieSchémaServeur()
{
    const QString script = QString::fromUtf8(scriptServeur);
    const QString marque = QStringLiteral("-- cadrelia: schema\n");
    const qsizetype début = script.indexOf(marque);
    return début < 0 ? QString() : script.mid(début + marque.size());
}
