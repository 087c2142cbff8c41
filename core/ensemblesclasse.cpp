// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ensemblesclasse.h"
#include "core/journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUuid>
#include <algorithm>
#include <set>

namespace {

// The text limits are compared with QString::size(), which counts UTF-16 units, so a character
// outside the basic plane counts for two. questionsMax bounds the sum over the levels, not each
// level.
constexpr int nomMax = 40, consigneMax = 200, prénomMax = 40, cléMax = 64, questionsMax = 24;
constexpr int réponsesNiveau3 = 9;

QString tr8(const char *texte) { return QString::fromUtf8(texte); }

bool aUnCaractèreDeContrôle(const QString &texte)
{
    // Tabs and line breaks are in this category too. A line break in a value would split it in two
    // when texteEnsemble() writes the set.
    return std::ranges::any_of(texte, [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The text of one line, or the reason it is not one.
std::optional<QString> uneLigne(const QString &valeur, int max, QString &pourquoi)
{
    // pourquoi is written only on refusal, so callers must read it just after a failed call. The
    // value is taken as it comes; trimming is done before.
    if (valeur.isEmpty())
        pourquoi = tr8("est vide");
    else if (aUnCaractèreDeContrôle(valeur))
        pourquoi = tr8("doit tenir sur une ligne, sans caractère de contrôle");
    else if (valeur.size() > max)
        pourquoi = tr8("dépasse %1 caractères").arg(max);
    else
        return valeur;
    return std::nullopt;
}

// The state shared by the steps of validerEnsemble(): each reader adds its refusals here and
// returns nothing, so that one pass can report several mistakes. It refers to the definition
// without owning it, which must therefore outlive it.
struct Lecteur {
    const Définition &d;
    // Starts as a copy of the reasons found by lireDéfinition(), so a line that could not be read
    // refuses the set even when the rest is valid.
    std::vector<Raison> raisons;
    // The entries kept, each with a known key seen for the first time. The pointers lead into
    // d.entrées, which must not change meanwhile.
    std::vector<const Définition::Entrée *> vues;

    void refuser(const Définition::Entrée *e, const QString &clé, const QString &pourquoi)
    {
        raisons.push_back({d.fichier, e ? e->ligne : 0, clé, pourquoi});
    }
    const Définition::Entrée *entrée(const char *clé) const
    {
        // Searches the kept entries alone, so an unknown key or a second writing of the same key
        // is not found.
        for (const Définition::Entrée *e : vues)
            if (e->clé == tr8(clé))
                return e;
        return nullptr;
    }
};

std::optional<Plage> lireHeures(Lecteur &l, const Définition::Entrée &e)
{
    // At most two digits and no sign, so the conversions below cannot overflow and only the upper
    // bounds remain to be checked.
    static const QRegularExpression forme(QStringLiteral("^(\\d{1,2})\\s*-\\s*(\\d{1,2})$"));
    const QRegularExpressionMatch m = forme.match(e.valeur);
    if (!m.hasMatch()) {
        l.refuser(&e, e.clé, tr8("s'écrit A-B, deux heures de 0 à 23 (par exemple 13-17)"));
        return std::nullopt;
    }
    const int a = m.captured(1).toInt(), b = m.captured(2).toInt();
    // A range cannot pass midnight: 22-2 is refused because A is greater than B.
    if (a > 23 || b > 23 || a > b) {
        l.refuser(&e, e.clé, tr8("« %1 » : il faut 0 ≤ A ≤ B ≤ 23").arg(e.valeur));
        return std::nullopt;
    }
    // Both ends belong to the range: 13-17 gives 17 - 13 + 1 = 5 hours, from 13 to 17.
    return Plage{a, b - a + 1};
}

// The minutes and the kind of question they make.
std::optional<std::pair<Cible, std::vector<int>>> lireMinutes(Lecteur &l, const Définition::Entrée &e)
{
    // The two words must stand alone and in lower case. Anything else is read as a list of
    // numbers, where a word mixed with minutes is refused.
    if (e.valeur == QLatin1String("quarts"))
        return std::pair{Cible::quartsEtDemies, std::vector<int>{15, 30, 45}};
    if (e.valeur == QLatin1String("moins"))
        return std::pair{Cible::heuresNégatives, std::vector<int>{35, 40, 45, 50, 55}};
    // The set finds repeated minutes and puts them in order: "30,0,15" becomes 0, 15, 30.
    std::set<int> minutes;
    for (const QString &morceau : e.valeur.split(u',')) {
        bool ok = false;
        const QString texte = morceau.trimmed();
        const int m = texte.toInt(&ok);
        // toInt() accepts a leading plus sign, hence the separate test. An empty piece, as in
        // "5,,10", fails the conversion and is refused as well.
        if (!ok || texte.startsWith(u'+') || m < 0 || m > 55 || m % 5 != 0) {
            l.refuser(&e, e.clé,
                      tr8("« %1 » n'est pas une minute de 0 à 55 par pas de 5 (ni « quarts », ni « moins »)")
                          .arg(texte));
            return std::nullopt;
        }
        // Values are compared, not their writing, so "5,05" is a repetition.
        if (!minutes.insert(m).second) {
            l.refuser(&e, e.clé, tr8("la minute %1 est écrite deux fois").arg(m));
            return std::nullopt;
        }
    }
    std::vector<int> liste(minutes.begin(), minutes.end());
    // Just the single minute 0 makes whole hours; "0,30" is a set of hours and minutes.
    return std::pair{liste == std::vector<int>{0} ? Cible::heures : Cible::heuresMinutes, liste};
}

std::optional<std::array<int, 3>> lireQuestions(Lecteur &l, const Définition::Entrée &e, const Ensemble &base)
{
    // The base must already hold the hours and minutes of the class set, since the level 3 test
    // below counts its different times. Sets of quarters or "moins" have the difficult plan, and
    // so level 1 alone.
    const bool troisNiveaux = base.plan.difficulté == Difficulté::simple;
    std::array<int, 3> nombres{};
    int dernier = 0, total = 0;
    for (const QString &morceau : e.valeur.split(u',')) {
        static const QRegularExpression forme(QStringLiteral("^\\s*(\\d{1,2})\\s*:\\s*(\\d{1,3})\\s*$"));
        const QRegularExpressionMatch m = forme.match(morceau);
        if (!m.hasMatch()) {
            l.refuser(&e, e.clé, tr8("« %1 » s'écrit niveau:nombre (par exemple 1:9)").arg(morceau.trimmed()));
            return std::nullopt;
        }
        const int niveau = m.captured(1).toInt(), nombre = m.captured(2).toInt();
        if (niveau < 1 || niveau > (troisNiveaux ? 3 : 1)) {
            l.refuser(&e, e.clé, troisNiveaux ? tr8("les niveaux vont de 1 à 3")
                                              : tr8("les quarts et les « moins » n'ont que le niveau 1"));
            return std::nullopt;
        }
        // Starting from 0, the levels must strictly increase, which refuses both "2:5,1:4" and
        // "1:4,1:5". It also limits the pieces to three, so the total stays small.
        if (niveau <= dernier) {
            l.refuser(&e, e.clé, tr8("les niveaux s'écrivent une fois chacun, dans l'ordre"));
            return std::nullopt;
        }
        // A level that is not wanted is left out rather than given 0; its count then stays 0 in
        // the array.
        if (nombre < 1) {
            l.refuser(&e, e.clé, tr8("le niveau %1 demande au moins une question").arg(niveau));
            return std::nullopt;
        }
        dernier = niveau;
        total += nombre;
        nombres[std::size_t(niveau - 1)] = nombre;
    }
    // "1:9,2:9,3:6" makes exactly 24 and passes.
    if (total > questionsMax) {
        l.refuser(&e, e.clé, tr8("%1 questions : au plus %2 en tout, une fleur chacune").arg(total).arg(questionsMax));
        return std::nullopt;
    }
    // Hours 13-17 with minute 0 make 5 different times, too few; with minutes 0 and 30 they make
    // 10, which is enough.
    if (nombres[2] > 0 && base.nombreDHeures() < réponsesNiveau3) {
        l.refuser(&e, e.clé, tr8("le niveau 3 propose neuf heures différentes : l'exercice n'en a que %1")
                                 .arg(base.nombreDHeures()));
        return std::nullopt;
    }
    return nombres;
}

std::array<int, 3> questionsParDéfaut(const Ensemble &e)
{
    // Difficult sets put all 24 questions at level 1. The other rows divide them by the number of
    // different times, with the same threshold as lireQuestions().
    if (e.plan.difficulté == Difficulté::difficile)
        return {questionsMax, 0, 0};
    // Without nine different times level 3 cannot be asked: its questions go to the first two levels.
    if (e.nombreDHeures() < réponsesNiveau3)
        return {questionsMax / 2, questionsMax / 2, 0};
    return {questionsNiveau1, questionsNiveau2, questionsNiveau3};
}

// The eight sets' row whose judges, Gus and displays a class set of these hours and minutes takes.
const Ensemble &ligneDeBase(Cible cible, Plage heures)
{
    // A range on both sides of noon is neither: 9-11 is a morning, 12-15 an afternoon, and 11-12
    // takes the row of the whole day.
    const bool matin = heures.dernière() < 12, aprèsMidi = heures.première >= 12;
    const char *clé = nullptr;
    switch (cible) {
    case Cible::heures: clé = matin ? "matinh" : aprèsMidi ? "soirh" : "matinsoirh"; break;
    case Cible::heuresMinutes: clé = matin ? "matinmin" : aprèsMidi ? "soirmin" : "matinsoirmin"; break;
    case Cible::quartsEtDemies: clé = "quartdemiepositive"; break;
    case Cible::heuresNégatives: clé = "hnégatives"; break;
    }
    // The result is dereferenced without a test, so each key named above must exist in the
    // program's catalogue: a key renamed there must be renamed here too.
    return *ensembleDeClé(catalogueEnsembles(), QString::fromUtf8(clé));
}

QString texteQuestions(const std::array<int, 3> &nombres)
{
    QStringList morceaux;
    // The inverse of lireQuestions(): {12, 12, 0} becomes "1:12,2:12". Levels at 0 are left out
    // because the reader refuses a count of 0.
    for (std::size_t i = 0; i < nombres.size(); ++i)
        if (nombres[i] > 0)
            morceaux << QStringLiteral("%1:%2").arg(i + 1).arg(nombres[i]);
    return morceaux.join(u',');
}

QString texteMinutes(const Ensemble &e)
{
    // The word is written, not the minutes: "15,30,45" would be read back as a simple set of hours
    // and minutes.
    if (e.cible == Cible::quartsEtDemies)
        return QStringLiteral("quarts");
    if (e.cible == Cible::heuresNégatives)
        return QStringLiteral("moins");
    QStringList morceaux;
    for (int m : e.minutes)
        morceaux << QString::number(m);
    return morceaux.join(u',');
}

QString raisonsEnClair(const std::vector<Raison> &raisons)
{
    QStringList textes;
    for (const Raison &r : raisons)
        textes << QStringLiteral("%1:%2: %3%4").arg(r.fichier).arg(r.ligne)
                      .arg(r.clé.isEmpty() ? QString() : r.clé + QStringLiteral(" "), r.pourquoi);
    return textes.join(QStringLiteral("; "));
}

void tracer(const Raison &r)
{
    // Without noquote() each text would appear between quotation marks in the trace.
    qCWarning(journalDonnées).noquote() << QString::fromUtf8("Exercice de la classe refusé, %1 ligne %2 : %3%4")
                                               .arg(r.fichier).arg(r.ligne)
                                               .arg(r.clé.isEmpty() ? QString() : r.clé + QStringLiteral(" "),
                                                    r.pourquoi);
}

// The file's bytes, or why they are not read: only a plain file of a sensible size is opened.
std::optional<QByteArray> contenuDe(const QFileInfo &info, QString &pourquoi)
{
    // exists() follows links, so a link whose target is missing is caught here and gets its own
    // reason. A link to an ordinary file passes on to the tests below.
    if (info.isSymLink() && !info.exists()) {
        pourquoi = tr8("lien symbolique qui ne mène à aucun fichier (boucle ou cible absente)");
        return std::nullopt;
    }
    if (info.isDir()) {
        pourquoi = tr8("c'est un dossier, pas un fichier");
        return std::nullopt;
    }
    // Pipes, sockets and devices stop here, before open(): opening a pipe that nobody writes to
    // could block the program.
    if (!info.isFile()) {
        pourquoi = tr8("ce n'est pas un fichier ordinaire");
        return std::nullopt;
    }
    if (info.size() > tailleMaxDéfinition) {
        pourquoi = tr8("fichier de plus de %1 octets").arg(tailleMaxDéfinition);
        return std::nullopt;
    }
    QFile f(info.filePath());
    if (!f.open(QIODevice::ReadOnly)) {
        pourquoi = tr8("illisible (%1)").arg(f.errorString());
        return std::nullopt;
    }
    // The size may have grown since it was looked at.
    QByteArray contenu = f.read(tailleMaxDéfinition + 1);
    // One byte more than the limit was asked for, which tells a file of exactly
    // tailleMaxDéfinition bytes, accepted, from a longer one.
    if (contenu.size() > tailleMaxDéfinition) {
        pourquoi = tr8("fichier de plus de %1 octets").arg(tailleMaxDéfinition);
        return std::nullopt;
    }
    return contenu;
}

} // namespace

Définition Définition::depuisChamps(const std::vector<std::pair<QString, QString>> &champs)
{
    // The file name stays empty and the lines are 0, so validerEnsemble() will require a key among
    // the fields. A blank field is dropped: an optional one counts as absent, and a required one
    // is reported as missing rather than empty.
    Définition d;
    for (const auto &[clé, valeur] : champs)
        if (!valeur.trimmed().isEmpty())
            d.entrées.push_back({clé, valeur.trimmed(), 0});
    return d;
}

Définition lireDéfinition(const QString &fichier, const QByteArray &contenu)
{
    Définition d;
    d.fichier = fichier;
    // A view on the caller's bytes, shortened line by line without copying; the decoded lines are
    // strings of their own.
    QByteArrayView reste(contenu);
    if (reste.startsWith("\xEF\xBB\xBF"))
        reste = reste.sliced(3);
    int numéro = 0;
    while (!reste.isEmpty()) {
        // Counted before any line is skipped, so that blank lines, comments and unreadable lines
        // keep the numbers those an editor shows.
        ++numéro;
        const qsizetype fin = reste.indexOf('\n');
        QByteArrayView octets = fin < 0 ? reste : reste.first(fin);
        // The last line may lack its line feed: it is then taken whole and the view emptied, which
        // ends the loop.
        reste = fin < 0 ? QByteArrayView() : reste.sliced(fin + 1);
        if (octets.endsWith('\r'))
            octets.chop(1);
        // A new decoder for each line keeps bad bytes from affecting the next one. Cutting before
        // decoding is possible because the byte of a line feed does not occur inside a longer
        // UTF-8 sequence.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString ligne = utf8.decode(octets);
        if (utf8.hasError()) {
            d.raisons.push_back({fichier, numéro, {}, tr8("texte qui n'est pas de l'UTF-8")});
            continue;
        }
        // A "#" opens a comment only at the start of a line; further on it belongs to the value.
        const QString propre = ligne.trimmed();
        if (propre.isEmpty() || propre.startsWith(u'#'))
            continue;
        const qsizetype égal = propre.indexOf(u'=');
        // The first "=" separates, so "consigne=a=b" has the value "a=b". Position 0 means an
        // empty key and is refused like a line without the sign. An empty value is kept, for
        // validerEnsemble() to judge.
        if (égal <= 0) {
            d.raisons.push_back({fichier, numéro, {}, tr8("ligne sans « clé=valeur »")});
            continue;
        }
        d.entrées.push_back({propre.first(égal).trimmed(), propre.sliced(égal + 1).trimmed(), numéro});
    }
    return d;
}

// Gives either a complete set or at least one reason, which lireEnsemblesClasse() relies on when
// it takes the first. The checks go on after a refusal, so that the teacher sees several mistakes
// at once.
Validation validerEnsemble(const Définition &d)
{
    Lecteur l{d, d.raisons, {}};
    for (const Définition::Entrée &e : d.entrées) {
        // The keys in the message are written by hand and must follow clésDéfinition. Of two
        // entries with the same key the first is kept and the second refused.
        if (std::ranges::find_if(clésDéfinition, [&](const char *c) { return e.clé == tr8(c); }) ==
            std::end(clésDéfinition))
            l.refuser(&e, e.clé, tr8("clé inconnue (les clés sont %1)").arg(
                                     tr8("nom, heures, minutes, questions, consigne, pour, clé")));
        else if (const Définition::Entrée *avant = l.entrée(e.clé.toUtf8().constData()))
            l.refuser(&e, e.clé, tr8("écrite deux fois (déjà à la ligne %1)").arg(avant->ligne));
        else
            l.vues.push_back(&e);
    }

    // Gives null for a missing key after refusing it, so the callers below skip their own check
    // and the key is reported once.
    auto exigée = [&](const char *clé) {
        const Définition::Entrée *e = l.entrée(clé);
        if (!e)
            l.refuser(nullptr, tr8(clé), tr8("manque"));
        return e;
    };
    QString pourquoi;
    std::optional<QString> nom;
    if (const Définition::Entrée *e = exigée("nom"); e && !(nom = uneLigne(e->valeur, nomMax, pourquoi)))
        l.refuser(e, e->clé, pourquoi);
    std::optional<Plage> heures;
    if (const Définition::Entrée *e = exigée("heures"))
        heures = lireHeures(l, *e);
    std::optional<std::pair<Cible, std::vector<int>>> minutes;
    if (const Définition::Entrée *e = exigée("minutes"))
        minutes = lireMinutes(l, *e);

    std::optional<QString> clé;
    // This form is asked of a written key alone; a key taken from the file's name is not held to
    // it. That name loses just its last suffix: "lundi.matin.exercice" gives "lundi.matin".
    if (const Définition::Entrée *e = l.entrée("clé")) {
        static const QRegularExpression forme(QStringLiteral("^[A-Za-z0-9_.-]+$"));
        if (!(clé = uneLigne(e->valeur, cléMax, pourquoi)))
            l.refuser(e, e->clé, pourquoi);
        else if (!forme.match(*clé).hasMatch())
            l.refuser(e, e->clé, tr8("s'écrit avec des lettres sans accent, des chiffres, « - », « _ » ou « . »"));
    } else if (!d.fichier.isEmpty()) {
        // Written by hand: the file's name keeps the results together while the set is renamed.
        clé = QFileInfo(d.fichier).completeBaseName();
    } else {
        l.refuser(nullptr, QStringLiteral("clé"), tr8("manque"));
    }
    if (clé && ensembleDeClé(catalogueEnsembles(), *clé)) {
        const Définition::Entrée *e = l.entrée("clé");
        l.refuser(e, QStringLiteral("clé"), tr8("« %1 » est la clé d'un exercice du programme").arg(*clé));
    }
    std::optional<QString> consigne;
    if (const Définition::Entrée *e = l.entrée("consigne"); e && !(consigne = uneLigne(e->valeur, consigneMax, pourquoi)))
        l.refuser(e, e->clé, pourquoi);
    QStringList pour;
    if (const Définition::Entrée *e = l.entrée("pour")) {
        // An empty piece, as in "Léa,,Tom", refuses the set. The loop stops at the first bad name,
        // which gives one reason for the line.
        for (const QString &morceau : e->valeur.split(u',')) {
            const std::optional<QString> prénom = uneLigne(morceau.trimmed(), prénomMax, pourquoi);
            if (!prénom) {
                l.refuser(e, e->clé, tr8("un prénom %1").arg(pourquoi));
                break;
            }
            pour << *prénom;
        }
    }

    // The row to start from depends on both, so nothing further can be checked without them. Each
    // one missing has already left its reason.
    if (!heures || !minutes) {
        return {std::nullopt, std::move(l.raisons)};
    }
    // A copy of the program's row, which keeps its judges, Gus and displays; what the class
    // decides is replaced below.
    Ensemble ensemble = ligneDeBase(minutes->first, *heures);
    ensemble.groupe = GroupeMenu::classe;
    ensemble.cible = minutes->first;
    // The list of level 2 and the wrong answers of level 3 keep to the hours asked, without the
    // extra last hour some of the program's rows list.
    ensemble.heures = ensemble.listeHeures = ensemble.heuresRéponses = *heures;
    ensemble.minutes = minutes->second;
    ensemble.tirage = Tirage::uniforme;
    // Difficult sets keep the empty lists of their row, having neither level 2 nor level 3.
    if (ensemble.plan.difficulté == Difficulté::simple)
        ensemble.listeMinutes = ensemble.minutesRéponses = ensemble.minutes;
    // Must follow the hours and minutes, whose number of different times decides the default.
    ensemble.plan.nombres = questionsParDéfaut(ensemble);
    if (const Définition::Entrée *e = l.entrée("questions")) {
        if (const std::optional<std::array<int, 3>> nombres = lireQuestions(l, *e, ensemble))
            ensemble.plan.nombres = *nombres;
    }
    // Past this point the name and the key are known to be present, since their absence would have
    // left a reason; the name is dereferenced below on that ground.
    if (!l.raisons.empty())
        return {std::nullopt, std::move(l.raisons)};
    ensemble.clé = clé.value_or(QString());
    ensemble.légende = *nom;
    ensemble.introduction = consigne ? *consigne : introductionParDéfaut(ensemble);
    ensemble.pour = pour;
    ensemble.fichier = d.fichier;
    return {std::move(ensemble), {}};
}

QString introductionParDéfaut(const Ensemble &e)
{
    const QString heures = e.heures.nombre == 1
                               ? tr8("de %1 h").arg(e.heures.première)
                               : tr8("de %1 h à %2 h").arg(e.heures.première).arg(e.heures.dernière());
    switch (e.cible) {
    case Cible::heures: return tr8("Exercices concernant les heures %1.").arg(heures);
    case Cible::heuresMinutes: {
        // lireMinutes() allows twelve different values, the multiples of five from 0 to 55, so a
        // size of 12 means all of them and they need not be listed.
        if (e.minutes.size() == 12)
            return tr8("Exercices concernant les heures %1\n\rainsi que les minutes.").arg(heures);
        QStringList minutes;
        for (int m : e.minutes)
            minutes << QString::number(m);
        const QString dernière = minutes.takeLast();
        return tr8("Exercices concernant les heures %1\n\ravec %2 et %3 minutes.")
            .arg(heures, minutes.join(QStringLiteral(", ")), dernière);
    }
    case Cible::quartsEtDemies:
        return tr8("Exercices concernant les quarts d'heure et les demi-heures\n\r%1.").arg(heures);
    case Cible::heuresNégatives: return tr8("Exercices concernant les heures négatives\n\r%1.").arg(heures);
    }
    return {};
}

QString texteEnsemble(const Ensemble &e)
{
    QStringList lignes;
    // Writes what lireDéfinition() and validerEnsemble() read back: hours from 13, 5 of them,
    // become "heures=13-17". The question counts are written even when they are the defaults.
    lignes << QStringLiteral("clé=") + e.clé << QStringLiteral("nom=") + e.légende
           << QStringLiteral("heures=%1-%2").arg(e.heures.première).arg(e.heures.dernière())
           << QStringLiteral("minutes=") + texteMinutes(e)
           << QStringLiteral("questions=") + texteQuestions(e.plan.nombres);
    // A default introduction is left out and made again at reading. It may also hold a line break,
    // which a value on one line cannot.
    if (e.introduction != introductionParDéfaut(e))
        lignes << QStringLiteral("consigne=") + e.introduction;
    if (!e.pour.isEmpty())
        lignes << QStringLiteral("pour=") + e.pour.join(QStringLiteral(", "));
    return lignes.join(u'\n') + u'\n';
}

// Without its braces the identifier has 36 characters, hexadecimal digits and hyphens, and so
// meets the form and length asked of a key.
QString nouvelleCléEnsemble() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QStringList dossiersEnsemblesClasse()
{
    // The order is the priority: lireEnsemblesClasse() lets the user's own folder win over the one
    // shared by the machine.
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/cadrelia/exercices"),
            QStringLiteral("/etc/cadrelia/exercices")};
}

void préférerEnsembles(std::vector<Ensemble> &ensembles, std::vector<Ensemble> gagnants)
{
    // Done before the winners are moved away, as their names and keys are compared here. One
    // winner can remove two sets, one by its name and another by its key. The winners are not
    // compared with each other: the caller must see to that.
    std::erase_if(ensembles, [&](const Ensemble &e) {
        return std::ranges::any_of(gagnants, [&](const Ensemble &g) { return g.légende == e.légende || g.clé == e.clé; });
    });
    for (Ensemble &g : gagnants)
        ensembles.push_back(std::move(g));
    // Sorted by the rules of the user's language, where an accented initial need not come after
    // "z" as it would by character codes.
    std::ranges::sort(ensembles, [](const Ensemble &a, const Ensemble &b) {
        return QString::localeAwareCompare(a.légende, b.légende) < 0;
    });
}

LectureEnsembles lireEnsemblesClasse(const QStringList &dossiers)
{
    LectureEnsembles lecture;
    // Each refusal is both traced and returned, so a caller need not trace it again.
    auto refuser = [&](Raison r) {
        tracer(r);
        lecture.refus.push_back(std::move(r));
    };
    // Read from the folder that loses to the one that wins, each replacing its namesakes.
    for (auto dossier = dossiers.crbegin(); dossier != dossiers.crend(); ++dossier) {
        // The wide filter also lists folders, dangling links and special files with this suffix,
        // so that contenuDe() refuses them with a reason instead of their being passed over in
        // silence. The order by name settles which of two namesakes is read first.
        const QFileInfoList entrées =
            QDir(*dossier).entryInfoList({QStringLiteral("*.exercice")},
                                         QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                         QDir::Name);
        // Kept apart for each folder: two namesakes in the same folder are a mistake and the
        // second is refused, whereas between folders one replaces the other.
        std::vector<Ensemble> lus;
        for (const QFileInfo &info : entrées) {
            const QString chemin = info.filePath();
            // Counts accepted sets, so refused files do not use up the limit. Beyond it, each
            // remaining file is refused without being opened.
            if (int(lus.size()) >= ensemblesClasseMax) {
                refuser({chemin, 0, {}, tr8("plus de %1 exercices dans le dossier").arg(ensemblesClasseMax)});
                continue;
            }
            QString pourquoi;
            const std::optional<QByteArray> contenu = contenuDe(info, pourquoi);
            if (!contenu) {
                refuser({chemin, 0, {}, pourquoi});
                continue;
            }
            Validation v = validerEnsemble(lireDéfinition(chemin, *contenu));
            if (!v.ensemble) {
                // One trace for the file: its first reason, the others with it.
                Raison r = v.raisons.front();
                if (v.raisons.size() > 1)
                    r.pourquoi += tr8(" (et %1 autre(s) : %2)")
                                      .arg(v.raisons.size() - 1)
                                      .arg(raisonsEnClair({v.raisons.begin() + 1, v.raisons.end()}));
                refuser(r);
                continue;
            }
            const auto pareil = std::ranges::find_if(lus, [&](const Ensemble &e) {
                return e.légende == v.ensemble->légende || e.clé == v.ensemble->clé;
            });
            if (pareil != lus.end()) {
                // The name is tested first, so a file that repeats both name and key is refused
                // for its name.
                const bool mêmeNom = pareil->légende == v.ensemble->légende;
                const Définition::Entrée *ligne = nullptr;
                // The set does not keep its line numbers, so the file's content is parsed again to
                // find the line to report. It stays 0 when the key came from the file's name.
                const Définition d = lireDéfinition(chemin, *contenu);
                for (const Définition::Entrée &e : d.entrées)
                    if (e.clé == (mêmeNom ? QStringLiteral("nom") : QStringLiteral("clé")))
                        ligne = &e;
                refuser({chemin, ligne ? ligne->ligne : 0, mêmeNom ? QStringLiteral("nom") : QStringLiteral("clé"),
                         tr8("déjà pris par %1").arg(pareil->fichier)});
                continue;
            }
            lus.push_back(std::move(*v.ensemble));
        }
        // Called after each folder, so the list is already sorted and free of namesakes when the
        // next, stronger folder is merged in.
        préférerEnsembles(lecture.ensembles, std::move(lus));
    }
    return lecture;
}
