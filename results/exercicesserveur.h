// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class's own sets and review setting on the school's server: read by every login, written and erased by
// a teacher's (the server's grants say so). Each call opens a connection of its own and waits for the
// network: it is run on a thread of its own (FilsServeur), never on the window's.

#include "core/copieclasse.h"
#include "core/resultat.h"

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

// What the server holds; the reason in French, with what to do, when it cannot be read. enseignant, when
// given, is told whether the login is a teacher's.
Résultat<CopieClasse> lireClasseServeur(const QString &connexion, bool *enseignant = nullptr);
Résultat<> écrireExerciceServeur(const QString &connexion, const QString &clé, const QString &texte);
Résultat<> supprimerExerciceServeur(const QString &connexion, const QString &clé);
Résultat<> écrireRévisionsServeur(const QString &connexion, const QString &texte);

// Reads the server and, when it answers, replaces the copy kept in fichierCopie; when it does not, the copy
// stays as it was, for the sets last read to be used.
Résultat<CopieClasse> actualiserCopieClasse(const QString &connexion, const QString &fichierCopie,
                                            bool *enseignant = nullptr);

// Runs work on threads of its own and gives each value back on the object's thread; destroyed, it waits for
// the threads still running (at most the connection's timeout) and drops their values.
class FilsServeur : public QObject {
public:
    using QObject::QObject;
    ~FilsServeur() override;

    template <typename T>
    void lancer(std::function<T()> travail, std::function<void(const T &)> fini)
    {
        ++enCours;
        QThread *fil = QThread::create([this, travail = std::move(travail), fini = std::move(fini)] {
            auto valeur = std::make_shared<T>(travail());
            QMetaObject::invokeMethod(
                this, [this, fini, valeur] {
                    --enCours;
                    fini(*valeur);
                },
                Qt::QueuedConnection);
        });
        fil->setParent(this);
        connect(fil, &QThread::finished, fil, &QObject::deleteLater);
        fil->start();
    }
    // Work whose value has not come back yet.
    int occupés() const { return enCours; }

private:
    int enCours = 0;
};
