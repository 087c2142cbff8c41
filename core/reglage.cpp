// SPDX-License-Identifier: GPL-3.0-or-later
// The one-byte settings file.

#include "core/reglage.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Anything but a plain file (a folder, a pipe that would block the start) is left alone.
bool ouvrable(const QString &chemin) { return QFileInfo(chemin).isFile(); }

} // namespace

Résultat<char> lirePremierOctet(const QString &chemin)
{
    if (!QFileInfo::exists(chemin))
        return Résultat<char>::échec(QStringLiteral("%1: no such file").arg(chemin));
    if (!ouvrable(chemin))
        return Résultat<char>::échec(QStringLiteral("%1: not a plain file").arg(chemin));
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return Résultat<char>::échec(QStringLiteral("%1: %2").arg(chemin, fichier.errorString()));
    char octet = 0;
    if (fichier.read(&octet, 1) != 1)
        return Résultat<char>::échec(QStringLiteral("%1: empty").arg(chemin));
    return octet;
}

Résultat<> écrirePremierOctet(const QString &chemin, char octet)
{
    if (QFileInfo::exists(chemin) && !ouvrable(chemin))
        return Résultat<>::échec(QStringLiteral("%1: not a plain file").arg(chemin));
    // Read-write creates a missing file and, unlike write-only, never truncates an existing one.
    QFile fichier(chemin);
    if (fichier.open(QIODevice::ReadWrite) && fichier.seek(0) && fichier.write(&octet, 1) == 1 && fichier.flush())
        return Fait{};
    return Résultat<>::échec(QStringLiteral("%1: %2").arg(chemin, fichier.errorString()));
}
