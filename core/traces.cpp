// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/traces.h"

// Defines the logging category whose messages can be filtered as cadrelia.resultats.
Q_LOGGING_CATEGORY(traceResultats, "cadrelia.resultats")
