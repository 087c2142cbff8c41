// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the results file of a folder as the program does, with a server that never answers, and reads it:
// a damaged file is recovered on the way. Prints the sets read.
// Usage: repreneur <data folder>

#include "results/magasin.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (application.arguments().size() < 2) {
        std::fprintf(stderr, "usage: repreneur <folder>\n");
        return 2;
    }
    MagasinRésultats magasin(application.arguments()[1], OptionsServeur{"host=127.0.0.1 port=1 connect_timeout=1"});
    std::printf("%zu\n", magasin.lire()->size());
    return 0;
}
