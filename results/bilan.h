// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the teacher reads of the results: each set's figures, one line per child for the class, a child's
// progress per kind of set and level. Read by queries in plain SQL that run the same on SQLite and on
// PostgreSQL, over the tables of the results (ensembles, questions), given an open connection on them.

#include "results/erreurs.h"

#include <QDate>

class QSqlDatabase;

// Days from du to au, both included; a date left invalid does not bound.
struct Période {
    QDate du, au;
    bool contient(const QDateTime &quand) const;
    // "du 2 mars 2026 au 6 mars 2026", "depuis le début"…
    QString texte() const;
};
// Its bounds as the ISO text of the tables' dates, for SQL: from du's first instant, before the day after au.
QString borneDu(const Période &p);
QString borneAu(const Période &p);

// One set with its questions counted.
struct BilanEnsemble {
    QString élève, clé, ensemble;
    QDateTime début;
    FinEnsemble état = FinEnsemble::enCours;
    int niveau = 1;
    int questions = 0, justes = 0;
    Décompte erreurs{}; // questions with each kind of mistake, in the order of genresErreur
    // Out of the questions of the set, from 0 to 1: a short set weighs no more than its questions.
    double partJustes() const;
    double part(std::size_t genre) const;
};

// The sets that have questions, oldest first; every child's when élève is empty. Nothing when the
// reading fails.
std::vector<BilanEnsemble> bilanEnsembles(QSqlDatabase &base, const Période &période, const QString &élève = {});
// The same figures counted from sets already read, for those that are in no table yet.
std::vector<BilanEnsemble> bilanEnsembles(const Relevé &relevé);

// Every child with a set kept, in the French order of the names.
QStringList élèvesInscrits(QSqlDatabase &base);
// The same order for any list of names.
void trierNoms(QStringList &noms);

enum class Tendance { inconnue, mieux, stable, moinsBien };
QString texteTendance(Tendance t);
// The share of right answers of the last sets against the sets just before them, each side weighed by
// its questions; unknown below two sets.
Tendance tendance(const std::vector<const BilanEnsemble *> &ensemblesDeLÉlève);

struct LigneClasse {
    QString élève;
    QDateTime dernièreFois;
    int terminés = 0, questions = 0, justes = 0;
    std::optional<GenreErreur> plusFréquente; // none without a mistake
    Tendance tendance = Tendance::inconnue;
    double partJustes() const { return questions ? double(justes) / questions : 0; }
};
// One line per child, in the order of the names.
std::vector<LigneClasse> bilanClasse(const std::vector<BilanEnsemble> &ensembles);

// One kind of set at one level: its sets in order, each with its date and share of right answers.
struct Progression {
    QString ensemble;
    int niveau = 1;
    std::vector<const BilanEnsemble *> ensembles;
};
// In the order of the names of the sets, then of the levels.
std::vector<Progression> progressions(const std::vector<BilanEnsemble> &ensembles);
