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

// Times are written as UTC text, "2026-03-02T08:15:00.000Z", so that they compare as text whatever the computer's
// time zone; read back in this computer's local time. Text without its zone, as older files wrote it, is local time.
QString texteDate(const QDateTime &d);
QDateTime dateLue(const QVariant &v);
// The same instant, in UTC: the usual text of the tables read by hand, for readers of thousands of rows.
QDateTime instantLu(const QVariant &v);
