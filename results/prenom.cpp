// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/prenom.h"

#include <QDir>
#include <QTextBoundaryFinder>

QString prénomNettoyé(const QString &saisi)
{
    const QString nom = saisi.trimmed();
    // Characters as a reader counts them: an accent typed apart stays with its letter.
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, nom);
    qsizetype fin = 0;
    for (int n = 0; n < longueurPrénomMax && fin < nom.size(); ++n)
        fin = limites.toNextBoundary();
    return nom.left(fin).trimmed();
}

QString prénomParDéfaut()
{
    QString compte = qEnvironmentVariable("USER");
    if (compte.isEmpty())
        compte = QDir::home().dirName();
    return prénomNettoyé(compte);
}
