// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the school's server last gave of the class's own sets and review setting, kept in the account's data
// folder: read at every start and whenever the server cannot be reached, so that the class keeps its sets.

#include "core/ensemblesclasse.h"
#include "core/resultat.h"

#include <QDateTime>
#include <optional>

struct CopieClasse {
    struct Exercice {
        QString clé, texte; // texte: the set's file, as written by the teacher's editor
        QString auteur;     // the teacher's login that wrote it
        QDateTime quand;
    };
    std::vector<Exercice> exercices;
    std::optional<QString> révisions; // the server's revisions.conf; none when the server has none
};

// ~/.local/share/cadrelia/serveur-classe.json
QString fichierCopieClasse();
// The copy written whole or not at all; the reason in French when it cannot be.
Résultat<> écrireCopieClasse(const QString &fichier, const CopieClasse &copie);
// None when there is no copy or it cannot be read (traced in cadrelia.donnees).
std::optional<CopieClasse> lireCopieClasse(const QString &fichier);

// The server's sets through the same check as the files, each refused one traced; the server's row
// "serveur/KEY" names it in the trace.
LectureEnsembles ensemblesDeLaCopie(const CopieClasse &copie);

// Every class set a child may be offered: the folders' (dossiersEnsemblesClasse()), and the server's copy
// winning over them for the same name; give no copy where no server is configured.
LectureEnsembles ensemblesClasseConnus(const QStringList &dossiers = dossiersEnsemblesClasse(),
                                       const QString &copie = fichierCopieClasse());
