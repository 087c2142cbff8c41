// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout of the results database and the steps that bring any older file up to date.

#include <QStringList>
#include <span>

class QSqlDatabase;
class QSqlError;

// Step k (from 0) takes a file from version k to version k + 1; the version lives in PRAGMA user_version.
std::span<const QStringList> migrations();
int versionActuelle();

// Brings the file to the current version, each step in its own transaction. On failure, the error;
// the file is then left at the last version reached.
QSqlError migrer(QSqlDatabase &base);

// The version from which the times are UTC text; before, this computer's local time. Rows read back from an
// older file are given the same rewriting as its migration would.
constexpr int versionHeuresUTC = 6;
QSqlError heuresEnUTC(QSqlDatabase &base);
