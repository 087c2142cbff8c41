// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running copy per user and display. A later start asks the running copy to bring its window
// forward and ends; a copy that does not answer within a second is not waited for.

#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <functional>
#include <optional>

class QLocalSocket;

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
    std::optional<QLockFile> verrou; // held from the decision until the name is taken
    bool nomÀPrendre = false;
    QLocalServer serveur;
};
