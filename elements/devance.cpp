// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/devance.h"

// Keeps the shared pool of two threads and empties it: the queue is cleared first, so that the
// wait covers begun work alone.
QThreadPool &filsDevancés()
{
    static QThreadPool fils;
    fils.setMaxThreadCount(2);
    return fils;
}

void attendreDevancés()
{
    filsDevancés().clear();
    filsDevancés().waitForDone();
}
