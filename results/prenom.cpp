// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/prenom.h"

#include "core/journal.h"
#include "results/droits.h"

#include <QDir>
#include <QSaveFile>
#include <QTextBoundaryFinder>

QString prénomNettoyé(const QString &saisi)
{
    const QString nom = saisi.simplified();
    // Characters as a reader counts them: an accent typed apart stays with its letter.
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, nom);
    qsizetype fin = 0;
    for (int n = 0; n < longueurPrénomMax && fin < nom.size(); ++n)
        fin = limites.toNextBoundary();
    return nom.left(fin).trimmed();
}

QString sansPrénom() { return QString::fromUtf8("Sans prénom"); }

namespace {

QString sansAccents(const QString &nom)
{
    QString simple;
    for (const QChar c : nom.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            simple += c;
    return simple.toCaseFolded();
}

QString fichierPrénom(const QString &dossier) { return QDir(dossier).filePath(QStringLiteral("eleve.txt")); }

} // namespace

QString prénomDeLaClasse(const QString &prénom, const QStringList &classe)
{
    if (classe.contains(prénom))
        return prénom;
    for (const QString &connu : classe)
        if (sansAccents(connu) == sansAccents(prénom))
            return connu;
    return prénom;
}

QString prénomRetenu(const QString &dossier)
{
    QFile f(fichierPrénom(dossier));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return prénomNettoyé(QString::fromUtf8(f.read(4096)));
}

void retenirPrénom(const QString &dossier, const QString &prénom)
{
    fermerDossier(dossier);
    QSaveFile f(fichierPrénom(dossier));
    if (!f.open(QIODevice::WriteOnly) || f.write(prénom.toUtf8()) < 0 || !f.commit())
        qCWarning(journalRésultats) << "the child's name could not be kept:" << f.errorString();
}
