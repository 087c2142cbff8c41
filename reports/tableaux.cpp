// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/tableaux.h"
#include "results/revisionseleve.h"

#include <QLocale>

namespace {

// Turns the computed figures into display text, one function giving a table's titles and its
// partner giving one row's cells. The partners must agree on the number and order of columns, so
// the variable part, one column per level or per kind of time, is looped over on both sides.
// Nothing is kept between calls; the rows share just this French locale, which holds their dates
// in French whatever the desktop's language.
const QLocale français(QLocale::French, QLocale::France);

// Takes a share from 0 to 1 and rounds it to a whole number: 7 right out of 8 is 0.875, shown as
// "88 %".
QString pourCent(double part) { return QStringLiteral("%1 %").arg(qRound(part * 100)); }

} // namespace

QStringList titresProgression()
{
    QStringList t{QStringLiteral("Exercice"), QStringLiteral("Fois")};
    for (int n = 1; n <= niveauxJeu; ++n)
        t << QStringLiteral("Niveau %1").arg(n);
    return t << QStringLiteral("Tendance") << QString::fromUtf8("Réponses justes, exercice après exercice");
}

QStringList cellulesProgression(const Progression &p)
{
    // One entry per set, such as "03/10 80 %", in the order the sets stand in p.ensembles.
    QStringList parts;
    for (const BilanEnsemble *b : p.ensembles)
        parts << français.toString(b->début, QStringLiteral("dd/MM")) + ' ' + pourCent(b->partJustes());
    QStringList c{p.ensemble, QString::number(p.ensembles.size())};
    for (const Compte &n : p.parNiveau)
        c << textePart(n);
    return c << texteTendance(p.tendance) << parts.join(QStringLiteral(", "));
}

QStringList titresSemaines()
{
    QStringList t{QStringLiteral("Semaine du"), QStringLiteral("Toutes")};
    // The cells read parSorte by position, so its order has to be that of sortesHeure.
    for (SorteHeure s : sortesHeure)
        t << nomSorte(s);
    return t;
}

QStringList cellulesSemaine(const Semaine &s)
{
    QStringList c{français.toString(s.lundi, QStringLiteral("d MMMM yyyy")), textePart(s.toutes)};
    for (const Compte &k : s.parSorte)
        c << textePart(k);
    return c;
}

QStringList titresSéances()
{
    return {QString::fromUtf8("Séance"), QString::fromUtf8("Durée"), QStringLiteral("Exercices"), QStringLiteral("Questions"),
            QString::fromUtf8("Réponses justes")};
}

QStringList cellulesSéance(const Séance &s)
{
    return {français.toString(s.début, QStringLiteral("dddd d MMMM yyyy, HH:mm")), texteDurée(s.secondes()),
            QString::number(s.ensembles), QString::number(s.compte.questions), pourCent(s.compte.part())};
}

QStringList titresManquées()
{
    return {QStringLiteral("Heure"), QString::fromUtf8("Manquée"), QStringLiteral("Dernière fois"),
            QStringLiteral("Où elle en est")};
}

QStringList cellulesManquée(const HeureManquée &h, const QDateTime &maintenant)
{
    QString statut = texteStatut(h.statut);
    // A time back in the review waits its days before it is asked again.
    if (h.statut == Statut::revenue && !h.due(maintenant))
        statut += QString::fromUtf8(", à revoir le %1").arg(français.toString(h.àReposerLe, QStringLiteral("dd/MM")));
    // The last miss is converted to local time before it is written.
    return {texteHeure(h.heure, h.minutes), QString::number(h.manquée) + QStringLiteral(" fois"),
            français.toString(h.dernierManque.toLocalTime(), QStringLiteral("dd/MM/yyyy HH:mm")), statut};
}
