// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ensembles.h"

namespace {

using enum GroupeMenu;
using enum Cible;

// These two helpers pair a source of the hour with the rule that names the period, to keep the
// rows below short.
constexpr NommagePériode aiguilles(RèglePériode règle) { return {NommagePériode::aiguilles, règle}; }
constexpr NommagePériode cible(RèglePériode règle) { return {NommagePériode::cible, règle}; }

// The empty fourth member means Source::aucune: no period is named once reading is over.
constexpr Journée matinée{RègleGus::matin, aiguilles(RèglePériode::matinée), cible(RèglePériode::matinée), {},
                          false};
// At the reading levels the afternoon's target is named by the full day.
constexpr Journée aprèsMidi{RègleGus::aprèsMidi, aiguilles(RèglePériode::aprèsMidi), cible(RèglePériode::journée),
                            {}, false};
// The closing true makes this the one Journée whose new target hour names the period at once.
constexpr Journée journée{RègleGus::journée, aiguilles(RèglePériode::journée), cible(RèglePériode::journée), {},
                          true};
// The hands are set at every level, and the period follows them to the end.
constexpr Journée journéeRéglée{RègleGus::journée, aiguilles(RèglePériode::journée),
                                aiguilles(RèglePériode::journée), aiguilles(RèglePériode::journée), false};

// As numbers, heureSeule is 1 + 2 + 8 = 11 and heureEtMinutes is 31, all five labels.
constexpr unsigned heureSeule = eHhasard | eH | eHtexte, heureEtMinutes = heureSeule | eMinhasard | eMtexte;

// clang-format off
constexpr AffichageCible heuresMatin{eMinhasard | eMtexte, heureSeule, eHhasard | eH, 0, eHtexte, eHhasard | eH,
                                     MiseEnMots::heureCentrée};
// Unlike heuresMatin, the digits display here also hides eHtexte.
constexpr AffichageCible heuresAprèsMidi{eMinhasard | eMtexte, heureSeule, eHhasard | eH, eHtexte, eHtexte,
                                         eHhasard | eH, MiseEnMots::heureCentrée};
constexpr AffichageCible heuresJournée{eMinhasard, heureSeule, eHhasard | eH, eHtexte, eHtexte, eHhasard | eH,
                                       MiseEnMots::heureCentrée};
// Nothing is hidden in advance, since the minutes are part of the question. In words, eH is left
// out of the hidden labels, unlike in minutesAprèsMidi.
constexpr AffichageCible minutesMatin{0, heureEtMinutes, eHhasard | eH | eMinhasard, eHtexte | eMtexte,
                                      eHtexte | eMtexte, eHhasard | eMinhasard, MiseEnMots::heureÀDroite};
// The full-day set with minutes shares this row.
constexpr AffichageCible minutesAprèsMidi{0, heureEtMinutes, eHhasard | eH | eMinhasard, eHtexte | eMtexte,
                                          eHtexte | eMtexte, eHhasard | eMinhasard | eH, MiseEnMots::telleQuelle};

// Row order is menu order, and the first member is the key that ensembleNommé looks for. A Plage
// is a start and a count, so {12, 12} draws 12 to 23, while the list {12, 13} offers 12 to 24, one
// hour more than is drawn. The two planDifficile rows have no reading level: their affichage and
// juges.listes are null and their ranges empty, so code must check the kind of set before using
// them. Only quartdemiepositive names a second judge table for the hands.
constexpr Ensemble ensembles[] = {
    {"matinh", heuresEntières, "de 0h à 12h ", heures, {0, 12}, &planSimple,
     " Exercices concernant uniquement les heures du matin.",
     {"Hmatin", nullptr, "ChoixHeures"}, &matinée, &heuresMatin, {0, 13}, {0, 12}},
    {"soirh", heuresEntières, "de 12h à 24h", heures, {12, 12}, &planSimple,
     "Exercices concernant uniquement les heures de l'après-midi.",
     {"Haprèsmidi", nullptr, "ChoixHeures"}, &aprèsMidi, &heuresAprèsMidi, {12, 13}, {12, 12}},
    {"matinsoirh", heuresEntières, "de 0h à 24h", heures, {0, 24}, &planSimple,
     "Exercices concernant les heures du matin et celles de l'après-midi.",
     {"HmatinHaprèsmidi", nullptr, "ChoixHeures"}, &journée, &heuresJournée, {0, 24}, {0, 24}},
    {"matinmin", heuresMinutesSimples, "de 0h à 12h", heuresMinutes, {0, 12}, &planSimple,
     "Exercices concernant uniquement les heures du matin\n\rainsi que les minutes.",
     {"HmatinetMinutes", nullptr, "ChoixHeuresMinutes"}, &matinée, &minutesMatin, {0, 13}, {0, 12}},
    {"soirmin", heuresMinutesSimples, "de 12h à 24h", heuresMinutes, {12, 12}, &planSimple,
     "Exercices concernant uniquement les heures de l'après-midi\n\r ainsi que les minutes.",
     {"HsoirMinutes", nullptr, "ChoixHeuresMinutes"}, &aprèsMidi, &minutesAprèsMidi, {12, 13}, {12, 12}},
    {"matinsoirmin", heuresMinutesSimples, "de 0h à 24h", heuresMinutes, {0, 24}, &planSimple,
     "Exercices concernant les heures du matin et celles de l'après-midi \n\rainsi que les minutes.",
     {"HmatinsoirMinutes", nullptr, "ChoixHeuresMinutes"}, &journée, &minutesAprèsMidi, {0, 24}, {0, 24}},
    {"quartdemiepositive", heuresMinutesDifficiles, "heures avec quarts et demie", quartsEtDemies, {}, &planDifficile,
     "Exercices concernant les quarts d'heure  et les demi-heures\n\r du matin et de l'après-midi.",
     {"QuartDemie", "MoinsLeQuart", nullptr}, &journéeRéglée, nullptr, {}, {}},
    {"hnégatives", heuresMinutesDifficiles, "heures négatives", heuresNégatives, {}, &planDifficile,
     "Exercices concernant les heures négatives.",
     {"HeuresNégatives", nullptr, nullptr}, &journéeRéglée, nullptr, {}, {}},
};
// clang-format on

} // namespace

std::span<const Ensemble> catalogueEnsembles() { return ensembles; }

// Names are compared by content and with case; the first match wins. The pointer refers to an
// element of the caller's catalogue and is valid only as long as that storage is.
const Ensemble *ensembleNommé(std::span<const Ensemble> catalogue, std::string_view nom)
{
    for (const Ensemble &e : catalogue)
        if (nom == e.nom)
            return &e;
    return nullptr;
}
