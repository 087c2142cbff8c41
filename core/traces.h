// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logging categories: what goes wrong is written there, for the IT person, never shown to the child.

#include <QLoggingCategory>

// The results: the file, the school's server.
Q_DECLARE_LOGGING_CATEGORY(traceResultats)
