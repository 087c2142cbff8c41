// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sets a teacher makes for the class: one `NAME.exercice` text file each, `key=value` lines. One check
// turns a definition into the set's value or tells why it cannot be one; the file reader, the teacher's editor
// and the server's reader all go through it, and the editor writes a value back as the file's text.

#include "core/ensembles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Why a definition is refused: where, and in French for the teacher.
struct Raison {
    QString fichier;
    int ligne = 0;   // 1 for the first line; 0 when it is the whole file or a key left out
    QString clé;     // the key the reason is about ("heures"), empty for the whole file
    QString pourquoi;
};

// The key=value pairs of a definition as they were written, with their lines.
struct Définition {
    struct Entrée {
        QString clé, valeur;
        int ligne = 0;
    };
    QString fichier;
    std::vector<Entrée> entrées;
    std::vector<Raison> raisons; // what could not even be read as key=value

    // An editor's fields, in the order given; no line numbers.
    static Définition depuisChamps(const std::vector<std::pair<QString, QString>> &champs);
};

// The keys of a file, in the order the editor writes them.
inline constexpr const char *clésDéfinition[] = {"clé", "nom", "heures", "minutes", "questions", "consigne", "pour"};

// A file's bytes as key=value lines: blank lines and # comments skipped, invalid UTF-8 refused.
Définition lireDéfinition(const QString &fichier, const QByteArray &contenu);

struct Validation {
    std::optional<Ensemble> ensemble; // none when there are reasons
    std::vector<Raison> raisons;
};
// The value of the set, or every reason it is refused.
Validation validerEnsemble(const Définition &définition);

// The file's text for the set; read back, it gives the same value.
QString texteEnsemble(const Ensemble &ensemble);
// The introduction of a set without "consigne", in the style of the eight sets'.
QString introductionParDéfaut(const Ensemble &ensemble);
// A new key for a set being made, kept in its file so that renaming it keeps its results together.
QString nouvelleCléEnsemble();

// The longest file read; anything longer is refused unread.
inline constexpr qint64 tailleMaxDéfinition = 64 * 1024;
// At most this many class sets are offered; the files past them, in the order read, are refused.
inline constexpr int ensemblesClasseMax = 200;

// Where the sets are found, the first winning over the later for the same name: the account's data folder
// (XDG_DATA_HOME/cadrelia/exercices) and the computer's (/etc/cadrelia/exercices).
QStringList dossiersEnsemblesClasse();

struct LectureEnsembles {
    std::vector<Ensemble> ensembles; // sorted by name
    std::vector<Raison> refus;       // each already traced in cadrelia.donnees
};
// Every NAME.exercice of the folders. A file refused leaves one trace naming the file, the line and the reason.
LectureEnsembles lireEnsemblesClasse(const QStringList &dossiers);
// Adds the sets of a source that wins over those already there: a set of the same name replaces its namesake.
void préférerEnsembles(std::vector<Ensemble> &ensembles, std::vector<Ensemble> gagnants);
