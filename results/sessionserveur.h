// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's editors' calls to the school's server: each opens a connection of its own on the calling
// thread and waits for the network, so it is run on a thread of its own (FilsServeur), never on the window's.

#include <QObject>
#include <QString>
#include <QThread>
#include <functional>
#include <memory>

class QSqlDatabase;
class QSqlQuery;

// A connection of the calling thread, removed when it goes. erreur says, in French with what to do, why it
// cannot be used: the server out of reach, no schema this login can read, or a schema older than versionMin
// (trop ancien then says what is missing).
class SessionServeur {
public:
    SessionServeur(const QString &connexion, int versionMin, const QString &tropAncien);
    ~SessionServeur();
    SessionServeur(const SessionServeur &) = delete;
    SessionServeur &operator=(const SessionServeur &) = delete;

    QSqlDatabase base() const;
    QString erreur; // empty when the session can be used
    bool enseignant = false;
    int version = 0;

private:
    static QString schémaAbsent(const QSqlQuery &q);
    const QString nom;
};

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
