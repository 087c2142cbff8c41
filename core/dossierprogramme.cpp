// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dossierprogramme.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Any data folder has the background picture.
bool contientDonnées(const QDir &dossier)
{
    return QFileInfo(dossier.filePath(QStringLiteral("fond.svg"))).isFile();
}

QString avecSéparateur(QString dossier)
{
    // A root folder already ends with the separator and must not get a second one.
    if (!dossier.endsWith('/'))
        dossier += '/';
    return dossier;
}

int compterFichiers(const QDir &dossier, const QString &filtre)
{
    // Name filters ignore case by default, so "*.wav" also counts "A.WAV"; a folder that doesn't
    // exist counts 0.
    return int(dossier.entryList({filtre}, QDir::Files).size());
}

} // namespace

QString dossierProgramme(const QString &cheminProgramme)
{
    const QDir propre = QFileInfo(cheminProgramme).absoluteDir();
    // The installed folder is resolved from the program's own folder, and cleanPath folds any ".."
    // so that the returned path is plain.
    const QDir installé(QDir::cleanPath(propre.filePath(QStringLiteral(CADRELIA_DONNEES_INSTALLEES))));
    // The program's own folder wins when both hold the data, so a build tree uses its own files
    // even beside an installed copy.
    if (!contientDonnées(propre) && contientDonnées(installé))
        return avecSéparateur(installé.path());
    return avecSéparateur(propre.path());
}

QString inventaireDonnées(const QString &dossier)
{
    const QDir d(dossier);
    const QString aide = QStringLiteral("Aide.rtf");
    return QStringLiteral("Données : %1\nImages : %2\nEnregistrements : %3\nAide : %4\n")
        .arg(dossier)
        .arg(compterFichiers(d, QStringLiteral("*.svg")))
        .arg(compterFichiers(d, QStringLiteral("*.wav")))
        .arg(QFileInfo(d.filePath(aide)).isFile() ? aide : QStringLiteral("absente"));
}
