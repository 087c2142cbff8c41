// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lignedecommande.h"

#include "core/dossierprogramme.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

const char *const texteAide =
    "Utilisation : cadrelia [--version | --help]\n"
    "Apprendre à lire l'heure sur une horloge à aiguilles.\n"
    "\n"
    "  --version  affiche la version et le dossier des images, enregistrements et aide utilisés\n"
    "  --help     affiche cette aide\n"
    "\n"
    "Sans ces options, la fenêtre s'ouvre ; tout autre argument est ignoré.\n"
    "Le choix « chiffres ou lettres » est gardé dans le fichier DizE.win du dossier de travail.\n";

} // namespace

// Arguments are read from the left and the first one recognised ends the search: "--version
// --help" prints the version only.
std::optional<int> répondreÀLaLigneDeCommande(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(texteAide, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            // A core application only, for the program's path: no display is needed.
            QCoreApplication application(argc, argv);
            // CADRELIA_VERSION must be a string literal, since the compiler joins it to the
            // literals on either side.
            const QString texte = QStringLiteral("Cadrelia " CADRELIA_VERSION "\n")
                                  + inventaireDonnées(dossierProgramme(QCoreApplication::applicationFilePath()));
            // The converted bytes are a temporary that lives until fputs has returned.
            std::fputs(texte.toLocal8Bit().constData(), stdout);
            return 0;
        }
    }
    // No application object is alive on this path, so the caller is free to create the one for the
    // window.
    return std::nullopt;
}
