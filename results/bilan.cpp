// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/bilan.h"

#include "results/lignes.h"
#include "results/schemaserveur.h"

#include "core/journal.h"

#include <QCollator>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <map>
#include <tuple>

namespace {

// How many of the last sets make the recent side of a trend, at most and at least, and the gap that is
// no longer steady.
constexpr std::size_t ensemblesRécents = 3, ensemblesParCôté = 2;
// A difference between two shares of right answers, so ten points out of a hundred.
constexpr double écartSensible = 0.10;

// The blank closing each prefix makes the whole first word match, not a longer word that begins
// alike. The SQL patterns in the table below hold the same words and must change with these.
bool moinsDit(const QuestionJugée &q)
{
    return q.verdict.startsWith(QString::fromUtf8("HeuresNégatives ")) || q.verdict.startsWith(QLatin1String("MoinsLeQuart "));
}

// Each kind of time: its name, and the same test in SQL over the questions table and on a question read.
const struct {
    // The kinds overlap: a question at 15:45 whose verdict starts with "MoinsLeQuart " counts as a
    // quarter, as "moins" and as afternoon. One at 9:20 said without "moins" is of no kind. So the
    // kinds' counts don't add up to the number of questions. The SQL and the C++ test of a row
    // must stay equal, or the figures from a database and from memory would differ.
    SorteHeure sorte;
    const char *nom, *sql;
    bool (*est)(const QuestionJugée &);
} définitionsSortes[] = {
    {SorteHeure::entières, "Heures entières", "q.minutes_cible = 0", [](const QuestionJugée &q) { return q.minutesCible == 0; }},
    {SorteHeure::demies, "Demies", "q.minutes_cible = 30", [](const QuestionJugée &q) { return q.minutesCible == 30; }},
    {SorteHeure::quarts, "Quarts", "q.minutes_cible IN (15, 45)",
     [](const QuestionJugée &q) { return q.minutesCible == 15 || q.minutesCible == 45; }},
    // Said with "moins": the judge's tables of the hours said so.
    {SorteHeure::moins, "« moins »", "(q.verdict LIKE 'HeuresNégatives %' OR q.verdict LIKE 'MoinsLeQuart %')", moinsDit},
    {SorteHeure::aprèsMidi, "Heures de l'après-midi", "q.heure_cible >= 12",
     [](const QuestionJugée &q) { return q.heureCible >= 12; }},
};

// Each thread builds its own collator at its first call and keeps it, so a sort doesn't make one
// per comparison and no two threads share one.
const QCollator &ordreFrançais()
{
    // Élodie before Emma, whatever the desktop's language.
    static thread_local const QCollator ordre(QLocale(QLocale::French, QLocale::France));
    return ordre;
}

// By first name, then by class for two children of the same name. It is a strict order, as
// std::sort requires: two equal children give false both ways.
bool avant(const Inscrit &a, const Inscrit &b)
{
    const int noms = ordreFrançais().compare(a.prénom, b.prénom);
    return noms != 0 ? noms < 0 : ordreFrançais().compare(a.classe, b.classe) < 0;
}

QString date(const QDate &d) { return QLocale(QLocale::French).toString(d, QStringLiteral("d MMMM yyyy")); }

// The search's result is dereferenced directly, so each SorteHeure passed in needs its row in the
// table above; a new kind starts there.
const auto &définition(SorteHeure sorte)
{
    return *std::find_if(std::begin(définitionsSortes), std::end(définitionsSortes),
                         [&](const auto &d) { return d.sorte == sorte; });
}

// The server's count of each kind of mistake, kept with each set.
const struct ColonneFautes {
    // Ties a kind of mistake to its column by value, not by position: bilanEnsembles looks each
    // one up in the order of genresErreur. A new kind needs its entry here, since that lookup is
    // dereferenced too.
    GenreErreur genre;
    const char *colonne;
} colonnesFautes[] = {
    {heureFausse, "fautes_heure"}, {minutesFausses, "fautes_minutes"}, {matinAprèsMidi, "fautes_matin"}, {moins, "fautes_moins"}};

// The counts the queries read after the kinds of mistakes, in their order.
std::vector<Compte *> comptesLus(BilanEnsemble &b)
{
    // The pointers lead into b itself, so they are to be used before b is moved. Levels first,
    // then kinds of time: the same order in which bilanEnsembles adds their columns, two for each
    // Compte.
    std::vector<Compte *> c;
    for (Compte &n : b.parNiveau)
        c.push_back(&n);
    for (Compte &k : b.parSorte)
        c.push_back(&k);
    return c;
}

} // namespace

QString nomSorte(SorteHeure sorte) { return QString::fromUtf8(définition(sorte).nom); }

bool estDeSorte(const QuestionJugée &question, SorteHeure sorte) { return définition(sorte).est(question); }

// Both days are included, and a date that isn't valid leaves its side open.
bool Période::contient(const QDateTime &quand) const
{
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

QString nomPériode(PériodeNommée p)
{
    switch (p) {
    case PériodeNommée::aujourdhui: return QString::fromUtf8("Aujourd'hui");
    case PériodeNommée::cetteSemaine: return QStringLiteral("Cette semaine");
    case PériodeNommée::semaineDernière: return QString::fromUtf8("La semaine dernière");
    case PériodeNommée::ceMois: return QStringLiteral("Ce mois-ci");
    case PériodeNommée::depuisLaRentrée: return QString::fromUtf8("Depuis la rentrée");
    case PériodeNommée::toujours: return QString::fromUtf8("Depuis le début");
    }
    return {};
}

Période période(PériodeNommée p, const QDate &aujourdhui)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday: a Wednesday goes back 2 days, a Sunday 6,
    // a Monday none.
    const QDate lundi = aujourdhui.addDays(1 - aujourdhui.dayOfWeek());
    switch (p) {
    case PériodeNommée::aujourdhui: return {aujourdhui, aujourdhui};
    case PériodeNommée::cetteSemaine: return {lundi, aujourdhui};
    // The whole past week, from its Monday to its Sunday, the day before the current Monday.
    case PériodeNommée::semaineDernière: return {lundi.addDays(-7), lundi.addDays(-1)};
    case PériodeNommée::ceMois: return {QDate(aujourdhui.year(), aujourdhui.month(), 1), aujourdhui};
    case PériodeNommée::depuisLaRentrée:
        // The school year starts on 1 September: a day in March 2025 gives 1 September 2024, one
        // in October 2025 gives 1 September 2025.
        return {QDate(aujourdhui.month() >= 9 ? aujourdhui.year() : aujourdhui.year() - 1, 9, 1), aujourdhui};
    case PériodeNommée::toujours: break;
    }
    // Two dates that aren't valid: a period open on both sides.
    return {};
}

// The dates are ISO text: bounds compare as text, the same in every database.
QString borneDu(const Période &p)
{
    // With no first day, a text that sorts before any date with a year from 0001 on.
    return p.du.isValid() ? texteDate(p.du.startOfDay()) : QStringLiteral("0000");
}

QString borneAu(const Période &p)
{
    // The bound is the start of the day after, compared with "<" in filtreEnsembles: for a period
    // ending on 7 March, everything before 8 March at midnight is in, the last evening included.
    return p.au.isValid() ? texteDate(p.au.addDays(1).startOfDay()) : QStringLiteral("9999");
}

// A set with no question gives 0 instead of a division by zero.
double BilanEnsemble::partJustes() const { return questions ? double(justes) / questions : 0; }

// genre is a position in genresErreur, not the bit itself. One wrong answer can carry several
// kinds, so the shares of a set can add up to more than its share of wrong answers.
double BilanEnsemble::part(std::size_t genre) const { return questions ? double(erreurs[genre]) / questions : 0; }

// Builds one of three statements according to the tables and the detail asked for, then reads the
// rows by position. All three must therefore give the same columns in the same order: five of the
// set, three counts, the kinds of mistakes, the score, the details if asked for, the class. A
// column added to one has to be added to the others and to the reading loop.
Lu<std::vector<BilanEnsemble>> bilanEnsembles(QSqlDatabase &base, const Période &période,
                                              const std::optional<Inscrit> &élève, bool détaillés)
{
    const int version = versionDesTables(base);
    const bool classes = version >= versionClasses;
    // The highest level, the questions, the right answers; then the kinds of each wrong answer, the bits of its
    // row's erreurs, counted kind by kind.
    QStringList comptes{QStringLiteral("MAX(q.niveau)"), QStringLiteral("COUNT(*)"),
                        QStringLiteral("SUM(CASE WHEN q.juste = 1 THEN 1 ELSE 0 END)")};
    // A wrong answer with two bits set adds one to both kinds. Bits left on a right answer are not
    // counted.
    for (GenreErreur g : genresErreur)
        comptes << QStringLiteral("SUM(CASE WHEN q.juste = 0 AND (q.erreurs & %1) <> 0 THEN 1 ELSE 0 END)").arg(unsigned(g));
    // Remembers where the score goes, between the mistakes and the details.
    const qsizetype avantLaNote = comptes.size();
    // Then the last question, each level's questions and right answers, and each kind of time's.
    const auto compte = [&](const QString &condition) {
        // Two columns per condition, the questions and then the right ones, as the loop over
        // comptesLus reads them.
        comptes << QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END)").arg(condition)
                << QStringLiteral("SUM(CASE WHEN %1 AND q.juste = 1 THEN 1 ELSE 0 END)").arg(condition);
    };
    if (détaillés) {
        comptes << QStringLiteral("MAX(q.quand)");
        for (int n = 1; n <= niveauxJeu; ++n)
            compte(QStringLiteral("q.niveau = %1").arg(n));
        for (SorteHeure sorte : sortesHeure)
            compte(QString::fromUtf8(définition(sorte).sql));
    }
    // Each count is named c0, c1 and so on inside the subquery, and read outside it as c.c0, c.c1.
    QStringList calculés, lus;
    for (qsizetype i = 0; i < comptes.size(); ++i) {
        calculés << QStringLiteral("%1 AS c%2").arg(comptes[i]).arg(i);
        lus << QStringLiteral("c.c%1").arg(i);
    }
    // The score belongs to the set, not to its questions, so it joins the outer list alone, at the
    // place the reading loop expects it.
    lus.insert(avantLaNote, QStringLiteral("e.score"));
    QSqlQuery q(base);
    q.setForwardOnly(true);
    // Each of the three statements holds this filter once, so the same binding serves them all.
    const QString filtre = filtreEnsembles(élève, classes);
    // A statement refused as it is prepared keeps its own error, not the binding's that follows.
    bool préparée = false;
    // The counts kept with a set don't cover levels or kinds of time, so a detailed reading has to
    // go through the questions.
    if (!détaillés && version >= versionComptesEnsembles) {
        // The server keeps these counts with each set.
        QStringList gardés{QStringLiteral("e.niveau_max"), QStringLiteral("e.nb_questions"), QStringLiteral("e.nb_justes")};
        for (GenreErreur g : genresErreur)
            gardés << QStringLiteral("e.") + QString::fromUtf8(std::ranges::find(colonnesFautes, g, &ColonneFautes::genre)->colonne);
        // Sets with no question are dropped here by nb_questions > 0; in the two other statements
        // the join with the questions does it.
        préparée = q.prepare("SELECT e.eleve, e.cle, e.ensemble, e.debut, e.etat, " + gardés.join(", ") + ", e.score, "
                             + colonneClasse(classes) + " FROM ensembles e" + filtre
                             + " AND e.nb_questions > 0 ORDER BY e.debut, e.cle");
    } else if (version > 0) {
        // The questions are counted set by set before they meet their sets' other columns: the server then
        // hashes them by set instead of sorting them all.
        préparée = q.prepare("SELECT e.eleve, e.cle, e.ensemble, e.debut, e.etat, " + lus.join(", ") + ", "
                             + colonneClasse(classes) + " FROM ensembles e JOIN (SELECT q.ensemble, "
                             + calculés.join(", ") + " FROM ensembles e JOIN questions q ON q.ensemble = e.cle" + filtre
                             + " GROUP BY q.ensemble) c ON c.ensemble = e.cle ORDER BY e.debut, e.cle");
    } else {
        // A computer's file walks each set's questions by its index: grouped by the set itself, the faster there.
        QStringList lusIci = comptes;
        lusIci.insert(avantLaNote, QStringLiteral("e.score"));
        préparée = q.prepare("SELECT e.eleve, e.cle, e.ensemble, e.debut, e.etat, " + lusIci.join(", ") + ", "
                             + colonneClasse(classes) + " FROM ensembles e JOIN questions q ON q.ensemble = e.cle"
                             + filtre + " GROUP BY e.cle ORDER BY e.debut, e.cle");
    }
    // Binds after the statement is prepared, with the same élève and classes as filtreEnsembles
    // was given, so that the values match the question marks.
    lierFiltre(q, période, élève, classes);
    if (!préparée || !q.exec()) {
        qCWarning(journalRésultats) << "the sets' figures could not be read:" << q.lastError().text();
        return q.lastError();
    }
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
        // Columns 0 to 7 have fixed places; from here the index moves on with each column read.
        // With four kinds of mistakes they take 8 to 11 and the score 12.
        int c = 8;
        for (std::size_t g = 0; g < genresErreur.size(); ++g)
            b.erreurs[g] = q.value(c++).toInt();
        b.score = q.value(c++).toDouble();
        // Without the details, the last question's time and the counts by level and kind of time
        // stay as constructed: progressions, semaines and séances need a detailed reading for full
        // figures.
        if (détaillés) {
            b.dernière = dateLue(q.value(c++));
            for (Compte *k : comptesLus(b)) {
                k->questions = q.value(c++).toInt();
                k->justes = q.value(c++).toInt();
            }
        }
        b.classe = q.value(c).toString();
        bilans.push_back(std::move(b));
    }
    // next() returns false at the end and on a failure alike; without this test a reading cut
    // short would pass for a complete one.
    if (q.lastError().isValid())
        return q.lastError();
    return bilans;
}

// The same figures from sets already in memory, with the details always filled in. No period or
// child is filtered here.
std::vector<BilanEnsemble> bilanEnsembles(const Relevé &relevé)
{
    std::vector<BilanEnsemble> bilans;
    for (const EnsembleJoué &e : relevé) {
        // Left out as the database reading leaves them out, so both give the same list.
        if (e.questions.empty())
            continue;
        BilanEnsemble b;
        b.élève = e.élève;
        b.classe = e.classe;
        b.clé = e.clé;
        b.ensemble = e.ensemble;
        b.début = e.début;
        b.état = e.état;
        b.questions = int(e.questions.size());
        b.score = e.score;
        for (const QuestionJugée &q : e.questions) {
            b.niveau = std::max(b.niveau, q.niveau);
            b.justes += q.juste ? 1 : 0;
            b.dernière = std::max(b.dernière, q.quand);
            const Compte un{1, q.juste ? 1 : 0};
            // A level outside 1 to niveauxJeu still counts in the set's totals, but has no place
            // in parNiveau, where level 1 is at index 0.
            if (q.niveau >= 1 && q.niveau <= niveauxJeu)
                b.parNiveau[std::size_t(q.niveau - 1)] += un;
            for (std::size_t k = 0; k < sortesHeure.size(); ++k)
                if (estDeSorte(q, sortesHeure[k]))
                    b.parSorte[k] += un;
        }
        b.erreurs = compter(e);
        bilans.push_back(std::move(b));
    }
    // The order of the SQL statements, with the key deciding between equal dates. tendance relies
    // on it and doesn't sort again.
    std::sort(bilans.begin(), bilans.end(), [](const BilanEnsemble &a, const BilanEnsemble &b) {
        return std::tie(a.début, a.clé) < std::tie(b.début, b.clé);
    });
    return bilans;
}

// The text opens with WHERE, so a caller adds its own conditions with AND. It expects the sets'
// table under the alias e, and its question marks come in the order first day, end, name, class.
QString filtreEnsembles(const std::optional<Inscrit> &élève, bool classes)
{
    QString f = QStringLiteral(" WHERE e.debut >= ? AND e.debut < ?");
    if (élève)
        f += QStringLiteral(" AND e.eleve = ?");
    if (élève && classes)
        f += QStringLiteral(" AND ") + colonneClasse(true) + QStringLiteral(" = ?");
    return f;
}

// Follows filtreEnsembles mark for mark: a condition added there needs its value here, at the same
// rank.
void lierFiltre(QSqlQuery &q, const Période &p, const std::optional<Inscrit> &élève, bool classes)
{
    q.addBindValue(borneDu(p));
    q.addBindValue(borneAu(p));
    if (élève)
        q.addBindValue(élève->prénom);
    // A null QString would be bound as SQL NULL, which no comparison with "=" ever matches, so a
    // text that isn't null takes its place.
    if (élève && classes)
        q.addBindValue(élève->classe.isNull() ? QStringLiteral("") : élève->classe);
}

// Gives a column either way, so the places in the SELECT don't depend on the tables' version.
// COALESCE spares the comparisons a NULL class.
QString colonneClasse(bool classes, const QString &alias)
{
    return classes ? QStringLiteral("COALESCE(%1.classe, '')").arg(alias) : QStringLiteral("''");
}

// 0 stands for a database that isn't PostgreSQL, and also for a version that couldn't be read:
// callers then use the statements without classes or kept counts.
int versionDesTables(QSqlDatabase &base)
{
    if (base.driverName() != QLatin1String("QPSQL"))
        return 0;
    QSqlQuery q(base);
    return q.exec(instructionVersionServeur()) && q.next() ? q.value(0).toInt() : 0;
}

bool tablesAvecClasses(QSqlDatabase &base) { return versionDesTables(base) >= versionClasses; }

void trierNoms(QStringList &noms)
{
    std::sort(noms.begin(), noms.end(),
              [](const QString &a, const QString &b) { return ordreFrançais().compare(a, b) < 0; });
}

void trierInscrits(std::vector<Inscrit> &inscrits) { std::sort(inscrits.begin(), inscrits.end(), avant); }

Lu<std::vector<Inscrit>> inscritsLus(QSqlDatabase &base)
{
    std::vector<Inscrit> inscrits;
    QSqlQuery q(base);
    q.setForwardOnly(true);
    // Takes q by reference, so it reports the error as it stands when called, after exec or after
    // the loop.
    const auto échec = [&] {
        qCWarning(journalRésultats) << "the children's names could not be read:" << q.lastError().text();
        return q.lastError();
    };
    // Two children of the same first name in different classes stay two rows, since DISTINCT
    // covers both columns.
    if (!q.exec("SELECT DISTINCT " + colonneClasse(tablesAvecClasses(base)) + ", e.eleve FROM ensembles e"))
        return échec();
    while (q.next())
        inscrits.push_back({q.value(0).toString(), q.value(1).toString()});
    // Cut off part-way, the rows read are only some of them.
    if (q.lastError().isValid())
        return échec();
    trierInscrits(inscrits);
    return inscrits;
}

// Here children who share a first name become a single entry, the class being dropped.
QStringList prénomsDe(const std::vector<Inscrit> &inscrits)
{
    QStringList noms;
    for (const Inscrit &i : inscrits)
        noms << i.prénom;
    noms.removeDuplicates();
    trierNoms(noms);
    return noms;
}

Lu<QStringList> élèvesInscrits(QSqlDatabase &base)
{
    Lu<std::vector<Inscrit>> lus = inscritsLus(base);
    if (lus.erreur.isValid())
        return lus.erreur;
    return prénomsDe(lus.valeur);
}

QString texteTendance(Tendance t)
{
    switch (t) {
    case Tendance::inconnue: return QString::fromUtf8("pas encore assez d'exercices");
    case Tendance::mieux: return QStringLiteral("mieux");
    case Tendance::stable: return QStringLiteral("stable");
    case Tendance::moinsBien: return QStringLiteral("moins bien");
    }
    return {};
}

// Compares, exercise by exercise, the latest sets with those just before them, then averages the
// gaps by number of questions. The sets must come oldest first, as both bilanEnsembles return
// them; grouping them keeps that order.
Tendance tendance(const std::vector<const BilanEnsemble *> &ensembles)
{
    std::map<QString, std::vector<const BilanEnsemble *>> parExercice;
    // A set left unfinished or too short would weigh on the trend by chance, so neither side takes
    // it.
    for (const BilanEnsemble *b : ensembles)
        if (b->état == FinEnsemble::terminé && b->questions >= questionsPourTendance)
            parExercice[b->ensemble].push_back(b);
    double écarts = 0, poids = 0;
    for (const auto &[exercice, siens] : parExercice) {
        // Both sides have the same size and never overlap: 8 sets give 3 against 3, 5 give 2
        // against 2, and 3 give 1, too few, so that exercise is passed over.
        const std::size_t n = std::min(ensemblesRécents, siens.size() / 2);
        if (n < ensemblesParCôté)
            continue;
        Compte récent, avant;
        // With 5 sets and n = 2, the recent side takes indexes 4 and 3, the earlier one 2 and 1;
        // the oldest, 0, is left out.
        for (std::size_t i = 0; i < n; ++i) {
            récent += {siens[siens.size() - 1 - i]->questions, siens[siens.size() - 1 - i]->justes};
            avant += {siens[siens.size() - n - 1 - i]->questions, siens[siens.size() - n - 1 - i]->justes};
        }
        // An exercise up 20 points over 40 questions and another down 10 over 120 give (8 - 12) /
        // 160, that is -0.025: steady.
        const double w = récent.questions + avant.questions;
        écarts += w * (récent.part() - avant.part());
        poids += w;
    }
    // No exercise had enough sets for two sides; this also keeps the division below from dividing
    // by zero.
    if (poids == 0)
        return Tendance::inconnue;
    // Ten points exactly is a change, whatever the rounding of the divisions.
    const double écart = écarts / poids, marge = 1e-9;
    return écart >= écartSensible - marge ? Tendance::mieux : écart <= -écartSensible + marge ? Tendance::moinsBien : Tendance::stable;
}

// Groups the sets by child, name and class together, and adds them up. A child with no set among
// those given has no line, and àRevoir is not filled in here.
std::vector<LigneClasse> bilanClasse(const std::vector<BilanEnsemble> &ensembles)
{
    std::map<Inscrit, std::vector<const BilanEnsemble *>> parÉlève;
    for (const BilanEnsemble &b : ensembles)
        parÉlève[b.inscrit()].push_back(&b);
    std::vector<LigneClasse> lignes;
    for (const auto &[élève, siens] : parÉlève) {
        LigneClasse l;
        l.élève = élève.prénom;
        l.classe = élève.classe;
        Décompte total{};
        for (const BilanEnsemble *b : siens) {
            l.dernièreFois = std::max(l.dernièreFois, b->début);
            l.terminés += b->état == FinEnsemble::terminé ? 1 : 0;
            l.questions += b->questions;
            l.justes += b->justes;
            for (std::size_t g = 0; g < total.size(); ++g)
                total[g] += b->erreurs[g];
        }
        // max_element keeps the first of equal counts, so a tie goes to the kind that comes first
        // in genresErreur. With no mistake at all, plusFréquente is left unset.
        const auto plus = std::max_element(total.begin(), total.end());
        if (*plus > 0)
            l.plusFréquente = genresErreur[std::size_t(plus - total.begin())];
        l.tendance = tendance(siens);
        lignes.push_back(std::move(l));
    }
    // The map ran through the children in Inscrit's own order; this puts them in the French one.
    std::sort(lignes.begin(), lignes.end(),
              [](const LigneClasse &a, const LigneClasse &b) { return avant(a.inscrit(), b.inscrit()); });
    return lignes;
}

// Each Progression keeps pointers to the sets passed in: that vector must outlive the result and
// not be changed meanwhile. The sets' order is kept, for tendance and for the list of results in
// the table.
std::vector<Progression> progressions(const std::vector<BilanEnsemble> &ensembles)
{
    std::map<QString, Progression> parExercice;
    for (const BilanEnsemble &b : ensembles) {
        Progression &p = parExercice[b.ensemble];
        p.ensemble = b.ensemble;
        p.ensembles.push_back(&b);
        for (std::size_t n = 0; n < p.parNiveau.size(); ++n)
            p.parNiveau[n] += b.parNiveau[n];
    }
    std::vector<Progression> p;
    for (auto &[exercice, la] : parExercice) {
        la.tendance = tendance(la.ensembles);
        p.push_back(std::move(la));
    }
    std::sort(p.begin(), p.end(), [](const Progression &a, const Progression &b) {
        return ordreFrançais().compare(a.ensemble, b.ensemble) < 0;
    });
    return p;
}

// Joins sets into sittings by the pause between them. It sorts a copy by start, so the caller may
// pass them in any order.
std::vector<Séance> séances(const std::vector<const BilanEnsemble *> &ensembles)
{
    std::vector<const BilanEnsemble *> ordre = ensembles;
    std::sort(ordre.begin(), ordre.end(), [](const BilanEnsemble *a, const BilanEnsemble *b) { return a->début < b->début; });
    std::vector<Séance> s;
    for (const BilanEnsemble *b : ordre) {
        // If the last question's time was not read, or lies before the start, the set ends where
        // it starts.
        const QDateTime fin = std::max(b->dernière, b->début);
        // The pause runs from the sitting's end to the next start, and one of exactly pauseSéance
        // already opens a new sitting. A set that starts before that end gives a negative gap and
        // stays in.
        if (s.empty() || s.back().fin.secsTo(b->début) >= pauseSéance)
            s.push_back({b->début, fin, 0, {}});
        Séance &la = s.back();
        // A set started earlier can end later than this one, so the end never moves back.
        la.fin = std::max(la.fin, fin);
        ++la.ensembles;
        la.compte += {b->questions, b->justes};
    }
    return s;
}

QString texteDurée(qint64 secondes)
{
    // Seconds are cut off, not rounded: 59 s is less than a minute, and 3725 s is 62 minutes,
    // shown as "1 h 02 min".
    const qint64 minutes = secondes / 60;
    if (minutes == 0)
        return QString::fromUtf8("moins d'une minute");
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Groups the sets by the Monday of the week they started in. The map's keys put the weeks oldest
// first, and a week without sets has no row.
std::vector<Semaine> semaines(const std::vector<const BilanEnsemble *> &ensembles)
{
    std::map<QDate, Semaine> parLundi;
    for (const BilanEnsemble *b : ensembles) {
        const QDate jour = b->début.date();
        const QDate lundi = jour.addDays(1 - jour.dayOfWeek());
        Semaine &s = parLundi[lundi];
        s.lundi = lundi;
        s.toutes += {b->questions, b->justes};
        for (std::size_t k = 0; k < s.parSorte.size(); ++k)
            s.parSorte[k] += b->parSorte[k];
    }
    std::vector<Semaine> v;
    for (auto &[lundi, s] : parLundi)
        v.push_back(s);
    return v;
}

QString textePart(const Compte &c)
{
    // A dash, not "0 %", which would read as all answers wrong when there was no question.
    if (c.questions == 0)
        return QString::fromUtf8("—");
    return QStringLiteral("%1 % (%2)").arg(qRound(c.part() * 100)).arg(combien(c.questions, "question"));
}
