// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/traces.h"

#include <QMutex>
#include <QtGlobal>
#include <algorithm>

namespace {

struct Trace {
    QString catégorie, texte;
};

// Guards reçues, since Qt calls the handler on whichever thread logs the message.
QMutex verrou;
QList<Trace> reçues;
QtMessageHandler précédent = nullptr;

void recevoir(QtMsgType genre, const QMessageLogContext &contexte, const QString &texte)
{
    if (genre == QtWarningMsg) {
        const QMutexLocker garde(&verrou);
        reçues.append({QString::fromUtf8(contexte.category ? contexte.category : ""), texte});
    }
    // Outside the lock's block, so the earlier handler runs without holding verrou.
    if (précédent)
        précédent(genre, contexte, texte);
}

} // namespace

Traces::Traces()
{
    const QMutexLocker garde(&verrou);
    reçues.clear();
    // Kept for recevoir to forward to and for the destructor to put back.
    précédent = qInstallMessageHandler(recevoir);
}

Traces::~Traces()
{
    // Put back before the list is emptied, so that later warnings go straight to the earlier
    // handler.
    qInstallMessageHandler(précédent);
    const QMutexLocker garde(&verrou);
    reçues.clear();
}

int Traces::nombre(const char *catégorie, const QString &texte) const
{
    const QMutexLocker garde(&verrou);
    return int(std::count_if(reçues.cbegin(), reçues.cend(), [&](const Trace &t) {
        return t.catégorie == QLatin1String(catégorie) && t.texte.contains(texte);
    }));
}
