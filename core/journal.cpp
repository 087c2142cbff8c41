// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/journal.h"

// Defines the logging categories with their default thresholds: warnings show, except in
// cadrelia.reglages, where only critical messages do until logging rules change that.
Q_LOGGING_CATEGORY(journalSon, "cadrelia.son", QtWarningMsg)
Q_LOGGING_CATEGORY(journalDonnées, "cadrelia.donnees", QtWarningMsg)
Q_LOGGING_CATEGORY(journalRéglages, "cadrelia.reglages", QtCriticalMsg)
Q_LOGGING_CATEGORY(journalRésultats, "cadrelia.resultats", QtWarningMsg)
Q_LOGGING_CATEGORY(journalBureau, "cadrelia.bureau", QtWarningMsg)
Q_LOGGING_CATEGORY(journalDémarrage, "cadrelia.demarrage", QtWarningMsg)
