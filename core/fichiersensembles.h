// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's sets written as files: one NAME.exercice per set in a folder, its name made from the set's,
// written whole or not at all, and readable by every account of the computer.

#include "core/ensembles.h"
#include "core/resultat.h"

// A file name for the set's name: lower-case letters without accents, digits and "-", never empty, never
// a path and never hidden; ".exercice" not included.
QString nomFichierEnsemble(const QString &nom);

// Writes the set in the folder, made when missing, as NAME.exercice (mode 644) and gives its path. A file
// there that holds another set is never replaced: the name takes "-2", "-3"… When the set was kept in
// another file of the same folder (ancien, renamed since), that file goes once the new one is in place.
Résultat<QString> écrireEnsembleDansDossier(const QString &dossier, const Ensemble &ensemble,
                                            const QString &ancien = {});
// Removes a set's file; the reason in French when it cannot.
Résultat<> supprimerFichierEnsemble(const QString &chemin);
// A text file written whole or not at all, mode 644, its folder made when missing.
Résultat<> écrireFichierPartagé(const QString &chemin, const QByteArray &contenu);
