// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether "Mes révisions" is offered: the teacher turns reviews off for the class or for named children in a
// small file kept beside the class sets, revisions.conf:
//     revisions=non        (or oui, the default)
//     sans=Léa, Tom        (the children who get none while the class has them)
// Kept where the sets are (the account's folder, the computer's) and on the school's server, whose setting
// wins, as the account's wins over the computer's: the first place that holds a readable file decides.

#include "core/copieclasse.h"

#include <optional>

inline const QString fichierRévisions = QStringLiteral("revisions.conf");

struct RéglageRévisions {
    bool pourLaClasse = true;
    QStringList sans; // as the program knows them, compared as Ensemble::pour is
    bool pourÉlève(const QString &élève) const;
    friend bool operator==(const RéglageRévisions &, const RéglageRévisions &) = default;
};

// The setting a file's bytes hold, or the reasons (file, line, key) it is refused.
struct LectureRévisions {
    std::optional<RéglageRévisions> réglage;
    std::vector<Raison> raisons;
};
LectureRévisions lireRéglageRévisions(const QString &fichier, const QByteArray &contenu);
// The file's text for the setting; read back, it gives the same setting.
QString texteRéglageRévisions(const RéglageRévisions &réglage);

// The setting that holds: the server's copy (core/copieclasse.h; give none where no server is configured), then
// revisions.conf in each folder; a file refused is traced in cadrelia.donnees and passed over. None: nobody
// turned reviews off.
std::optional<RéglageRévisions> réglageRévisions(const QStringList &dossiers = dossiersEnsemblesClasse(),
                                                 const QString &copie = fichierCopieClasse());
// Whether the child of that name may be offered "Mes révisions".
bool révisionsPermises(const QString &élève, const QStringList &dossiers = dossiersEnsemblesClasse(),
                       const QString &copie = fichierCopieClasse());
