// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the teacher reads of the results: each set's figures, one line per child for the class, a child's
// progress per kind of set and level. Read by queries in plain SQL that run the same on SQLite and on
// PostgreSQL, over the tables of the results (ensembles, questions), given an open connection on them.

#include "results/erreurs.h"
#include "results/lu.h"

#include <QDate>
#include <array>

class QSqlDatabase;
class QSqlQuery;

// Days from du to au, both included; a date left invalid does not bound.
struct Période {
    QDate du, au;
    bool contient(const QDateTime &quand) const;
    // "du 2 mars 2026 au 6 mars 2026", "depuis le début"…
    QString texte() const;
    bool operator==(const Période &) const = default;
};
// The periods a teacher picks, in the order offered.
enum class PériodeNommée { aujourdhui, cetteSemaine, semaineDernière, ceMois, depuisLaRentrée, toujours };
constexpr std::array<PériodeNommée, 6> périodesNommées = {
    PériodeNommée::aujourdhui, PériodeNommée::cetteSemaine, PériodeNommée::semaineDernière,
    PériodeNommée::ceMois, PériodeNommée::depuisLaRentrée, PériodeNommée::toujours};
QString nomPériode(PériodeNommée p);
// Weeks from Monday; the school year from the 1st of September.
Période période(PériodeNommée p, const QDate &aujourdhui);

// Its bounds as the ISO text of the tables' dates, for SQL: from du's first instant, before the day after au.
QString borneDu(const Période &p);
QString borneAu(const Période &p);

// Questions and their right answers.
struct Compte {
    int questions = 0, justes = 0;
    double part() const { return questions ? double(justes) / questions : 0; }
    Compte &operator+=(const Compte &c)
    {
        questions += c.questions;
        justes += c.justes;
        return *this;
    }
};

// The kinds of time a teacher follows week by week; a question may be of several, or of none.
enum class SorteHeure { entières, demies, quarts, moins, aprèsMidi };
constexpr std::array<SorteHeure, 5> sortesHeure = {SorteHeure::entières, SorteHeure::demies, SorteHeure::quarts,
                                                   SorteHeure::moins, SorteHeure::aprèsMidi};
QString nomSorte(SorteHeure sorte);
bool estDeSorte(const QuestionJugée &question, SorteHeure sorte);
constexpr int niveauxJeu = 3;

// One set with its questions counted.
struct BilanEnsemble {
    QString élève, clé, ensemble;
    QString classe; // as in EnsembleJoué
    Inscrit inscrit() const { return {classe, élève}; }
    QDateTime début;
    FinEnsemble état = FinEnsemble::enCours;
    int niveau = 1; // the highest reached
    int questions = 0, justes = 0;
    Décompte erreurs{}; // questions with each kind of mistake, in the order of genresErreur
    double score = 0;   // as kept: the child's once the set is closed
    QDateTime dernière; // the last question's time
    std::array<Compte, niveauxJeu> parNiveau{};        // levels 1 to 3
    std::array<Compte, sortesHeure.size()> parSorte{}; // in the order of sortesHeure
    // Out of the questions of the set, from 0 to 1: a short set weighs no more than its questions.
    double partJustes() const;
    double part(std::size_t genre) const;
    double note() const { return noteSur20(état, score, questions, justes); }
};

// The sets that have questions, oldest first; every child's when none is named.
// Without détaillés, parNiveau, parSorte and dernière are left empty: the class's lines need none of them,
// and counting them takes twice as long.
Lu<std::vector<BilanEnsemble>> bilanEnsembles(QSqlDatabase &base, const Période &période,
                                              const std::optional<Inscrit> &élève = std::nullopt, bool détaillés = true);
// The same figures counted from sets already read, for those that are in no table yet.
std::vector<BilanEnsemble> bilanEnsembles(const Relevé &relevé);

// The sets of ensembles e begun in the period, and of one pupil when one is named: the condition, then its values
// bound in order. classes: the tables keep each set's class.
QString filtreEnsembles(const std::optional<Inscrit> &élève, bool classes);
// A set's class as read from ensembles under that alias: none is an empty text.
QString colonneClasse(bool classes, const QString &alias = QStringLiteral("e"));
void lierFiltre(QSqlQuery &q, const Période &p, const std::optional<Inscrit> &élève, bool classes);
// The version of a school's server's schema (results/schemaserveur.h); 0 for a computer's file.
int versionDesTables(QSqlDatabase &base);
// Whether the tables are a school's server's that keep each set's class; a computer's file keeps none.
bool tablesAvecClasses(QSqlDatabase &base);
// Every child with a set kept, in the French order of the names, then of the classes.
Lu<std::vector<Inscrit>> inscritsLus(QSqlDatabase &base);
// Their first names, each once.
Lu<QStringList> élèvesInscrits(QSqlDatabase &base);
QStringList prénomsDe(const std::vector<Inscrit> &inscrits);
// The same order for any list of names.
void trierNoms(QStringList &noms);
void trierInscrits(std::vector<Inscrit> &inscrits);

enum class Tendance { inconnue, mieux, stable, moinsBien };
QString texteTendance(Tendance t);
// Like is compared with like: the sets of one exercise, finished, of 6 questions or more. Of each exercise
// with 2 such sets or more on each side, the share of right answers of its last sets (3 at most) against
// as many just before, each side weighed by its questions; the exercises' gaps weighed by their questions.
// Unknown without such an exercise.
Tendance tendance(const std::vector<const BilanEnsemble *> &ensemblesDeLÉlève);
constexpr int questionsPourTendance = 6;

struct LigneClasse {
    QString élève, classe;
    Inscrit inscrit() const { return {classe, élève}; }
    QDateTime dernièreFois;
    int terminés = 0, questions = 0, justes = 0;
    std::optional<int> àRevoir; // the times of the child's review due now; none until they are read
    std::optional<GenreErreur> plusFréquente; // none without a mistake
    Tendance tendance = Tendance::inconnue;
    double partJustes() const { return questions ? double(justes) / questions : 0; }
};
// One line per child of each class, in the order of the names, then of the classes.
std::vector<LigneClasse> bilanClasse(const std::vector<BilanEnsemble> &ensembles);

// One exercise: its sets in order, each with its date and share of right answers; its questions' right
// answers level by level; its trend.
struct Progression {
    QString ensemble;
    std::vector<const BilanEnsemble *> ensembles;
    std::array<Compte, niveauxJeu> parNiveau{};
    Tendance tendance = Tendance::inconnue;
};
// One per exercise, in the French order of their names.
std::vector<Progression> progressions(const std::vector<BilanEnsemble> &ensembles);

// A sitting: sets that follow one another with less than pauseSéance between the last question of one and
// the start of the next.
struct Séance {
    QDateTime début, fin; // the first set's start, the last question
    int ensembles = 0;
    Compte compte;
    qint64 secondes() const { return début.secsTo(fin); }
};
constexpr qint64 pauseSéance = 20 * 60; // s
// A child's sittings, oldest first.
std::vector<Séance> séances(const std::vector<const BilanEnsemble *> &ensemblesDeLÉlève);
// "1 h 05 min", "12 min", "moins d'une minute"
QString texteDurée(qint64 secondes);

// A week, Monday to Sunday, of a child's questions, kind by kind of time.
struct Semaine {
    QDate lundi;
    Compte toutes;
    std::array<Compte, sortesHeure.size()> parSorte{};
};
// The weeks with questions, oldest first.
std::vector<Semaine> semaines(const std::vector<const BilanEnsemble *> &ensemblesDeLÉlève);
// "75 % (12 questions)", "—" without a question.
QString textePart(const Compte &c);
