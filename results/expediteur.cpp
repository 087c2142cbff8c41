// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/expediteur.h"

#include "results/droits.h"
#include "results/lignes.h"
#include "results/reprise.h"

#include "core/journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <optional>

namespace {

// The rows the outbox holds; nothing when the file has no outbox yet or cannot be read.
std::optional<int> rangsEnBoîte(QSqlDatabase &local)
{
    QSqlQuery compte(local);
    if (compte.exec("SELECT count(*) FROM envois") && compte.next())
        return compte.value(0).toInt();
    return std::nullopt;
}

// Rows sent in one transaction of the server.
constexpr int lot = 500;
// Below this the two clocks are taken to agree: only a wrong clock is set right, not the network's delay.
constexpr qint64 écartToléré = 60 * 1000;

enum class Panne { aucune, pilote, chaîne, injoignable, motDePasse, tls, refusée, inconnue, schéma, droits, annulée };

// libpq's words and the server's, in English and in French: the kinds of trouble an IT person acts on.
// The first that matches names it; anything else is a server that does not answer.
const struct {
    const char *texte;
    Panne panne;
} motifs[] = {
    {"pg_hba.conf", Panne::refusée},  {"password", Panne::motDePasse},     {"mot de passe", Panne::motDePasse},
    {"SSL", Panne::tls},              {"TLS", Panne::tls},                 {"certificat", Panne::tls},
    {"does not exist", Panne::inconnue}, {"n'existe pas", Panne::inconnue},
};

// The order of motifs matters where a message holds several of the words: "no pg_hba.conf entry
// for host …, SSL off" is a refusal, not a TLS trouble, because its row comes before the SSL one.
// Case is ignored.
Panne panneDeConnexion(const QString &texte)
{
    for (const auto &m : motifs)
        if (texte.contains(QString::fromUtf8(m.texte), Qt::CaseInsensitive))
            return m.panne;
    return Panne::injoignable;
}

// A statement refused: its row, its rights or the schema; anything else is the connection lost.
enum class Refus { donnée, droits, schéma, connexion };
Refus refusDe(const QSqlError &e)
{
    // The SQLSTATE of the server: class 22 is a value it cannot take, class 23 a broken
    // constraint. These concern one row, so envoyerLot may give up that row alone.
    const QString état = e.nativeErrorCode();
    if (état.startsWith(QLatin1String("22")) || état.startsWith(QLatin1String("23")))
        return Refus::donnée;
    // Tested before the whole class 42, which it belongs to: otherwise missing rights would be
    // reported as a schema that is not ready.
    if (état == QLatin1String("42501"))
        return Refus::droits;
    if (état.startsWith(QLatin1String("42")))
        return Refus::schéma;
    // An error without a code lands here too, as when the link is cut before the server can
    // answer.
    return Refus::connexion;
}

// A reading's query that failed while the connection held: the server stopped it (its statement_timeout or
// lock_timeout, a conflict), or the schema is not what the reading asks.
Panne panneDeLecture(const QSqlError &e)
{
    return e.nativeErrorCode().startsWith(QLatin1String("42")) ? Panne::schéma : Panne::annulée;
}

// What is wrong, for the teacher and the IT person.
QString textePanne(Panne p)
{
    QString quoi;
    switch (p) {
    case Panne::pilote:
        quoi = QString::fromUtf8("Le pilote PostgreSQL de Qt (paquet libqt6sql6-psql) n'est pas installé.");
        break;
    case Panne::injoignable:
        quoi = QString::fromUtf8("Le serveur des résultats ne répond pas.");
        break;
    case Panne::motDePasse:
        quoi = QString::fromUtf8("Le serveur des résultats a refusé le mot de passe, ou n'en a pas reçu : il se met "
                                 "dans le fichier ~/.pgpass (ou celui que nomme PGPASSFILE).");
        break;
    case Panne::tls:
        quoi = QString::fromUtf8("La connexion chiffrée (TLS) au serveur des résultats a échoué : le serveur la "
                                 "refuse, ou son certificat n'a pas pu être vérifié.");
        break;
    case Panne::refusée:
        quoi = QString::fromUtf8("Le serveur des résultats n'accepte pas cet ordinateur ou cet utilisateur "
                                 "(pg_hba.conf).");
        break;
    case Panne::chaîne:
        quoi = QString::fromUtf8("La chaîne de connexion au serveur des résultats ne peut pas servir.");
        break;
    case Panne::inconnue:
        quoi = QString::fromUtf8("La base ou l'utilisateur nommé dans serveur.conf n'existe pas sur le serveur des "
                                 "résultats.");
        break;
    case Panne::schéma:
        quoi = QString::fromUtf8("La base du serveur des résultats n'est pas prête : le script cadrelia-serveur.sql "
                                 "venu avec ce logiciel n'y a pas encore été passé.");
        break;
    case Panne::droits:
        quoi = QString::fromUtf8("Le serveur des résultats refuse les résultats de cet ordinateur : son utilisateur "
                                 "n'est pas dans le rôle cadrelia_poste.");
        break;
    case Panne::annulée:
        quoi = QString::fromUtf8("Le serveur des résultats a interrompu la lecture avant sa fin : elle a duré plus "
                                 "longtemps qu'il ne l'accorde, ou d'autres opérations tenaient les résultats.");
        break;
    case Panne::aucune: return {};
    }
    return quoi;
}

QString texteIncident(Panne p, const QString &détail)
{
    if (p == Panne::aucune)
        return {};
    return textePanne(p)
           + QString::fromUtf8(" Les résultats sont gardés sur cet ordinateur et seront envoyés dès que possible.")
           + texteDétail(détail);
}

// A teacher's reading that failed: the class is not shown, nor this computer's file in its place.
QString texteLectureImpossible(Panne p, const QString &détail)
{
    const QString faire =
        p == Panne::injoignable ? QString::fromUtf8(" Vérifiez que le serveur est en marche et que cet ordinateur est "
                                                    "relié au réseau, puis cliquez sur « Actualiser ».")
        : p == Panne::annulée   ? QString::fromUtf8(" Cliquez sur « Actualiser » pour la relancer ; si cela se répète, "
                                                    "l'informaticien trouvera ci-dessous ce qui l'a arrêtée.")
                                : QString::fromUtf8(" Une fois réparé, cliquez sur « Actualiser ».");
    return QString::fromUtf8("Les résultats de la classe ne peuvent pas être lus : ") + textePanne(p) + faire
           + texteDétail(détail);
}

// The role a connection found, kept beside the results file so that a teacher's program started while
// the server is down knows it holds none of the class; and the login it found, which an erase made before the
// next connection carries (the server is sent it only by that very login).
QString fichierRôle(const QString &cheminBase) { return cheminBase + QStringLiteral(".role"); }

ExpéditeurServeur::Rôle rôleRetenu(const QString &cheminBase, const QString &connexion, QString *login = nullptr)
{
    QFile f(fichierRôle(cheminBase));
    if (!f.open(QIODevice::ReadOnly))
        return ExpéditeurServeur::Rôle::inconnu;
    const QStringList lignes = QString::fromUtf8(f.readAll()).split('\n');
    if (lignes.size() < 2 || lignes[1] != connexion)
        return ExpéditeurServeur::Rôle::inconnu;
    if (login && lignes.size() > 2)
        *login = lignes[2];
    return lignes[0] == QLatin1String("enseignant") ? ExpéditeurServeur::Rôle::enseignant
           : lignes[0] == QLatin1String("poste")    ? ExpéditeurServeur::Rôle::poste
                                                     : ExpéditeurServeur::Rôle::inconnu;
}

void retenirRôle(const QString &cheminBase, const QString &connexion, bool enseignant, const QString &login)
{
    QDir().mkpath(QFileInfo(cheminBase).absolutePath());
    QSaveFile f(fichierRôle(cheminBase));
    if (!f.open(QIODevice::WriteOnly)
        || f.write((QString::fromUtf8(enseignant ? "enseignant\n" : "poste\n") + connexion + '\n' + login + '\n')
                       .toUtf8()) < 0
        || !f.commit())
        qCWarning(journalRésultats) << "the server's role could not be kept:" << f.errorString();
}

ExpéditeurServeur::Identité identitéRetenue(const QString &cheminBase, const QString &connexion)
{
    QString login;
    const bool enseignant = rôleRetenu(cheminBase, connexion, &login) == ExpéditeurServeur::Rôle::enseignant;
    return {login, enseignant && !login.isEmpty()};
}



// What the outbox keeps of an event, enough to send it again.
struct EnBoîte {
    QJsonObject contenu;
    QString élève; // erasing a child erases her rows waiting here too
    QString clé;   // the set whose child it is, when the event does not name her
};

struct VersBoîte {
    EnBoîte operator()(const MagasinRésultats::Événement &e) const
    {
        EnBoîte b = std::visit(*this, e);
        std::visit([&](const auto &x) {
            if constexpr (requires { x.correction; })
                if (x.correction)
                    b.contenu.insert("correction", double(*x.correction));
        }, e);
        return b;
    }
    EnBoîte operator()(const MagasinRésultats::Début &d) const
    {
        const EnsembleJoué &e = d.ensemble;
        return {{{"g", "debut"}, {"cle", e.clé}, {"eleve", e.élève}, {"ensemble", e.ensemble},
                 {"debut", texteDate(e.début)}, {"etat", int(e.état)}, {"score", e.score},
                 {"exercice", e.exercice}, {"definition", e.définition}},
                e.élève, {}};
    }
    EnBoîte operator()(const MagasinRésultats::Question &x) const
    {
        const QuestionJugée &q = x.question;
        const auto entier = [](const std::optional<int> &n) { return n ? QJsonValue(*n) : QJsonValue(); };
        return {{{"g", "question"}, {"uid", x.uid}, {"cle", x.clé},
                 {"quand", texteDate(q.quand)}, {"niveau", q.niveau}, {"heure_cible", q.heureCible},
                 {"minutes_cible", q.minutesCible}, {"reponse", q.réponse}, {"reponse_heure", entier(q.heureRéponse)},
                 {"reponse_minutes", entier(q.minutesRéponse)}, {"verdict", q.verdict}, {"message", q.message},
                 {"juste", int(q.juste)}, {"erreurs", int(q.erreurs)}},
                {}, x.clé};
    }
    EnBoîte operator()(const MagasinRésultats::Clôture &c) const
    {
        return {{{"g", "fin"}, {"cle", c.clé}, {"fin", texteDate(c.fin)}, {"etat", int(c.état)}, {"score", c.score}},
                {}, c.clé};
    }
    // Never boxed: the server keeps the names it was sent.
    EnBoîte operator()(const MagasinRésultats::Renommage &) const { return {}; }
    EnBoîte operator()(const MagasinRésultats::Effacement &x) const
    {
        QJsonObject o{{"g", "effacement"}, {"quand", texteDate(x.quand)}, {"login", x.login}};
        if (x.élève)
            o.insert("eleve", *x.élève);
        if (x.élève && x.classe)
            o.insert("classe", *x.classe);
        return {o, x.élève.value_or(QString()), {}};
    }
};

// The two connections of the sending thread: the results file, opened for each pass, and the server.
class Liaison {
public:
    // rôleTrouvé hears each connection's role, a teacher's or not, and its login.
    Liaison(const QString &chemin, std::shared_mutex &accèsFichier, const OptionsServeur &o,
            std::function<void(bool, const QString &)> àChaqueRôle)
        : cheminBase(chemin), accès(accèsFichier), options(o), nomLocal(QUuid::createUuid().toString()),
          nomServeur(QUuid::createUuid().toString()), rôleTrouvé(std::move(àChaqueRôle))
    {
    }
    ~Liaison() { déconnecter(); }

    struct Issue {
        Panne panne = Panne::aucune;
        QString détail;
    };

    struct Ligne {
        // The row's number in the outbox, by which envoyerTout removes it once sent.
        qint64 n;
        QJsonObject contenu;
    };

    // Everything the outbox holds, in order, then the rows kept in memory; the trouble met, none when all was
    // sent. confirmées: the number of the last row kept in memory the server confirmed.
    Issue passe(std::atomic<int> &restants, const std::vector<Ligne> &gardées, std::optional<qint64> &confirmées)
    {
        const std::shared_lock partagé(accès);
        QSqlDatabase local = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomLocal);
        local.setDatabaseName(cheminBase);
        local.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READWRITE"));
        // Opened without the rights to write it, SQLite would leave read-only journals beside it.
        const bool ouvert = droitsDuFichier(cheminBase) == Droits::complets && local.open();
        Issue issue = ouvert || !connecté ? envoyerTout(local) : Issue{};
        if (issue.panne == Panne::aucune && connecté)
            issue = envoyerGardées(gardées, confirmées);
        if (ouvert) {
            if (const std::optional<int> n = rangsEnBoîte(local))
                restants = *n;
            else if (issue.panne == Panne::aucune)
                restants = 0; // no outbox yet
        }
        local.close();
        local = QSqlDatabase();
        QSqlDatabase::removeDatabase(nomLocal);
        // A connection lost or refused on the way goes here, once no statement or handle of it is left.
        if (!connecté)
            déconnecter();
        return issue;
    }

    // A connection lost since the last row (the server restarted, the network came back) is made again
    // before the reading gives up. lue: the reading ran to its end.
    Issue consulter(const Consultations::Lecture &lecture, bool &lue)
    {
        lue = false;
        if (connecté && !QSqlQuery(QSqlDatabase::database(nomServeur, false)).exec("SELECT 1"))
            déconnecter();
        if (!connecté)
            if (Issue i = connecter(); i.panne != Panne::aucune)
                return i;
        QSqlDatabase serveur = QSqlDatabase::database(nomServeur, false);
        const QSqlError refus = lecture(serveur);
        // Lost during the reading, its queries found nothing: that is no empty class.
        QSqlQuery après(serveur);
        if (!après.exec("SELECT 1")) {
            const QSqlError erreur = après.lastError();
            après = QSqlQuery();
            déconnecter();
            return {panneDeConnexion(erreur.text()), erreur.text()};
        }
        if (refus.isValid())
            return {panneDeLecture(refus), refus.text()};
        lue = true;
        return {};
    }

    bool estConnecté() const { return connecté; }

    bool enseignant = false;
    QString login;
    std::optional<ExpéditeurServeur::Mesure> mesure; // the last of the clocks

private:
    // What the file refused: sent even when the file cannot be opened, after what its outbox holds.
    Issue envoyerGardées(const std::vector<Ligne> &gardées, std::optional<qint64> &confirmées)
    {
        // A slice is confirmed up to a row it refused; the next starts there.
        for (std::size_t depuis = 0; depuis < gardées.size();) {
            const auto de = gardées.begin() + qsizetype(depuis);
            const std::vector<Ligne> tranche(de, de + qsizetype(std::min<std::size_t>(gardées.size() - depuis, lot)));
            std::size_t n = 0;
            const Issue i = envoyerLot(tranche, n);
            if (n > 0)
                confirmées = tranche[n - 1].n;
            if (i.panne != Panne::aucune || n == 0)
                return i;
            depuis += n;
        }
        return {};
    }

    Issue envoyerTout(QSqlDatabase &local)
    {
        // Connected even with nothing to send: a teacher's login is known at once.
        if (!connecté)
            if (Issue i = connecter(); i.panne != Panne::aucune)
                return i;
        for (;;) {
            std::vector<Ligne> lignes;
            QSqlQuery q(local);
            if (!local.isOpen() || !q.exec(QStringLiteral("SELECT n, contenu FROM envois ORDER BY n LIMIT %1").arg(lot)))
                return {}; // no outbox yet, or the file busy: the writer reports on the file
            while (q.next())
                lignes.push_back({q.value(0).toLongLong(), QJsonDocument::fromJson(q.value(1).toByteArray()).object()});
            if (lignes.empty())
                return {};
            std::size_t confirmées = 0;
            const Issue i = envoyerLot(lignes, confirmées);
            // Not removed now (the disk full), they are sent again later and still stored once.
            if (confirmées > 0 && !confirmer(local, lignes[confirmées - 1].n))
                return {};
            if (i.panne != Panne::aucune)
                return i;
        }
    }

    // The outbox's rows up to n leave it, and the file's rows they carried are marked as the server's; a file
    // older than these marks only loses the rows.
    static bool confirmer(QSqlDatabase &local, qint64 n)
    {
        if (!local.transaction())
            return false;
        QSqlQuery q(local);
        for (const char *marque :
             {"UPDATE questions SET envoyee = 1 WHERE envoyee = 0 AND uid IN (SELECT uid FROM envois WHERE n <= ?)",
              "UPDATE ensembles SET envoye = max(envoye, 1) WHERE envoye < 1 AND cle IN (SELECT json_extract(contenu, "
              "'$.cle') FROM envois WHERE n <= ? AND json_extract(contenu, '$.g') = 'debut')",
              "UPDATE ensembles SET envoye = 2 WHERE envoye < 2 AND cle IN (SELECT json_extract(contenu, '$.cle') "
              "FROM envois WHERE n <= ? AND json_extract(contenu, '$.g') = 'fin')"}) {
            q.prepare(QString::fromLatin1(marque));
            q.addBindValue(n);
            q.exec();
        }
        q.prepare("DELETE FROM envois WHERE n <= ?");
        q.addBindValue(n);
        if (q.exec() && local.commit())
            return true;
        local.rollback();
        return false;
    }

    // The rows in one transaction. confirmées: how many of the first ones need no sending any more.
    Issue envoyerLot(std::vector<Ligne> lignes, std::size_t &confirmées)
    {
        QSqlDatabase serveur = QSqlDatabase::database(nomServeur, false);
        if (!serveur.transaction())
            return perdue(serveur.lastError());
        for (std::size_t k = 0; k < lignes.size(); ++k) {
            QSqlQuery *q = écrire(lignes[k].contenu);
            if (!q || q->exec())
                continue;
            const QSqlError erreur = q->lastError();
            serveur.rollback();
            switch (refusDe(erreur)) {
            case Refus::donnée:
                // Sent again it would be refused again and hold back every row after it. Behind others, it is
                // dropped once first of the next lot, and traced then.
                if (k == 0) {
                    qCWarning(journalRésultats) << "row refused by the server, dropped:" << erreur.text()
                                              << QJsonDocument(lignes[k].contenu).toJson(QJsonDocument::Compact);
                    confirmées = 1;
                    return {};
                }
                lignes.resize(k);
                return envoyerLot(lignes, confirmées);
            case Refus::droits: return {Panne::droits, erreur.text()};
            case Refus::schéma: return {Panne::schéma, erreur.text()};
            case Refus::connexion: return perdue(erreur);
            }
        }
        // Committed but the answer lost: the rows stay here, are sent again and stored once.
        if (!serveur.commit())
            return perdue(serveur.lastError());
        confirmées = lignes.size();
        return {};
    }

    Issue perdue(const QSqlError &erreur)
    {
        // Just the flag: envoyerLot still holds a handle on the connection and a statement of it,
        // so passe does the closing once they are no longer used.
        connecté = false;
        const QString texte = erreur.text();
        return {panneDeConnexion(texte), texte};
    }

    // The statement that sends one row, its values bound; none when the row has nothing to send.
    QSqlQuery *écrire(const QJsonObject &o)
    {
        const QString g = o.value("g").toString();
        const auto lier = [&](QSqlQuery &q, std::initializer_list<QVariant> valeurs) {
            for (const QVariant &v : valeurs)
                q.addBindValue(v);
            return &q;
        };
        const auto entier = [&](const char *champ) {
            const QJsonValue v = o.value(QLatin1String(champ));
            return v.isNull() || v.isUndefined() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v.toInt());
        };
        const auto texte = [&](const char *champ) { return QVariant(o.value(QLatin1String(champ)).toString()); };
        // The correction known when the row was made, else the one measured now.
        const qint64 écart = o.contains("correction") ? o.value("correction").toInteger() : décalage;
        const auto heure = [&](const char *champ) {
            return QVariant(corrigée(o.value(QLatin1String(champ)).toString(), écart));
        };
        // An outbox row of an older run has no key nor definition: sent as none.
        if (g == QLatin1String("debut") && versionÉcrite >= versionClésEnsembles)
            return lier(début, {texte("cle"), texte("eleve"), texte("ensemble"), heure("debut"), texte("debut"),
                                texte("exercice"), texte("definition")});
        if (g == QLatin1String("debut"))
            return lier(début, {texte("cle"), texte("eleve"), texte("ensemble"), heure("debut"), texte("debut")});
        if (g == QLatin1String("question"))
            return lier(question, {texte("uid"), texte("cle"), heure("quand"), entier("niveau"), entier("heure_cible"),
                                   entier("minutes_cible"), texte("reponse"), entier("reponse_heure"),
                                   entier("reponse_minutes"), texte("verdict"), texte("message"), entier("juste"),
                                   entier("erreurs"), texte("quand")});
        if (g == QLatin1String("fin"))
            return lier(fin, {texte("cle"), heure("fin"), entier("etat"), o.value("score").toDouble()});
        // An erase made by this very teacher's login, and of what had arrived before it only: the server keeps
        // what the children played meanwhile on other computers. One without its time or login is older than
        // that rule and is never sent.
        if (g == QLatin1String("effacement") && enseignant && !login.isEmpty() && o.value("login").toString() == login
            && !o.value("quand").toString().isEmpty())
        {
            // An erase of no class is of every pupil of the name the login may erase.
            const QVariant classe = o.contains("classe") ? texte("classe") : QVariant(QMetaType(QMetaType::QString));
            if (!o.contains("eleve"))
                return lier(effacerTout, {heure("quand")});
            if (versionÉcrite >= versionClasses)
                return lier(effacerÉlève, {texte("eleve"), classe, classe, heure("quand")});
            return lier(effacerÉlève, {texte("eleve"), heure("quand")});
        }
        return nullptr;
    }

    static QString corrigée(const QString &texte, qint64 écart)
    {
        if (écart == 0 || texte.isEmpty())
            return texte;
        return texteDate(QDateTime::fromString(texte, Qt::ISODateWithMs).addMSecs(écart));
    }

    Issue connecter()
    {
        déconnecter();
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomServeur);
        if (!base.isValid())
            return {Panne::pilote, {}};
        const ChaîneConnexion chaîne = chaîneConnexion(options.connexion);
        if (!chaîne.erreur.isEmpty())
            return {Panne::chaîne, chaîne.erreur};
        base.setConnectOptions(chaîne.texte);
        if (!base.open()) {
            const QString texte = base.lastError().text();
            return {panneDeConnexion(texte), texte};
        }
        QSqlQuery q(base);
        if (!q.exec(instructionCheminServeur()) || !q.exec(instructionIdentitéServeur()) || !q.next())
            return schémaAbsent(q);
        enseignant = q.value(0).toBool();
        login = q.value(1).toString();
        const int version = lireVersion(q);
        // The schema is the script's alone: an older one is written as it is, and the IT person told.
        if (version < versionServeurMin)
            return schémaAbsent(q);
        if (version < options.version)
            qCWarning(journalRésultats) << "the server's schema is at version" << version << "and this program's at"
                                      << options.version << "- cadrelia-serveur.sql is to be run on it again";
        versionÉcrite = std::min(version, options.version);
        mesurerDécalage(q);
        préparer(base);
        connecté = true;
        rôleTrouvé(enseignant, login);
        return {};
    }

    Issue schémaAbsent(QSqlQuery &q)
    {
        // The text may be empty, when the query worked but gave no row; texteIncident then shows
        // no detail.
        return {Panne::schéma, q.lastError().text()};
    }

    static int lireVersion(QSqlQuery &q)
    {
        return q.exec(instructionVersionServeur()) && q.next() ? q.value(0).toInt() : -1;
    }

    void mesurerDécalage(QSqlQuery &q)
    {
        décalage = 0;
        const QDateTime avant = options.horloge();
        if (!q.exec(instructionHeureServeur()) || !q.next())
            return;
        const QDateTime après = options.horloge();
        const qint64 écart = avant.addMSecs(avant.msecsTo(après) / 2).msecsTo(q.value(0).toDateTime());
        mesure = ExpéditeurServeur::Mesure{q.value(0).toDateTime(), std::chrono::steady_clock::now()};
        décalage = std::abs(écart) < écartToléré ? 0 : écart;
        if (décalage)
            qCWarning(journalRésultats) << "this computer's clock is" << -décalage / 1000
                                      << "s off the server's; the times sent are set right";
    }

    void préparer(QSqlDatabase &base)
    {
        const InstructionsServeur i = instructionsServeur(versionÉcrite);
        début = QSqlQuery(base);
        début.prepare(i.début);
        question = QSqlQuery(base);
        question.prepare(i.question);
        fin = QSqlQuery(base);
        fin.prepare(i.clôture);
        effacerÉlève = QSqlQuery(base);
        effacerTout = QSqlQuery(base);
        if (enseignant) {
            effacerÉlève.prepare(i.effacerÉlève);
            effacerTout.prepare(i.effacerTout);
        }
    }

    void déconnecter()
    {
        connecté = false;
        // The statements belong to the connection and are emptied before it is removed. The whole
        // method can be called when nothing is open, as connecter and the destructor do.
        for (QSqlQuery *q : {&début, &question, &fin, &effacerÉlève, &effacerTout})
            *q = QSqlQuery();
        if (!QSqlDatabase::contains(nomServeur))
            return;
        QSqlDatabase::database(nomServeur, false).close();
        QSqlDatabase::removeDatabase(nomServeur);
    }

    const QString cheminBase;
    std::shared_mutex &accès;
    const OptionsServeur &options;
    const QString nomLocal, nomServeur;
    bool connecté = false;
    int versionÉcrite = versionServeur;
    qint64 décalage = 0; // from the computer's clock to the server's, in ms
    QSqlQuery début, question, fin, effacerÉlève, effacerTout;
    const std::function<void(bool, const QString &)> rôleTrouvé;
};

// What the outbox already holds when the program starts, so that it is never told empty before the first try.
int compterBoîte(const QString &cheminBase)
{
    // No file means nothing waiting, and none is created just to count.
    if (!QFileInfo(cheminBase).isFile())
        return 0;
    const QString nom = QUuid::createUuid().toString();
    int n = 0;
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom);
        // A file this account cannot write is read as it lies, or SQLite would leave read-only journals beside it.
        base.setDatabaseName(droitsDuFichier(cheminBase) == Droits::complets ? cheminBase : adresseEnLecture(cheminBase));
        base.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (base.open())
            n = rangsEnBoîte(base).value_or(0);
    }
    // Outside the block, so that the handle above is already gone.
    QSqlDatabase::removeDatabase(nom);
    return n;
}

} // namespace

QString texteDétail(const QString &détail)
{
    const QString ligne = détail.simplified();
    return ligne.isEmpty() ? QString() : QString::fromUtf8("\nDétail pour l'informaticien : %1").arg(ligne);
}

std::optional<qint64> ExpéditeurServeur::correction() const
{
    std::optional<Mesure> m;
    {
        std::lock_guard l(verrouIdentité);
        m = mesure;
    }
    if (!m)
        return std::nullopt;
    const auto écoulé = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m->quand);
    const qint64 écart = options.horloge().msecsTo(m->serveur.addMSecs(écoulé.count()));
    return std::abs(écart) < écartToléré ? 0 : écart;
}

ExpéditeurServeur::Identité ExpéditeurServeur::identité() const
{
    std::lock_guard l(verrouIdentité);
    return connue;
}

bool ExpéditeurServeur::créerBoîte(QSqlQuery &q)
{
    // AUTOINCREMENT never gives a number twice, even after a deletion, and the removal by n in
    // envoyerTout relies on it.
    return q.exec("CREATE TABLE IF NOT EXISTS envois (n INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT NULL UNIQUE, "
                  "eleve TEXT NOT NULL, contenu TEXT NOT NULL)");
}

bool ExpéditeurServeur::mettreEnBoîte(QSqlQuery &q, const MagasinRésultats::Événement &e, qint64 rang)
{
    if (std::holds_alternative<MagasinRésultats::Renommage>(e))
        return true;
    const EnBoîte b = VersBoîte{}(e);
    // A classroom computer erases its own file only: what it has not sent yet is the teacher's, on the server.
    if (const auto *x = std::get_if<MagasinRésultats::Effacement>(&e); x && !x->enseignant)
        return true;
    if (std::holds_alternative<MagasinRésultats::Effacement>(e)) {
        if (b.contenu.contains("eleve")) {
            q.prepare("DELETE FROM envois WHERE eleve = ?");
            q.addBindValue(b.élève);
            if (!q.exec())
                return false;
        } else if (!q.exec("DELETE FROM envois")) {
            return false;
        }
    }
    q.prepare("INSERT INTO envois (n, uid, eleve, contenu) "
              "VALUES (?, ?, coalesce(?, (SELECT eleve FROM ensembles WHERE cle = ?), ''), ?)");
    q.addBindValue(rang == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(rang));
    // A question's row goes by the question's own identifier, which the file keeps too.
    const auto *x = std::get_if<MagasinRésultats::Question>(&e);
    q.addBindValue(x && !x->uid.isEmpty() ? x->uid : QUuid::createUuid().toString(QUuid::WithoutBraces));
    q.addBindValue(b.clé.isEmpty() ? QVariant(b.élève) : QVariant(QMetaType(QMetaType::QString)));
    q.addBindValue(b.clé);
    q.addBindValue(QString::fromUtf8(QJsonDocument(b.contenu).toJson(QJsonDocument::Compact)));
    return q.exec();
}

bool ExpéditeurServeur::refaireBoîte(QSqlDatabase &base)
{
    QSqlQuery q(base);
    q.setForwardOnly(true);
    QSet<QString> débutsEnBoîte, finsEnBoîte, questionsEnBoîte;
    if (!q.exec("SELECT json_extract(contenu, '$.g'), json_extract(contenu, '$.cle'), uid FROM envois"))
        return false;
    while (q.next()) {
        const QString g = q.value(0).toString();
        if (g == QLatin1String("debut"))
            débutsEnBoîte << q.value(1).toString();
        else if (g == QLatin1String("fin"))
            finsEnBoîte << q.value(1).toString();
        else
            questionsEnBoîte << q.value(2).toString();
    }
    std::vector<MagasinRésultats::Événement> débuts, suites;
    if (!q.exec("SELECT cle, eleve, ensemble, debut, fin, etat, score, envoye, exercice, definition FROM ensembles "
                "WHERE envoye < 2 ORDER BY debut, cle"))
        return false;
    std::vector<MagasinRésultats::Clôture> fins;
    while (q.next()) {
        const QString clé = q.value(0).toString();
        const auto état = FinEnsemble(q.value(5).toInt());
        if (q.value(7).toInt() < 1 && !débutsEnBoîte.contains(clé))
            débuts.push_back(MagasinRésultats::Début{
                {clé, q.value(1).toString(), q.value(2).toString(), dateLue(q.value(3)), {}, FinEnsemble::enCours, 0, {},
                 q.value(8).toString(), q.value(9).toString()}});
        if (état != FinEnsemble::enCours && !finsEnBoîte.contains(clé))
            fins.push_back({clé, état, dateLue(q.value(4)), q.value(6).toDouble()});
    }
    if (!q.exec("SELECT uid, ensemble, " + colonnesQuestion() + " FROM questions WHERE envoyee = 0 AND uid IS NOT NULL "
                "ORDER BY id"))
        return false;
    while (q.next())
        if (!questionsEnBoîte.contains(q.value(0).toString()))
            suites.push_back(MagasinRésultats::Question{q.value(1).toString(), questionLue(q, 2), q.value(0).toString()});
    for (MagasinRésultats::Clôture &c : fins)
        suites.push_back(std::move(c));
    QSqlQuery écrite(base);
    if (!écrite.exec("SELECT min(coalesce(min(n), 1), 1) FROM envois") || !écrite.next())
        return false;
    qint64 rang = écrite.value(0).toLongLong() - qint64(débuts.size());
    for (const MagasinRésultats::Événement &e : débuts)
        if (!mettreEnBoîte(écrite, e, rang++))
            return false;
    for (const MagasinRésultats::Événement &e : suites)
        if (!mettreEnBoîte(écrite, e))
            return false;
    return true;
}

ExpéditeurServeur::ExpéditeurServeur(const QString &chemin, std::shared_mutex &accès, OptionsServeur o,
                                     std::function<void(const QString &, bool)> s)
    : cheminBase(chemin), accèsFichier(accès), options(std::move(o)), signaler(std::move(s)), àEnvoyer(compterBoîte(chemin)),
      rôleConnu(rôleRetenu(chemin, options.connexion)), fil([this] { boucle(); })
{
    const Identité retenue = identitéRetenue(cheminBase, options.connexion);
    std::lock_guard l(verrouIdentité);
    if (connue.login.isEmpty())
        connue = retenue;
}

ExpéditeurServeur::~ExpéditeurServeur() { arrêter(0); }

int ExpéditeurServeur::arrêter(qint64 depuis)
{
    {
        std::lock_guard l(verrou);
        arrêt = true;
    }
    réveil.notify_all();
    if (fil.joinable())
        fil.join();
    std::lock_guard l(verrou);
    return int(std::count_if(mémoire.begin(), mémoire.end(), [&](const auto &g) { return g.first >= depuis; }));
}

void ExpéditeurServeur::garder(qint64 numéro, const MagasinRésultats::Événement &e)
{
    // As in the outbox: a classroom computer's erase stays on it, a renaming goes nowhere.
    if (const auto *x = std::get_if<MagasinRésultats::Effacement>(&e); (x && !x->enseignant)
        || std::holds_alternative<MagasinRésultats::Renommage>(e))
        return;
    {
        std::lock_guard l(verrou);
        mémoire.emplace_back(numéro, VersBoîte{}(e).contenu);
        gardés = int(mémoire.size());
        nouveau = true;
    }
    réveil.notify_all();
}

void ExpéditeurServeur::écrits(qint64 jusquÀ)
{
    std::lock_guard l(verrou);
    while (!mémoire.empty() && mémoire.front().first <= jusquÀ)
        mémoire.pop_front();
    gardés = int(mémoire.size());
}

void ExpéditeurServeur::réveiller()
{
    // Raised at once, so that the row is counted before the thread has looked; the next count by
    // passe replaces the figure. One call stands for one row.
    ++àEnvoyer;
    {
        std::lock_guard l(verrou);
        nouveau = true;
    }
    réveil.notify_all();
}

void ExpéditeurServeur::réessayer()
{
    {
        std::lock_guard l(verrou);
        // Cuts short the pause after a failure, which a mere new row does not.
        maintenant = true;
    }
    réveil.notify_all();
}

Consultations::Issue ExpéditeurServeur::consulter(const Consultations::Lecture &lecture, bool toutRôle)
{
    bool refusée = false;
    const Consultations::Issue lue = consultations.demander([&](QSqlDatabase &serveur) {
        // The role is known once connected, which the reading may have had to do first.
        if (toutRôle || enseignant())
            return lecture(serveur);
        refusée = true;
        return QSqlError();
    });
    return refusée ? Consultations::Issue{Consultations::Issue::nonLue, {}} : lue;
}

QString ExpéditeurServeur::lectureImpossible() const
{
    std::lock_guard l(verrou);
    return raisonLecture;
}

void ExpéditeurServeur::boucle()
{
    using Horloge = std::chrono::steady_clock;
    QString loginRetenu = identitéRetenue(cheminBase, options.connexion).login;
    Liaison liaison(cheminBase, accèsFichier, options, [&](bool estEnseignant, const QString &login) {
        // Kept for the next start with the same connection.
        const Rôle r = estEnseignant ? Rôle::enseignant : Rôle::poste;
        if (rôleConnu.exchange(r) != r || std::exchange(loginRetenu, login) != login)
            retenirRôle(cheminBase, options.connexion, estEnseignant, login);
    });
    std::chrono::milliseconds pause(0);
    bool enAttenteDEssai = false; // the server failed: the next try waits for prochainEssai
    Horloge::time_point prochainEssai;
    QList<Panne> signalées;
    bool retourSignalé = false, finale = false;
    std::unique_lock l(verrou);
    for (;;) {
        const auto prêt = [&] {
            return arrêt || maintenant || consultations.enAttente() || (!enAttenteDEssai && nouveau);
        };
        if (enAttenteDEssai)
            réveil.wait_until(l, prochainEssai, prêt);
        else
            réveil.wait(l, prêt);
        // Stopping: what only memory holds is tried once more while the server answers.
        const bool dernier = arrêt && !std::exchange(finale, true) && !mémoire.empty() && liaison.estConnecté() && !panne;
        if (arrêt && !dernier)
            break;
        const bool envoyer =
            dernier || maintenant || (enAttenteDEssai ? Horloge::now() >= prochainEssai : nouveau);
        if (envoyer)
            nouveau = maintenant = false;
        std::vector<Liaison::Ligne> gardées;
        if (envoyer)
            for (const auto &[numéro, contenu] : mémoire)
                gardées.push_back({numéro, contenu});
        l.unlock();
        if (envoyer) {
            std::optional<qint64> confirmées;
            const Liaison::Issue issue = liaison.passe(àEnvoyer, gardées, confirmées);
            if (confirmées)
                écrits(*confirmées);
            if (!liaison.login.isEmpty()) {
                std::lock_guard li(verrouIdentité);
                connue = {liaison.login, liaison.enseignant};
                mesure = liaison.mesure;
            }
            if (issue.panne == Panne::aucune) {
                if (panne.exchange(false) && !retourSignalé) {
                    retourSignalé = true;
                    signaler(QString::fromUtf8("Le serveur des résultats répond de nouveau : les résultats en "
                                               "attente lui ont été envoyés."), true);
                }
                pause = std::chrono::milliseconds(0);
                enAttenteDEssai = false;
            } else {
                panne = true;
                qCWarning(journalRésultats) << "results server:" << issue.détail.simplified() << "-" << àEnvoyer
                                          << "rows wait in the outbox";
                if (!signalées.contains(issue.panne)) {
                    signalées << issue.panne;
                    signaler(texteIncident(issue.panne, issue.détail), false);
                }
                pause = std::clamp<std::chrono::milliseconds>(2 * pause, std::chrono::seconds(1), pauseServeurMax);
                prochainEssai = Horloge::now() + pause;
                enAttenteDEssai = true;
            }
        }
        l.lock();
        std::optional<Liaison::Issue> échec;
        bool reconnectée = false;
        consultations.répondre(l, [&](const Consultations::Lecture &lecture) -> Consultations::Issue {
            const bool avant = liaison.estConnecté();
            bool lue = false;
            const Liaison::Issue i = liaison.consulter(lecture, lue);
            reconnectée = reconnectée || (!avant && liaison.estConnecté());
            if (lue)
                return {};
            échec = i;
            // Connected, the reading ran and its query was stopped; else it could not even start.
            return {liaison.estConnecté() ? Consultations::Issue::échouée : Consultations::Issue::nonLue,
                    texteLectureImpossible(i.panne, i.détail)};
        });
        if (échec) {
            raisonLecture = texteLectureImpossible(échec->panne, échec->détail);
            qCWarning(journalRésultats) << "results server cannot be read:" << échec->détail.simplified();
        }
        // A query the server stopped leaves the connection as it was: the next reading tries at once.
        if (échec && !liaison.estConnecté()) {
            // Tried again on the sending thread, so that the window's next look finds it back.
            if (!enAttenteDEssai) {
                pause = std::clamp<std::chrono::milliseconds>(2 * pause, std::chrono::seconds(1), pauseServeurMax);
                prochainEssai = Horloge::now() + pause;
                enAttenteDEssai = true;
            }
            panne = true;
        } else if (!échec && liaison.estConnecté()) {
            raisonLecture.clear();
        }
        // Connected again by a reading: what waited is sent now, not after the pause.
        if (reconnectée && panne)
            maintenant = true;
    }
    consultations.refuserTout();
}
