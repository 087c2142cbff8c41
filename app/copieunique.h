// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running copy per user and display. A later start asks the running copy to bring its window
// forward and ends; a copy that does not answer within a second is not waited for.

#include <QLocalServer>
#include <QString>
#include <functional>
#include <optional>

class QLocalSocket;

// An exclusive lock on a file, which the kernel holds for this process and drops when it ends, even by a crash.
// Unlike a lock file's contents it writes nothing to the disk.
class VerrouFichier {
public:
    explicit VerrouFichier(const QString &chemin);
    ~VerrouFichier();
    VerrouFichier(const VerrouFichier &) = delete;
    VerrouFichier &operator=(const VerrouFichier &) = delete;
    // False when another process still holds it after ms milliseconds, or when the file cannot be opened.
    bool prendre(int ms);

private:
    int fd;
};

class CopieUnique {
public:
    // The socket's full path; by default one per user and display, in the user's runtime folder.
    explicit CopieUnique(const QString &cheminServeur = cheminParDéfaut());

    // True when a running copy has answered that its window came forward: this process should end.
    // Otherwise this copy is to take the name, unless a copy that does not answer still holds it.
    bool confiéeÀLaCopieEnCours();
    // Takes the name, once this copy's window is on the screen. Until then a later start waits for it, so that it
    // is brought to this copy's window instead of starting beside it.
    void prendreLeNom();
    bool écoute() const { return serveur.isListening(); }

    // Runs in the running copy at each later start.
    std::function<void()> Appel;

    static QString cheminParDéfaut();

private:
    void répondre(QLocalSocket *client);

    QString chemin;
    std::optional<VerrouFichier> verrou; // held from the decision until the name is taken
    bool nomÀPrendre = false;
    QLocalServer serveur;
};
