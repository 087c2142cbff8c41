// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lignedecommande.h"

#include "core/cleenseignant.h"
#include "core/dossierprogramme.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace {

// Answers the options from the terminal and gives the exit status, or nothing when no argument is
// recognised. The first recognised argument decides and those after it are not looked at, except
// the file name of --code-enseignant. Setting the code goes through a hidden reading, a check and
// a confirmation before anything is written: status 1 means the code was refused, 2 that the
// writing failed.
const char *const texteAide =
    "Utilisation : cadrelia [--version | --help | --code-enseignant [FICHIER]]\n"
    "Apprendre à lire l'heure sur une horloge à aiguilles.\n"
    "\n"
    "  --version           affiche la version et le dossier des images, enregistrements et aide utilisés\n"
    "  --help              affiche cette aide\n"
    "  --code-enseignant   demande le code de l'enseignant (4 à 12 chiffres ou lettres) et en écrit\n"
    "                      l'empreinte dans /etc/cadrelia/enseignant.conf (ou FICHIER), pour tous les\n"
    "                      comptes de l'ordinateur ; sert aussi à remplacer un code oublié\n"
    "\n"
    "Sans ces options, la fenêtre s'ouvre ; tout autre argument est ignoré.\n"
    "Le choix « chiffres ou lettres » est gardé dans le fichier DizE.win du dossier de travail.\n";

// One line of the standard input, not echoed on a terminal.
QString ligneSecrète(const char *invite)
{
    // Piped input has no echo to switch off, so it gets neither prompt nor terminal change.
    const bool terminal = ::isatty(STDIN_FILENO) != 0;
    termios avant{};
    if (terminal) {
        // Prompts go to the standard error, which leaves the standard output to the final result.
        std::fputs(invite, stderr);
        ::tcgetattr(STDIN_FILENO, &avant);
        // A copy is changed and avant stays untouched, since it is what restores the terminal
        // after the reading.
        termios muet = avant;
        muet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &muet);
    }
    // At most 255 bytes are taken. The line end kept by fgets goes with trimmed(), and an end of
    // input gives an empty string.
    char ligne[256] = {};
    const bool lue = std::fgets(ligne, sizeof ligne, stdin) != nullptr;
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &avant);
        // The Enter key was not echoed either, so the cursor is still on the prompt's line.
        std::fputs("\n", stderr);
    }
    return lue ? QString::fromLocal8Bit(ligne).trimmed() : QString();
}

// The code asked twice on a terminal, once from a script; its hash written for every account.
int écrireCodeEnseignant(const char *fichier)
{
    const QString code = ligneSecrète("Code de l'enseignant (4 à 12 chiffres ou lettres) : ");
    if (!codeAcceptable(code)) {
        std::fputs("Le code doit avoir de 4 à 12 chiffres ou lettres ; rien n'a été écrit.\n", stderr);
        return 1;
    }
    // The terminal test comes first: for a script the second reading does not take place, and its
    // input needs just one line.
    if (::isatty(STDIN_FILENO) && ligneSecrète("Le même code, une seconde fois : ") != code) {
        std::fputs("Les deux codes diffèrent ; rien n'a été écrit.\n", stderr);
        return 1;
    }
    // Without a file name, the first of the known places is the target.
    const QString cible = fichier ? QString::fromLocal8Bit(fichier) : fichiersCléEnseignant().front();
    const Résultat<> écrit = écrireEmpreinte(cible, empreinteDuCode(code), true);
    if (!écrit) {
        std::fputs((écrit.raison() + '\n').toLocal8Bit().constData(), stderr);
        return 2;
    }
    std::fputs(QString::fromUtf8("Le code de l'enseignant est enregistré dans « %1 ».\n").arg(cible).toLocal8Bit().constData(),
               stdout);
    return 0;
}

} // namespace

std::optional<int> répondreÀLaLigneDeCommande(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(texteAide, stdout);
            return 0;
        }
        // A following argument that starts with "-" is not taken as the file: "--code-enseignant
        // --help" writes to the default place and does not show the help.
        if (std::strcmp(argv[i], "--code-enseignant") == 0)
            return écrireCodeEnseignant(i + 1 < argc && argv[i + 1][0] != '-' ? argv[i + 1] : nullptr);
        if (std::strcmp(argv[i], "--version") == 0) {
            // A core application only, for the program's path: no display is needed.
            QCoreApplication application(argc, argv);
            const QString texte = QStringLiteral("Cadrelia " CADRELIA_VERSION "\n")
                                  + inventaireDonnées(dossierProgramme(QCoreApplication::applicationFilePath()));
            std::fputs(texte.toLocal8Bit().constData(), stdout);
            return 0;
        }
    }
    return std::nullopt;
}
