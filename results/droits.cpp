// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/droits.h"

#include "core/journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The rights that open() will meet: the effective ones, which access() and QFileInfo do not look at. The
// file is never opened here: closing another descriptor of it would drop SQLite's locks on it.
int refus(const QString &chemin, int mode)
{
    return faccessat(AT_FDCWD, QFile::encodeName(chemin).constData(), mode, AT_EACCESS) == 0 ? 0 : errno;
}

bool refusParLesDroits(int erreur) { return erreur == EACCES || erreur == EPERM; }

} // namespace

Droits droitsDuFichier(const QString &cheminBase, QString *journal)
{
    const QFileInfo fichier(cheminBase);
    const QString dossier = fichier.absolutePath();
    if (refus(dossier, W_OK | X_OK) == EROFS)
        return Droits::supportEnLectureSeule;
    if (fichier.exists()) {
        if (refusParLesDroits(refus(cheminBase, R_OK)))
            return Droits::fichierIllisible;
        if (const int e = refus(cheminBase, W_OK); e == EROFS || refusParLesDroits(e))
            return e == EROFS ? Droits::supportEnLectureSeule : Droits::fichierEnLectureSeule;
        for (const char *suffixe : {"-wal", "-shm"}) {
            const QString j = cheminBase + QLatin1String(suffixe);
            if (!QFileInfo::exists(j) || !refusParLesDroits(refus(j, R_OK | W_OK)))
                continue;
            // The file's own bits: the User ones are what access() says of the real account.
            const QFileDevice::Permissions mode =
                fichier.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
            if (QFile::setPermissions(j, mode) && refus(j, R_OK | W_OK) == 0) {
                qCInfo(journalRésultats) << "a journal left read-only was given the file's mode again:" << j;
                continue;
            }
            if (journal)
                *journal = j;
            return Droits::journalFermé;
        }
    }
    // The journals are made beside the file, and a new file there too.
    return refusParLesDroits(refus(dossier, W_OK | X_OK)) ? Droits::dossierFermé : Droits::complets;
}

namespace {

constexpr QFileDevice::Permissions propriétaire = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFileDevice::Permissions autres =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// The group's and others' rights taken away; the owner's are left as they are, read-only included.
void fermer(const QString &chemin, const char *quoi)
{
    const QFileInfo info(chemin);
    if (!info.exists() || !(info.permissions() & autres))
        return;
    if (!QFile::setPermissions(chemin, info.permissions() & propriétaire))
        qCWarning(journalRésultats) << quoi << "could not be closed to other accounts:" << chemin;
}

} // namespace

void fermerDossier(const QString &dossier)
{
    QDir().mkpath(dossier);
    fermer(dossier, "the results folder");
}

void fermerFichier(const QString &cheminBase)
{
    for (const char *suffixe : {"", "-wal", "-shm"})
        fermer(cheminBase + QLatin1String(suffixe), "a results file");
}
