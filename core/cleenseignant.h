// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's key: a code of 4 to 12 letters or digits, kept only as a salted slow hash, in the computer's
// file that IT writes ("cadrelia --code-enseignant") or else in the account's; and the gate that asks for it,
// which makes a child who tries codes wait longer and longer.

#include "core/resultat.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

// Whether a typed code can be a teacher's code; the code as it is compared, blanks trimmed.
bool codeAcceptable(const QString &code);
QString codeNormalisé(const QString &code);

// The code's hash with its salt and cost, as one line; empty when the memory it needs is refused.
QString empreinteDuCode(const QString &code);
bool codeConforme(const QString &code, const QString &empreinte);

// /etc/cadrelia/enseignant.conf, then ~/.config/cadrelia/enseignant.conf: the first that holds a hash is used.
QStringList fichiersCléEnseignant();
// The hash a file holds; empty when it is missing, unreadable or holds none.
QString empreinteLue(const QString &fichier);
// Writes the hash alone, the file readable by its owner only unless partagé (the computer's file, read by
// every account); the reason in French when it cannot.
Résultat<> écrireEmpreinte(const QString &fichier, const QString &empreinte, bool partagé);

class PorteEnseignant {
public:
    // The files in the order they are read; the last one is where a code set from the program goes, and its
    // folder where the wrong codes are counted, so that closing the program does not end a wait.
    PorteEnseignant(QStringList fichiers, std::function<QDateTime()> horloge);

    // No file holds a code yet: the first teacher to come sets it.
    bool àCréer() const;
    // Seconds left before another code is heard; 0 when it is heard now.
    int attente() const;
    // True for the right code; a wrong one counts, and the third in a row and each after it make the gate wait,
    // 30 s and then twice as long each time. A code tried while the gate waits is not even looked at.
    bool essayer(const QString &code);
    Résultat<> créer(const QString &code);

    static constexpr int fautesAvantAttente = 3;
    static constexpr int premièreAttente = 30;     // seconds
    static constexpr int attenteMaximale = 3600;   // seconds
    static QString nomFichierEssais() { return QStringLiteral("essais-code.conf"); }

private:
    QString empreinte() const;
    void lireEssais();
    void écrireEssais() const;
    const QStringList fichiers;
    const QString fichierEssais;
    const std::function<QDateTime()> horloge;
    int fautes = 0;
    int attenteEnCours = 0; // seconds, ending at finAttente
    QDateTime finAttente;
};
