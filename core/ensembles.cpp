// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ensembles.h"

namespace {

using enum GroupeMenu;
using enum Cible;

// Shorthands that pair the source of the hour with a rule, for the Journée rows below. A naming
// left as {} in those rows has the source aucune.
constexpr NommagePériode aiguilles(RèglePériode règle) { return {NommagePériode::aiguilles, règle}; }
constexpr NommagePériode cible(RèglePériode règle) { return {NommagePériode::cible, règle}; }

// The values follow the order of Journée: Gus, the naming while the hands are set, while they are
// read and afterwards, then nommerÀLaCible. The empty fourth value means that no period is named
// at the end.
constexpr Journée matinée{RègleGus::matin, aiguilles(RèglePériode::matinée), cible(RèglePériode::matinée), {},
                          false};
// At the reading levels the afternoon's target is named by the full day.
constexpr Journée aprèsMidi{RègleGus::aprèsMidi, aiguilles(RèglePériode::aprèsMidi), cible(RèglePériode::journée),
                            {}, false};
constexpr Journée journée{RègleGus::journée, aiguilles(RèglePériode::journée), cible(RèglePériode::journée), {},
                          true};
// The hands are set at every level, and the period follows them to the end.
constexpr Journée journéeRéglée{RègleGus::journée, aiguilles(RèglePériode::journée),
                                aiguilles(RèglePériode::journée), aiguilles(RèglePériode::journée), false};

// As bits, heureSeule is 1 + 2 + 8 = 11 and heureEtMinutes is 11 + 4 + 16 = 31, which covers all
// five labels.
constexpr unsigned heureSeule = eHhasard | eH | eHtexte, heureEtMinutes = heureSeule | eMinhasard | eMtexte;

// clang-format off
constexpr AffichageCible heuresMatin{eMinhasard | eMtexte, heureSeule, eHhasard | eH, 0, eHtexte, eHhasard | eH,
                                     MiseEnMots::heureCentrée};
// Differs from heuresMatin in one field: the digits option also hides eHtexte, which the morning's
// row leaves as it was.
constexpr AffichageCible heuresAprèsMidi{eMinhasard | eMtexte, heureSeule, eHhasard | eH, eHtexte, eHtexte,
                                         eHhasard | eH, MiseEnMots::heureCentrée};
// Unlike the two rows above, eMtexte is not among the labels hidden at all times.
constexpr AffichageCible heuresJournée{eMinhasard, heureSeule, eHhasard | eH, eHtexte, eHtexte, eHhasard | eH,
                                       MiseEnMots::heureCentrée};
// The minutes are part of the question here, so no label is hidden at all times. The words option
// leaves eH alone, whereas minutesAprèsMidi hides it.
constexpr AffichageCible minutesMatin{0, heureEtMinutes, eHhasard | eH | eMinhasard, eHtexte | eMtexte,
                                      eHtexte | eMtexte, eHhasard | eMinhasard, MiseEnMots::heureÀDroite};
constexpr AffichageCible minutesAprèsMidi{0, heureEtMinutes, eHhasard | eH | eMinhasard, eHtexte | eMtexte,
                                          eHtexte | eMtexte, eHhasard | eMinhasard | eH, MiseEnMots::telleQuelle};

// clang-format on

std::vector<int> parPas(int première, int pas, int nombre)
{
    // The third argument is a count, not an upper bound: parPas(35, 5, 5) gives 35, 40, 45, 50 and
    // 55.
    std::vector<int> v;
    for (int k = 0; k < nombre; ++k)
        v.push_back(première + pas * k);
    return v;
}

// The minutes by fives, the wrong answers of level 3 stopping at 50.
const std::vector<int> toutesMinutes = parPas(0, 5, 12), minutesRéponses = parPas(0, 5, 11);

Ensemble simple(const char *clé, GroupeMenu groupe, const char *légende, Cible cible, Plage heures,
                const char *introduction, JugesEnsemble juges, const Journée *jour, const AffichageCible *affichage,
                Plage listeHeures)
{
    // The values are positional, so a field added to the middle of Ensemble must be added at the
    // same place here and in difficile(). Whole hours get the list {0} rather than an empty one
    // because nombreDHeures() multiplies by its size: 12 hours then count as 12 times, and 24
    // hours by fives as 288.
    return {QString::fromUtf8(clé), groupe, QString::fromUtf8(légende), cible, heures,
            cible == heuresMinutes ? toutesMinutes : std::vector<int>{0}, Tirage::uniforme, planSimple,
            QString::fromUtf8(introduction), juges, jour, affichage, listeHeures, toutesMinutes, heures,
            minutesRéponses, {}, {}};
}

Ensemble difficile(const char *clé, const char *légende, Cible cible, Plage heures, std::vector<int> minutes,
                   Tirage tirage, const char *introduction, JugesEnsemble juges)
{
    // These sets have no data for levels 2 and 3: affichage is null and the lists are empty, so a
    // reader of those fields must first know that the set is a simple one.
    return {QString::fromUtf8(clé), heuresMinutesDifficiles, QString::fromUtf8(légende), cible, heures,
            std::move(minutes), tirage, planDifficile, QString::fromUtf8(introduction), juges, &journéeRéglée,
            nullptr, {}, {}, {}, {}, {}, {}};
}

const std::vector<Ensemble> &ensembles()
{
    // Built once, at the first call, and constant afterwards, so pointers and spans into it stay
    // valid while the program runs. The hour list can be wider than the hours asked: "matinh" asks
    // 0 to 11 but lists 0 to 12.
    static const std::vector<Ensemble> lignes{
        simple("matinh", heuresEntières, "de 0h à 12h ", heures, {0, 12},
               " Exercices concernant uniquement les heures du matin.",
               {"Hmatin", nullptr, "ChoixHeures"}, &matinée, &heuresMatin, {0, 13}),
        simple("soirh", heuresEntières, "de 12h à 24h", heures, {12, 12},
               "Exercices concernant uniquement les heures de l'après-midi.",
               {"Haprèsmidi", nullptr, "ChoixHeures"}, &aprèsMidi, &heuresAprèsMidi, {12, 13}),
        simple("matinsoirh", heuresEntières, "de 0h à 24h", heures, {0, 24},
               "Exercices concernant les heures du matin et celles de l'après-midi.",
               {"HmatinHaprèsmidi", nullptr, "ChoixHeures"}, &journée, &heuresJournée, {0, 24}),
        simple("matinmin", heuresMinutesSimples, "de 0h à 12h", heuresMinutes, {0, 12},
               "Exercices concernant uniquement les heures du matin\n\rainsi que les minutes.",
               {"HmatinetMinutes", nullptr, "ChoixHeuresMinutes"}, &matinée, &minutesMatin, {0, 13}),
        simple("soirmin", heuresMinutesSimples, "de 12h à 24h", heuresMinutes, {12, 12},
               "Exercices concernant uniquement les heures de l'après-midi\n\r ainsi que les minutes.",
               {"HsoirMinutes", nullptr, "ChoixHeuresMinutes"}, &aprèsMidi, &minutesAprèsMidi, {12, 13}),
        simple("matinsoirmin", heuresMinutesSimples, "de 0h à 24h", heuresMinutes, {0, 24},
               "Exercices concernant les heures du matin et celles de l'après-midi \n\rainsi que les minutes.",
               {"HmatinsoirMinutes", nullptr, "ChoixHeuresMinutes"}, &journée, &minutesAprèsMidi, {0, 24}),
        // The written hour runs from 1 to 23: "moins le quart" points the hand an hour before it.
        difficile("quartdemiepositive", "heures avec quarts et demie", quartsEtDemies, {0, 24}, {15, 30, 45},
                  Tirage::heureUnDoublée,
                  "Exercices concernant les quarts d'heure  et les demi-heures\n\r du matin et de l'après-midi.",
                  {"QuartDemie", "MoinsLeQuart", nullptr}),
        difficile("hnégatives", "heures négatives", heuresNégatives, {0, 23}, parPas(35, 5, 5),
                  Tirage::heureVingtTroisDoublée, "Exercices concernant les heures négatives.",
                  {"HeuresNégatives", nullptr, nullptr}),
    };
    return lignes;
}

} // namespace

std::span<const Ensemble> catalogueEnsembles() { return ensembles(); }

QStringList titresGroupe(GroupeMenu groupe)
{
    // Two titles stand for two nested submenus, outermost first. There is no default case, so a
    // compiler can warn when a new GroupeMenu value is forgotten here.
    switch (groupe) {
    case heuresEntières: return {QString::fromUtf8("Heures entières")};
    case heuresMinutesSimples: return {QStringLiteral("Heures et minutes"), QStringLiteral("simples")};
    case heuresMinutesDifficiles: return {QStringLiteral("Heures et minutes"), QStringLiteral("difficiles")};
    case classe: return {QStringLiteral("Exercices de la classe")};
    }
    return {};
}

QString cheminEnsemble(const Ensemble &ensemble)
{
    // Trimmed because a menu text may carry a space at its end, as that of "matinh" does.
    return (titresGroupe(ensemble.groupe) << ensemble.légende.trimmed()).join(QStringLiteral(", "));
}

const Ensemble *ensembleDeClé(std::span<const Ensemble> catalogue, QStringView clé)
{
    // The comparison is exact, accents and case included, and the first match wins. The pointer
    // leads into the caller's catalogue and lasts no longer than its storage.
    for (const Ensemble &e : catalogue)
        if (clé == e.clé)
            return &e;
    return nullptr;
}

bool Ensemble::pourÉlève(const QString &élève) const
{
    if (pour.isEmpty())
        return true;
    // Only the child's name is trimmed here; validerEnsemble() has already trimmed those of the
    // list. Case is ignored but accents count: " léa" matches "Léa", "Lea" does not.
    for (const QString &nom : pour)
        if (nom.compare(élève.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// With quarters, 14 h 45 is written 15 and 14 h 30 stays 14. The result is not wrapped: 23 h 45
// gives 24.
int heureÉcrite(Cible cible, int heure, int minutes) { return heure + (heureÔtée(cible, minutes) ? 1 : 0); }

int heureVoulue(Cible cible, int heureÉcrite, int minutes)
{
    // The remainder of a negative number is negative in C++, hence the added 24 and the second
    // remainder: a written 0 with "moins" gives -1, then 23.
    return ((heureÉcrite - (heureÔtée(cible, minutes) ? 1 : 0)) % 24 + 24) % 24;
}
