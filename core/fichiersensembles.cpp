// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fichiersensembles.h"

#include "core/ensemblesclasse.h"
#include "core/journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Gives a set a file in a folder and takes it away again. The set's name is reduced to plain
// letters and digits, a path is looked for from it, the text is written in one go, and the file it
// replaces goes last. The key held in a file, not the file's name, decides whether it may be
// overwritten. A failed write or removal is both logged and handed back with its reason.
constexpr int nomFichierMax = 60;
const QString extension = QStringLiteral(".exercice");

// The key of the set a file holds: its "clé" line, else its name, as the reader takes it.
QString cléDuFichier(const QString &chemin)
{
    // A file that cannot be opened gives an empty key, so it counts as another set's and the
    // writer moves on to the next number.
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const Définition d = lireDéfinition(chemin, f.read(tailleMaxDéfinition));
    for (const Définition::Entrée &e : d.entrées)
        if (e.clé == QString::fromUtf8("clé"))
            return e.valeur;
    return QFileInfo(chemin).completeBaseName();
}

bool mêmeFichier(const QString &a, const QString &b)
{
    // An empty path equals nothing, not even another empty one, so a set without a former file
    // matches no existing one.
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

QString nomFichierEnsemble(const QString &nom)
{
    // "œ" and "æ" have no decomposition.
    QString lettres = nom.normalized(QString::NormalizationForm_KD).toLower();
    lettres.replace(QString::fromUtf8("œ"), QStringLiteral("oe")).replace(QString::fromUtf8("æ"), QStringLiteral("ae"));
    QString nomFichier;
    // Decomposition has split "é" into "e" and a mark, which is dropped; a run of other characters
    // gives one "-". "L'été à 8 h" becomes "l-ete-a-8-h".
    for (const QChar c : std::as_const(lettres)) {
        if (c.isMark())
            continue;
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            nomFichier += c;
        else if (!nomFichier.endsWith(u'-'))
            nomFichier += u'-';
    }
    while (nomFichier.startsWith(u'-'))
        nomFichier.remove(0, 1);
    nomFichier.truncate(nomFichierMax);
    // Trimmed after the cut, because cutting at 60 can itself leave a "-" at the end.
    while (nomFichier.endsWith(u'-'))
        nomFichier.chop(1);
    return nomFichier.isEmpty() ? QStringLiteral("exercice") : nomFichier;
}

Résultat<> écrireFichierPartagé(const QString &chemin, const QByteArray &contenu)
{
    const QString dossier = QFileInfo(chemin).absolutePath();
    QSaveFile f(chemin);
    const QFileDevice::Permissions droits =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The rights are set on the temporary file, before commit puts it under the final name. If a
    // step fails, commit is not reached and the previous file stays as it was.
    if (QDir().mkpath(dossier) && f.open(QIODevice::WriteOnly) && f.setPermissions(droits)
        && f.write(contenu) == contenu.size() && f.commit())
        return Fait{};
    const QString raison = QString::fromUtf8("« %1 » n'a pas pu être écrit : %2. Rien n'a été enregistré.")
                               .arg(chemin, f.errorString().isEmpty() ? QString::fromUtf8("dossier impossible à créer")
                                                                      : f.errorString());
    qCWarning(journalDonnées).noquote() << raison;
    return Résultat<>::échec(raison);
}

Résultat<QString> écrireEnsembleDansDossier(const QString &dossier, const Ensemble &ensemble, const QString &ancien)
{
    const QString base = QDir(dossier).filePath(nomFichierEnsemble(ensemble.légende));
    QString chemin = base + extension;
    // Stops at a free path, at the set's own former file, or at a file with the same key. If
    // "midi.exercice" holds another key, "midi-2.exercice" is tried next.
    for (int n = 2; QFileInfo::exists(chemin) && !mêmeFichier(chemin, ancien) && cléDuFichier(chemin) != ensemble.clé;
         ++n)
        chemin = QStringLiteral("%1-%2%3").arg(base).arg(n).arg(extension);
    if (const Résultat<> écrit = écrireFichierPartagé(chemin, texteEnsemble(ensemble).toUtf8()); !écrit)
        return Résultat<QString>::échec(écrit.raison());
    // Done after the new file is written, so a failure cannot lose the set. A former file in
    // another folder is kept, and one that cannot be removed leaves just a warning.
    if (!ancien.isEmpty() && !mêmeFichier(chemin, ancien) && mêmeFichier(QFileInfo(ancien).absolutePath(), dossier)
        && QFileInfo::exists(ancien) && !QFile::remove(ancien))
        qCWarning(journalDonnées).noquote() << QString::fromUtf8("L'ancien fichier « %1 » n'a pas pu être supprimé.")
                                                   .arg(ancien);
    return chemin;
}

Résultat<> supprimerFichierEnsemble(const QString &chemin)
{
    QFile f(chemin);
    if (f.remove())
        return Fait{};
    const QString raison = QString::fromUtf8("« %1 » n'a pas pu être supprimé : %2.").arg(chemin, f.errorString());
    qCWarning(journalDonnées).noquote() << raison;
    return Résultat<>::échec(raison);
}
