// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/schemaserveur.h"

QString instructionCheminServeur()
{
    return QStringLiteral("SELECT pg_catalog.set_config('search_path'::pg_catalog.text, "
                          "'pg_catalog, cadrelia, pg_temp'::pg_catalog.text, false)");
}

QString instructionIdentitéServeur()
{
    return QStringLiteral("SELECT pg_catalog.pg_has_role('cadrelia_enseignant'::pg_catalog.name, "
                          "'USAGE'::pg_catalog.text), session_user");
}

QString instructionVersionServeur() { return QStringLiteral("SELECT version FROM cadrelia.version_schema"); }

QString instructionHeureServeur() { return QStringLiteral("SELECT pg_catalog.now()"); }

// One section per table; a step of the script that adds columns adds them here under its version.
InstructionsServeur instructionsServeur(int version)
{
    InstructionsServeur i;
    // cadrelia.ensembles: a set is opened here and closed through the one function that lets a login close
    // its own open sets only. A key or a definition bound as null is none, as the columns' default says.
    i.début = version >= versionClésEnsembles
                  ? QStringLiteral("INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut, debut_poste, exercice, "
                                   "definition) VALUES (?, ?, ?, ?, ?, "
                                   "COALESCE(?::pg_catalog.text, ''::pg_catalog.text), "
                                   "COALESCE(?::pg_catalog.text, ''::pg_catalog.text)) ON CONFLICT DO NOTHING")
                  : QStringLiteral("INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut, debut_poste) "
                                   "VALUES (?, ?, ?, ?, ?) ON CONFLICT DO NOTHING");
    i.clôture = QStringLiteral("SELECT cadrelia.clore_ensemble(?::pg_catalog.text, ?::pg_catalog.text, "
                               "?::pg_catalog.int4, ?::pg_catalog.float8)");
    i.effacerÉlève = version >= versionClasses
                         ? QStringLiteral("DELETE FROM cadrelia.ensembles WHERE eleve OPERATOR(pg_catalog.=) "
                                          "?::pg_catalog.text AND (?::pg_catalog.text IS NULL OR "
                                          "COALESCE(classe, ''::pg_catalog.text) OPERATOR(pg_catalog.=) ?::pg_catalog.text) "
                                          "AND arrivee OPERATOR(pg_catalog.<) ?::pg_catalog.timestamptz")
                         : QStringLiteral("DELETE FROM cadrelia.ensembles WHERE eleve OPERATOR(pg_catalog.=) "
                                          "?::pg_catalog.text AND arrivee OPERATOR(pg_catalog.<) ?::pg_catalog.timestamptz");
    i.effacerTout = QStringLiteral("DELETE FROM cadrelia.ensembles WHERE arrivee OPERATOR(pg_catalog.<) "
                                   "?::pg_catalog.timestamptz");
    // cadrelia.questions
    i.question = QStringLiteral("INSERT INTO cadrelia.questions (uid, ensemble, quand, niveau, heure_cible, "
                                "minutes_cible, reponse, reponse_heure, reponse_minutes, verdict, message, juste, "
                                "erreurs, quand_poste) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                "ON CONFLICT DO NOTHING");
    // cadrelia.eleves
    i.noms = QStringLiteral("SELECT eleve FROM cadrelia.eleves");
    // cadrelia.exercices_classe and cadrelia.reglages_classe: written through the functions that stamp the
    // teacher's login and the server's time.
    i.exercices = QStringLiteral("SELECT cle, texte, auteur, quand FROM cadrelia.exercices_classe ORDER BY cle");
    i.réglageRévisions = QStringLiteral("SELECT texte FROM cadrelia.reglages_classe "
                                        "WHERE nom OPERATOR(pg_catalog.=) 'revisions'::pg_catalog.text");
    i.écrireExercice = QStringLiteral("SELECT cadrelia.ecrire_exercice(?::pg_catalog.text, ?::pg_catalog.text)");
    i.supprimerExercice = QStringLiteral("DELETE FROM cadrelia.exercices_classe "
                                         "WHERE cle OPERATOR(pg_catalog.=) ?::pg_catalog.text");
    i.écrireRévisions = QStringLiteral("SELECT cadrelia.ecrire_reglage('revisions'::pg_catalog.text, "
                                       "?::pg_catalog.text)");
    // cadrelia.reponses_eleve: what a classroom login may read of the results, one pupil of its classes at a time.
    if (version >= versionRéponsesÉlève)
        i.réponsesÉlève = QStringLiteral("SELECT ensemble, quand, niveau, heure_cible, minutes_cible, verdict, juste, uid "
                                         "FROM cadrelia.reponses_eleve(?::pg_catalog.text, ?::pg_catalog.int4)");
    // cadrelia.inscrits, whose row security keeps a teacher to her classes; a pupil renamed takes her sets along
    // (the foreign key cascades), and erased, erases them.
    i.classesEnseignées = QStringLiteral("SELECT classe FROM cadrelia.classes_enseignees() AS classe");
    i.inscrits = QStringLiteral("SELECT prenom FROM cadrelia.inscrits WHERE classe OPERATOR(pg_catalog.=) "
                                "?::pg_catalog.text");
    i.sansClasse = QStringLiteral("SELECT DISTINCT eleve FROM cadrelia.ensembles WHERE classe IS NULL LIMIT 1000");
    i.ajouterInscrit = QStringLiteral("INSERT INTO cadrelia.inscrits (classe, prenom) VALUES (?, ?)");
    i.renommerInscrit = QStringLiteral("UPDATE cadrelia.inscrits SET prenom = ?::pg_catalog.text "
                                       "WHERE classe OPERATOR(pg_catalog.=) ?::pg_catalog.text "
                                       "AND prenom OPERATOR(pg_catalog.=) ?::pg_catalog.text");
    i.retirerInscrit = QStringLiteral("DELETE FROM cadrelia.inscrits WHERE classe OPERATOR(pg_catalog.=) "
                                      "?::pg_catalog.text AND prenom OPERATOR(pg_catalog.=) ?::pg_catalog.text");
    // The teacher changes no set herself: the function checks she teaches the class.
    i.fusionnerInscrits = QStringLiteral("SELECT cadrelia.fusionner_eleves(?::pg_catalog.text, ?::pg_catalog.text, "
                                         "?::pg_catalog.text)");
    return i;
}
