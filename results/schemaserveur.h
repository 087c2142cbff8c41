// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The school server's schema, as the script shipped with the program (packaging/cadrelia-serveur.sql)
// makes it. The version lives in the table version_schema.

#include <QString>

constexpr int versionServeur = 2;

// The script's part that makes the tables and brings an older schema up to date; run by a teacher's login.
QString partieSchémaServeur();
