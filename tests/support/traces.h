// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The warnings the program leaves while a Traces lives, from any thread, for a test to look for; each is
// still passed on to the test's own handler, so that it shows in the test's output.

#include <QList>
#include <QString>

class Traces {
public:
    Traces();
    ~Traces();
    Traces(const Traces &) = delete;
    Traces &operator=(const Traces &) = delete;

    // The warnings of that category that hold that text.
    int nombre(const char *catégorie, const QString &texte) const;
};
