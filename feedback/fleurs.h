#pragma once

#include <QString>

// A flower picture is taken from the working directory, or else from the program's folder.
QString cheminFleur(const QString &fichier, const QString &dossierProg);
