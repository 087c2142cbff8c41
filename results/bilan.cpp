// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/bilan.h"

#include "results/lignes.h"

#include <QCollator>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <map>
#include <tuple>

namespace {

// How many of the last sets make the recent side of a trend, and the gap that is no longer steady.
constexpr std::size_t ensemblesRécents = 3;
constexpr long long dixième = 10; // a gap of a tenth of the questions or more is a change

// The sets of the period, and of one child when one is named.
QString filtre(const QString &élève)
{
    // The start is included and the end excluded, since borneAu gives the first moment after the
    // period.
    return QStringLiteral(" WHERE e.debut >= ? AND e.debut < ?") + (élève.isEmpty() ? QString() : " AND e.eleve = ?");
}

void lier(QSqlQuery &q, const Période &p, const QString &élève)
{
    // Values are bound by position: the order, and the test for an empty élève, must match filtre.
    q.addBindValue(borneDu(p));
    q.addBindValue(borneAu(p));
    if (!élève.isEmpty())
        q.addBindValue(élève);
}

QString date(const QDate &d) { return QLocale(QLocale::French).toString(d, QStringLiteral("d MMMM yyyy")); }

} // namespace

bool Période::contient(const QDateTime &quand) const
{
    // An invalid date leaves its side open; both named days belong to the period.
    return (!du.isValid() || quand.date() >= du) && (!au.isValid() || quand.date() <= au);
}

QString Période::texte() const
{
    if (du.isValid() && au.isValid())
        return du == au ? QStringLiteral("le %1").arg(date(du)) : QStringLiteral("du %1 au %2").arg(date(du), date(au));
    if (du.isValid())
        return QStringLiteral("depuis le %1").arg(date(du));
    if (au.isValid())
        return QStringLiteral("jusqu'au %1").arg(date(au));
    return QString::fromUtf8("depuis le début");
}

// The dates are ISO text: bounds compare as text, the same in every database.
QString borneDu(const Période &p)
{
    // "0000" comes before the text of any later year, so an open start excludes nothing.
    return p.du.isValid() ? p.du.startOfDay().toString(Qt::ISODateWithMs) : QStringLiteral("0000");
}

QString borneAu(const Période &p)
{
    // The start of the following day, compared with <, keeps the whole last day: for 31 May the
    // bound is 1 June at 00:00:00.000.
    return p.au.isValid() ? p.au.addDays(1).startOfDay().toString(Qt::ISODateWithMs) : QStringLiteral("9999");
}

// A set without questions gives 0 rather than a division by zero.
double BilanEnsemble::partJustes() const { return questions ? double(justes) / questions : 0; }

// One wrong answer can count under several kinds, so the parts of a set can add up to more than
// its wrong answers. genre is an index in genresErreur, not a value of GenreErreur.
double BilanEnsemble::part(std::size_t genre) const { return questions ? double(erreurs[genre]) / questions : 0; }

std::vector<BilanEnsemble> bilanEnsembles(QSqlDatabase &base, const Période &période, const QString &élève)
{
    // The kinds of each wrong answer are the bits of its row's erreurs, counted kind by kind.
    QString genres;
    // One column per kind, in the order of genresErreur, which the reading loop relies on. The bit
    // is written into the text, so the only marks left to bind are those of filtre.
    for (GenreErreur g : genresErreur)
        genres += QStringLiteral(", SUM(CASE WHEN q.juste = 0 AND (q.erreurs & %1) <> 0 THEN 1 ELSE 0 END)").arg(unsigned(g));
    QSqlQuery q(base);
    q.setForwardOnly(true);
    // The join drops sets without questions, and niveau is the highest among a set's questions.
    // The order by start, then key, gives callers the oldest first, as tendance needs.
    q.prepare("SELECT e.eleve, e.cle, e.ensemble, e.debut, e.etat, MAX(q.niveau), COUNT(*), "
              "SUM(CASE WHEN q.juste = 1 THEN 1 ELSE 0 END)" + genres
              + " FROM ensembles e JOIN questions q ON q.ensemble = e.cle"
              // Grouped by the key alone: both databases read the set's other columns from it.
              + filtre(élève) + " GROUP BY e.cle ORDER BY e.debut, e.cle");
    lier(q, période, élève);
    // A failed query gives an empty list, the same as a period without sets.
    if (!q.exec())
        return {};
    std::vector<BilanEnsemble> bilans;
    while (q.next()) {
        BilanEnsemble b;
        b.élève = q.value(0).toString();
        b.clé = q.value(1).toString();
        b.ensemble = q.value(2).toString();
        b.début = dateLue(q.value(3));
        b.état = FinEnsemble(q.value(4).toInt());
        b.niveau = q.value(5).toInt();
        b.questions = q.value(6).toInt();
        b.justes = q.value(7).toInt();
        // Columns 0 to 7 are the fixed ones above, so the kinds begin at 8; a column added before
        // them moves this number.
        for (std::size_t g = 0; g < genresErreur.size(); ++g)
            b.erreurs[g] = q.value(8 + int(g)).toInt();
        bilans.push_back(std::move(b));
    }
    return bilans;
}

std::vector<BilanEnsemble> bilanEnsembles(const Relevé &relevé)
{
    std::vector<BilanEnsemble> bilans;
    for (const EnsembleJoué &e : relevé) {
        // Skipped to match the other overload, whose join returns no row for such a set.
        if (e.questions.empty())
            continue;
        BilanEnsemble b{e.élève, e.clé, e.ensemble, e.début, e.état};
        b.questions = int(e.questions.size());
        for (const QuestionJugée &q : e.questions) {
            b.niveau = std::max(b.niveau, q.niveau);
            b.justes += q.juste ? 1 : 0;
        }
        b.erreurs = compter(e);
        bilans.push_back(std::move(b));
    }
    // The key settles equal starts, so the order does not vary from one call to the next.
    std::sort(bilans.begin(), bilans.end(), [](const BilanEnsemble &a, const BilanEnsemble &b) {
        return std::tie(a.début, a.clé) < std::tie(b.début, b.clé);
    });
    return bilans;
}

void trierNoms(QStringList &noms)
{
    // Élodie before Emma, whatever the desktop's language.
    const QCollator ordre(QLocale(QLocale::French, QLocale::France));
    std::sort(noms.begin(), noms.end(), [&](const QString &a, const QString &b) { return ordre.compare(a, b) < 0; });
}

QStringList élèvesInscrits(QSqlDatabase &base)
{
    QStringList noms;
    QSqlQuery q(base);
    q.setForwardOnly(true);
    if (q.exec("SELECT DISTINCT eleve FROM ensembles"))
        while (q.next())
            noms << q.value(0).toString();
    // Sorted here and not in the query, so that the order of accented names does not depend on the
    // database.
    trierNoms(noms);
    return noms;
}

QString texteTendance(Tendance t)
{
    switch (t) {
    case Tendance::inconnue: return QString::fromUtf8("—");
    case Tendance::mieux: return QStringLiteral("mieux");
    case Tendance::stable: return QStringLiteral("stable");
    case Tendance::moinsBien: return QStringLiteral("moins bien");
    }
    return {};
}

Tendance tendance(const std::vector<const BilanEnsemble *> &ensembles)
{
    // Compares the last n sets with the n just before, n being 3 at most. One set gives n = 0 and
    // no trend; 4 sets give 2 against 2; 7 give 3 against 3 and leave out the oldest. The sets
    // must come oldest first.
    const std::size_t n = std::min(ensemblesRécents, ensembles.size() / 2);
    if (n == 0)
        return Tendance::inconnue;
    struct Côté { long long questions = 0, justes = 0; };
    auto côté = [&](std::size_t début) {
        Côté c;
        for (std::size_t i = début; i < début + n; ++i) {
            // Questions are pooled, so a long set weighs more than a short one.
            c.questions += ensembles[i]->questions;
            c.justes += ensembles[i]->justes;
        }
        return c;
    };
    const Côté récent = côté(ensembles.size() - n), avant = côté(ensembles.size() - 2 * n);
    if (récent.questions == 0 || avant.questions == 0)
        return Tendance::inconnue;
    // In whole numbers: ten points exactly is a change, whatever the rounding of a division.
    const long long écart = (récent.justes * avant.questions - avant.justes * récent.questions) * dixième;
    // The difference of the two shares is compared with a tenth after multiplying out both
    // divisions. With 24 of 30 right after 21 of 30, écart is (720 - 630) * 10 = 900 and seuil is
    // 900: exactly ten points, so mieux.
    const long long seuil = récent.questions * avant.questions;
    return écart >= seuil ? Tendance::mieux : écart <= -seuil ? Tendance::moinsBien : Tendance::stable;
}

std::vector<LigneClasse> bilanClasse(const std::vector<BilanEnsemble> &ensembles)
{
    // Pointers into ensembles, kept in its order, which must be oldest first for the trend.
    std::map<QString, std::vector<const BilanEnsemble *>> parÉlève;
    for (const BilanEnsemble &b : ensembles)
        parÉlève[b.élève].push_back(&b);
    std::vector<LigneClasse> lignes;
    for (const auto &[élève, siens] : parÉlève) {
        LigneClasse l;
        l.élève = élève;
        Décompte total{};
        for (const BilanEnsemble *b : siens) {
            l.dernièreFois = std::max(l.dernièreFois, b->début);
            // Only finished sets are counted here, but the questions of unfinished ones still
            // enter the totals below.
            l.terminés += b->état == FinEnsemble::terminé ? 1 : 0;
            l.questions += b->questions;
            l.justes += b->justes;
            for (std::size_t g = 0; g < total.size(); ++g)
                total[g] += b->erreurs[g];
        }
        // On a tie the kind that comes first in genresErreur wins. With no mistakes at all,
        // plusFréquente stays unset.
        const auto plus = std::max_element(total.begin(), total.end());
        if (*plus > 0)
            l.plusFréquente = genresErreur[std::size_t(plus - total.begin())];
        l.tendance = tendance(siens);
        lignes.push_back(std::move(l));
    }
    const QCollator ordre(QLocale(QLocale::French, QLocale::France));
    // The map sorts by character code, which puts Élodie after Zoé; the lines are put in French
    // order here.
    std::sort(lignes.begin(), lignes.end(),
              [&](const LigneClasse &a, const LigneClasse &b) { return ordre.compare(a.élève, b.élève) < 0; });
    return lignes;
}

std::vector<Progression> progressions(const std::vector<BilanEnsemble> &ensembles)
{
    // The same exercise at two levels makes two entries, since their shares are not comparable.
    // The result points into ensembles, which must outlive it unchanged.
    std::map<std::pair<QString, int>, std::vector<const BilanEnsemble *>> parSorte;
    for (const BilanEnsemble &b : ensembles)
        parSorte[{b.ensemble, b.niveau}].push_back(&b);
    std::vector<Progression> p;
    for (auto &[sorte, siens] : parSorte)
        p.push_back({sorte.first, sorte.second, std::move(siens)});
    return p;
}
