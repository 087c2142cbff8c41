// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A teacher's class list on the school's server: the pupils of the classes her login teaches, which the
// server's row security keeps her to. Each call opens a connection of its own and waits for the network: it is
// run on a thread of its own (results/sessionserveur.h).

#include <QStringList>
#include <optional>
#include <variant>

struct ClasseServeur {
    QStringList classes;    // those the login teaches, in the French order
    QString classe;         // the one read, the first of them when none was asked for
    QStringList inscrits;   // its pupils, "Sans prénom" left out, in the French order
    QStringList sansClasse; // names of sets of no class, whose results can be given to a pupil
};

// What the teacher changes in the class; nothing, to read it only.
struct AjoutInscrits { QStringList prénoms; };
struct RenommageInscrit { QString ancien, nouveau; };
// The results of source become those of cible, and source leaves the class ("Sans prénom" stays).
struct FusionInscrits { QString source, cible; };
struct RetraitInscrit { QString prénom; };
using ChangementClasse = std::variant<std::monostate, AjoutInscrits, RenommageInscrit, FusionInscrits, RetraitInscrit>;

// The change made in one transaction of the server, then the class read again, whether the change was made or
// refused. refus, in French with what to do, when the login is no teacher's, the server cannot be reached or
// refuses the change; traced too.
struct ClasseServeurLue {
    std::optional<ClasseServeur> lue; // none when it could not be read
    QString refus;                    // empty when done
};
ClasseServeurLue changerClasseServeur(const QString &connexion, const QString &classe,
                                      const ChangementClasse &changement = {});
