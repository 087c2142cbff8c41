// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/premiereimage.h"

#include "core/journal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>

// Filters the whole application's events until the first paint, then queues a callback; the two
// functions below use this to log that moment and to hold work back until after it.
PremièreImage::PremièreImage(std::function<void()> peinte) : Peinte(std::move(peinte))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool PremièreImage::eventFilter(QObject *objet, QEvent *e)
{
    if (e->type() == QEvent::Paint && !vue) {
        vue = true;
        QCoreApplication::instance()->removeEventFilter(this);
        // The filter sees the paint before the widget does, so the zero timer lets that paint
        // finish before the callback runs.
        QTimer::singleShot(0, this, [this] { Peinte(); });
    }
    return QObject::eventFilter(objet, e);
}

void journaliserPremièreImage(QObject *propriétaire)
{
    if (!journalDémarrage().isInfoEnabled())
        return;
    auto *image = new PremièreImage([] {
        using namespace std::chrono;
        qCInfo(journalDémarrage, "first frame at %.6f", duration<double>(system_clock::now().time_since_epoch()).count());
    });
    // The owner deletes the watcher, which stays idle once it has fired.
    image->setParent(propriétaire);
}

void aprèsPremièreImage(QObject *propriétaire, std::function<void()> travail)
{
    auto *image = new PremièreImage([propriétaire, t = std::move(travail)] { QTimer::singleShot(0, propriétaire, t); });
    image->setParent(propriétaire);
}
