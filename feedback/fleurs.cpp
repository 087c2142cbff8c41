// The flower field and the score.

#include "feedback/fleurs.h"

#include "app/memoirerh.h"

#include <QFileInfo>

QString cheminFleur(const QString &fichier, const QString &dossierProg)
{
    const QFileInfo ici(fichier);
    // completeBaseName drops the folder, so the .svg is looked for in the working directory.
    if (ici.exists() || QFileInfo::exists(ici.completeBaseName() + ".svg"))
        return fichier;
    return dossierProg.trimmed() + fichier;
}

void MémoireRH::calculFleurs()
{
    const int n = int(affichageMMS.valeur());
    // Pictures are numbered from 1; a score above 24 stops at 24, and zero loads nothing.
    for (int i = 1; i <= n && i <= 24; ++i)
        fleur[i]->LoadPicture(cheminFleur("fleur.wmf", dossierProg));
}
