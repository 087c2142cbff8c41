// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A child's review read from the results kept: that child's judged questions, each with the kind of
// question it was asked in, and nobody else's.

#include "core/revisions.h"
#include "results/lu.h"
#include "results/releve.h"

#include <map>
#include <optional>

struct Ensemble;

// The kind of question a kept question was asked in: from the judge that judged it where its table tells
// (the hands of a set of whole hours, of minutes, of quarters, of "moins"; the lists), else from the set as
// it was played; none when neither tells.
std::optional<FaçonDeDemander> façonJugée(const QuestionJugée &question, const Ensemble *joué);

// The set as it was played: one of the program's, or the class set kept with the results.
std::optional<Ensemble> ensembleJoué(const EnsembleJoué &ensemble);

// Each child's missed times, by class and name, from that child's answers alone.
using HeuresManquées = std::map<Inscrit, std::vector<HeureManquée>>;
HeuresManquées heuresManquéesParÉlève(const Relevé &relevé);
class QSqlDatabase;
// Each child's answers from a results database, file or server, or one child's, reading only what a review
// needs; a class set is known there by the judges of its hands and lists alone.
Lu<std::map<QString, std::vector<RéponseDonnée>>> lireRéponses(QSqlDatabase &base, const std::optional<QString> &élève);
// The same from a results database, file or server, reading only what a review needs, the answers to the times
// each pupil missed; a class set is known there by the judges of its hands and lists alone.
Lu<HeuresManquées> lireHeuresManquées(QSqlDatabase &base);
// One pupil's answers as the school's server gives them to any of its logins: of the classes the login serves
// or teaches alone, of the last days, the latest first and at most 20,000. None when the server's schema is
// older than that reading or the reading fails, with a trace.
inline constexpr int joursRéponsesServeur = 90;
std::optional<std::vector<RéponseDonnée>> lireRéponsesServeur(QSqlDatabase &serveur, const QString &élève,
                                                              int jours = joursRéponsesServeur);
// That child's; none for a child who never missed.
const std::vector<HeureManquée> &heuresDe(const HeuresManquées &manquées, const Inscrit &élève);
// How many of the times are due now.
int nombreÀRevoir(const std::vector<HeureManquée> &heures, const QDateTime &maintenant);

// Where a time stands, as the teacher reads it: "à revoir", "acquise", "revenue".
QString texteStatut(Statut statut);
