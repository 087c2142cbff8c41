// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is kept of the sets a child played: each set, and each question as it was judged.

#include <QDateTime>
#include <QString>
#include <optional>
#include <tuple>
#include <vector>

// A pupil as a teacher tells one from another: the first name and, on a school's server, the class its sets were
// kept under. The class is empty in a computer's own file, which holds one class, and for a set of no class.
struct Inscrit {
    QString classe, prénom;
    bool operator==(const Inscrit &) const = default;
    bool operator<(const Inscrit &o) const { return std::tie(classe, prénom) < std::tie(o.classe, o.prénom); }
};
// Where pupils of more than one class are seen, each is named with the class: "Léa (CM1)"; else the first name alone.
bool plusieursClasses(const std::vector<Inscrit> &inscrits);
QString nomMontré(const Inscrit &inscrit, bool avecClasse);

struct QuestionJugée {
    QDateTime quand;
    int niveau = 1;
    int heureCible = 0, minutesCible = 0; // the time the child had to read or set
    QString réponse;                      // the hands, the lists or the boxes, as the child left them
    std::optional<int> heureRéponse, minutesRéponse; // none when the answer is not one time
    QString verdict; // the judge's table and row, "Hmatin 3"
    QString message; // what the judge said, in words a teacher reads
    bool juste = false;
    unsigned erreurs = 0; // GenreErreur, from the judge's row
};

// interrompu: still under way when the program stopped without closing it (a crash, the power cut).
enum class FinEnsemble { enCours, terminé, abandonné, interrompu };

struct EnsembleJoué {
    QString clé; // unique, made when the set starts
    QString élève;
    QString ensemble; // the set's menu path
    QDateTime début, fin;
    FinEnsemble état = FinEnsemble::enCours;
    double score = 0; // out of 20, as shown to the child
    std::vector<QuestionJugée> questions;
    QString exercice = {};   // the set's stable key, "matinsoirmin" or a class set's own; empty when kept before keys
    QString définition = {}; // a class set's file as it was played, so that it reads right once changed or removed
    QString classe = {};     // as read from a school's server; empty in a computer's own file
    Inscrit inscrit() const { return {classe, élève}; }
};

// Every set kept, oldest first.
using Relevé = std::vector<EnsembleJoué>;

QStringList élèves(const Relevé &relevé);
// A time as the results write it everywhere: "6 h 00".
QString texteHeure(int heure, int minutes);
// A count and its noun, plural from 2 on as French has it: "0 question", "1 question", "2 questions";
// each word of the noun takes it, "2 exercices terminés".
QString combien(int n, const char *nom);
QString texteÉtat(FinEnsemble état);

// A set's score out of 20: the one the child was shown once the set is closed; while it runs, or when a crash
// cut it, counted from its questions the way the child's is, truncated to a tenth.
double noteSur20(FinEnsemble état, double noteGardée, int questions, int justes);
double noteSur20(const EnsembleJoué &ensemble);
// The mark in the French way, never without its questions: "en cours, 3 questions : 6,7".
QString texteNote(FinEnsemble état, int questions, double note);
