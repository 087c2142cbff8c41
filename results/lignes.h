// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A row of the questions table read back as the question it was: one list of columns for every reader,
// so that a column added to the table is read everywhere at once.

#include "results/releve.h"

class QSqlQuery;

// The columns, to follow "SELECT" with the table's name or alias before each: colonnesQuestion("q.").
QString colonnesQuestion(const QString &préfixe = {});
// The question from the row the query stands on, its columns from the first given on.
QuestionJugée questionLue(const QSqlQuery &q, int première);

QDateTime dateLue(const QVariant &v);
