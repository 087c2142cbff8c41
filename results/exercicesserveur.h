// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class's own sets and review setting on the school's server: read by every login, written and erased by
// a teacher's (the server's grants say so). Each call is run on a thread of its own (results/sessionserveur.h).

#include "core/copieclasse.h"
#include "core/resultat.h"

#include "results/sessionserveur.h"

// What the server holds; the reason in French, with what to do, when it cannot be read. enseignant, when
// given, is told whether the login is a teacher's.
Résultat<CopieClasse> lireClasseServeur(const QString &connexion, bool *enseignant = nullptr);
Résultat<> écrireExerciceServeur(const QString &connexion, const QString &clé, const QString &texte);
Résultat<> supprimerExerciceServeur(const QString &connexion, const QString &clé);
Résultat<> écrireRévisionsServeur(const QString &connexion, const QString &texte);

// Reads the server and, when it answers, replaces the copy kept in fichierCopie; when it does not, the copy
// stays as it was, for the sets last read to be used.
Résultat<CopieClasse> actualiserCopieClasse(const QString &connexion, const QString &fichierCopie,
                                            bool *enseignant = nullptr);
