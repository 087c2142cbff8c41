// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a failure leaves its trace: one logging category per kind of trouble, for a teacher or an IT person
// to read on the standard error; the child sees nothing of it. QT_LOGGING_RULES switches them, for example
// QT_LOGGING_RULES="cadrelia.*=true" for everything.

#include <QLoggingCategory>

// The sound server and the recordings.
Q_DECLARE_LOGGING_CATEGORY(journalSon)
// The program's files: pictures and help.
Q_DECLARE_LOGGING_CATEGORY(journalDonnées)
// The settings files. Off by default: a session that never saved a choice finds no file at every start.
Q_DECLARE_LOGGING_CATEGORY(journalRéglages)
// The results database and the files written from it.
Q_DECLARE_LOGGING_CATEGORY(journalRésultats)
// The desktop: the single copy, the translations.
Q_DECLARE_LOGGING_CATEGORY(journalBureau)
// How long the start takes. Off by default.
Q_DECLARE_LOGGING_CATEGORY(journalDémarrage)
