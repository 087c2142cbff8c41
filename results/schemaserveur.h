// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The school server's schema as this program writes it. The script shipped with the program
// (packaging/cadrelia-serveur.sql) alone makes and changes it, run by the IT person: it lives in the schema
// cadrelia, owned by a role no login is a member of. Every statement here names the schema's objects and the
// catalog's functions in full, so that nothing a login made elsewhere is ever run in their place.

#include <QString>

// The version lives in the table cadrelia.version_schema. Versions 1 and 2 lived in the schema public and
// are moved by the script.
constexpr int versionServeur = 10;
// The oldest version this program writes results to; the class sets' tables came with version 4.
constexpr int versionServeurMin = 3;

// A session's first statement: names resolve in the catalog, then the schema, never in public.
QString instructionCheminServeur();
// Whether the login is a teacher's, and the login's name.
QString instructionIdentitéServeur();
QString instructionVersionServeur();
QString instructionHeureServeur();

// The statements that write the rows, for the version of the server's schema written; values bound in the
// order of the columns named.
struct InstructionsServeur {
    QString début;    // cle, eleve, ensemble, debut, debut_poste; from version 6, then exercice, definition
    QString question; // uid, ensemble, quand, niveau, heure_cible, minutes_cible, reponse, reponse_heure,
                      // reponse_minutes, verdict, message, juste, erreurs, quand_poste
    QString clôture;  // cle, fin, etat, score
    // A teacher's login only, of what arrived before the erase was made: eleve, then the erase's time; from
    // version 5, eleve, the class twice (null: any), then the time.
    QString effacerÉlève, effacerTout;
    // The names a classroom computer offers: the server limits and sorts them.
    QString noms;
    // From version 4, the class's own sets and review setting, read by every login, written and erased by a
    // teacher's: cle, texte, auteur, quand; the setting's texte.
    QString exercices, réglageRévisions;
    QString écrireExercice;   // cle, texte
    QString supprimerExercice; // cle
    QString écrireRévisions;  // texte
    // From version 7, one pupil's judged questions of the login's classes, for her review: eleve, days; columns
    // ensemble (the menu path), quand, niveau, heure_cible, minutes_cible, verdict, juste, uid.
    QString réponsesÉlève;
    // From version 5, a teacher's classes and their pupils, which the server keeps to her own classes. The
    // names of the sets of no class (sent before there were classes) too, which she may give to a pupil.
    QString classesEnseignées, inscrits; // inscrits: classe
    QString sansClasse;
    QString ajouterInscrit;  // classe, prenom
    QString renommerInscrit; // nouveau, classe, ancien
    QString retirerInscrit;  // classe, prenom
    // From version 8: classe, source, cible; the number of sets given.
    QString fusionnerInscrits;
};
constexpr int versionExercicesClasse = 4;
// From version 6 a set keeps its stable key and a class set's definition as played, as this computer's file does.
constexpr int versionClésEnsembles = 6;
constexpr int versionRéponsesÉlève = 7;
// From version 5 the classes and their pupils; from version 8 a teacher gives one name's results to another.
constexpr int versionClasses = 5;
constexpr int versionFusion = 8;
InstructionsServeur instructionsServeur(int version);
// From version 10 each set keeps the counts of its questions the class's lines read.
constexpr int versionComptesEnsembles = 10;
