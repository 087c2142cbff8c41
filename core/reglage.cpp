// SPDX-License-Identifier: GPL-3.0-or-later
// The one-byte settings file.

#include "core/reglage.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Anything but a plain file (a folder, a pipe that would block the start) is left alone.
bool ouvrable(const QString &chemin) { return QFileInfo(chemin).isFile(); }

} // namespace

std::optional<char> lirePremierOctet(const QString &chemin)
{
    QFile fichier(chemin);
    char octet = 0;
    if (!ouvrable(chemin) || !fichier.open(QIODevice::ReadOnly) || fichier.read(&octet, 1) != 1)
        return std::nullopt;
    return octet;
}

bool écrirePremierOctet(const QString &chemin, char octet)
{
    if (QFileInfo::exists(chemin) && !ouvrable(chemin))
        return false;
    // Read-write creates a missing file and, unlike write-only, never truncates an existing one.
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadWrite) && fichier.seek(0) && fichier.write(&octet, 1) == 1 && fichier.flush();
}
