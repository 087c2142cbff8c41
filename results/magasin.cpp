// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/magasin.h"

#include "core/journal.h"

#include "results/bilan.h"
#include "results/droits.h"
#include "results/expediteur.h"
#include "results/lignes.h"
#include "results/prenom.h"
#include "results/reprise.h"
#include "results/schema.h"
#include "results/schemaserveur.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <chrono>

namespace {

// How long the writer waits before trying a file that refused a write again.
constexpr auto nouvelEssai = std::chrono::seconds(3);

// Sorts troubles by what boucle does next: refusée and rejetée concern one event, which is dropped
// so that the queue goes on, while the other failures keep the event in memory until the file can
// be opened again.
enum class Panne {
    aucune, occupée, lectureSeule, illisible, dossierFermé, journalFermé, supportLectureSeule, pleine, abîmée,
    refusée, rejetée, autre
};

Panne panneDe(Droits d)
{
    switch (d) {
    case Droits::complets: return Panne::aucune;
    case Droits::fichierEnLectureSeule: return Panne::lectureSeule;
    case Droits::fichierIllisible: return Panne::illisible;
    case Droits::dossierFermé: return Panne::dossierFermé;
    case Droits::journalFermé: return Panne::journalFermé;
    case Droits::supportEnLectureSeule: return Panne::supportLectureSeule;
    }
    return Panne::autre;
}

Panne panneDe(const QSqlError &erreur)
{
    if (!erreur.isValid())
        return Panne::aucune;
    // A failed commit comes without its code, with SQLite's own words for it.
    if (erreur.nativeErrorCode().isEmpty() && erreur.databaseText().contains(QLatin1String("database or disk is full")))
        return Panne::pleine;
    // SQLite's primary result codes.
    switch (erreur.nativeErrorCode().toInt() & 0xFF) {
    case 5: case 6: return Panne::occupée;
    case 8: return Panne::lectureSeule;
    case 13: return Panne::pleine;
    case 11: case 26: return Panne::abîmée;
    case 19: // a question of a set erased meanwhile: it can never be written
        return erreur.databaseText().contains(QLatin1String("FOREIGN KEY")) ? Panne::refusée : Panne::rejetée;
    default: return Panne::autre;
    }
}

// An empty text is bound as one, never as NULL.
QVariant texte(const QString &s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }
QVariant optionnel(const std::optional<int> &n) { return n ? QVariant(*n) : QVariant(QMetaType(QMetaType::Int)); }

// Null when no set has this key. The pointer aims into r itself, so it must be used before
// anything is added to r or removed from it.
EnsembleJoué *trouver(Relevé &r, const QString &clé)
{
    const auto i = std::find_if(r.begin(), r.end(), [&](const EnsembleJoué &e) { return e.clé == clé; });
    return i == r.end() ? nullptr : &*i;
}

// The same events, applied to what was read from the file.
struct SurLeRelevé {
    Relevé &r;
    void operator()(const MagasinRésultats::Début &d) const
    {
        if (!trouver(r, d.ensemble.clé))
            r.push_back(d.ensemble);
    }
    void operator()(const MagasinRésultats::Question &q) const
    {
        if (EnsembleJoué *e = trouver(r, q.clé))
            e->questions.push_back(q.question);
    }
    void operator()(const MagasinRésultats::Clôture &c) const
    {
        if (EnsembleJoué *e = trouver(r, c.clé)) {
            e->état = c.état;
            e->fin = c.fin;
            e->score = c.score;
        }
    }
    void operator()(const MagasinRésultats::Effacement &x) const
    {
        std::erase_if(r, [&](const EnsembleJoué &e) { return !x.élève || e.élève == *x.élève; });
    }
    void operator()(const MagasinRésultats::Renommage &x) const
    {
        for (EnsembleJoué &e : r)
            if (e.élève == x.ancien)
                e.élève = x.nouveau;
    }
};

// Every set begun in the period with its questions, oldest first, in SQL that the file and the school's
// server both read. A server whose script was not run again since keeps neither the set keys nor the classes;
// a computer's file keeps the keys and no class.
struct Colonnes {
    bool clés = true, classes = false;
};
Lu<Relevé> lireRelevé(QSqlDatabase &base, const std::optional<Inscrit> &élève, const Période &période, Colonnes colonnes)
{
    Relevé r;
    QSqlQuery q(base);
    q.setForwardOnly(true);
    const QString filtre = filtreEnsembles(élève, colonnes.classes);
    // Two sets started in the same millisecond keep the order of their questions, in either database.
    const QString colonnesClés = colonnes.clés ? QStringLiteral("exercice, definition") : QStringLiteral("'', ''");
    const auto échec = [&] {
        qCWarning(journalRésultats) << "the sets could not be read:" << q.lastError().text();
        return q.lastError();
    };
    // A statement refused as it is prepared keeps its own error, not the binding's that follows.
    bool préparée = q.prepare("SELECT cle, eleve, ensemble, debut, fin, etat, score, " + colonnesClés + ", "
                              + colonneClasse(colonnes.classes) + " FROM ensembles e" + filtre
                              + " ORDER BY debut, (SELECT MIN(id) FROM questions WHERE ensemble = e.cle), cle");
    lierFiltre(q, période, élève, colonnes.classes);
    if (!préparée || !q.exec())
        return échec();
    QHash<QString, std::size_t> rang;
    while (q.next()) {
        rang.insert(q.value(0).toString(), r.size());
        r.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), dateLue(q.value(3)),
                     dateLue(q.value(4)), FinEnsemble(q.value(5).toInt()), q.value(6).toDouble(), {},
                     q.value(7).toString(), q.value(8).toString(), q.value(9).toString()});
    }
    if (q.lastError().isValid())
        return échec();
    préparée = q.prepare("SELECT q.ensemble, " + colonnesQuestion("q.") + " FROM ensembles e CROSS JOIN questions q"
                         + filtre + " AND q.ensemble = e.cle ORDER BY q.id");
    lierFiltre(q, période, élève, colonnes.classes);
    if (!préparée || !q.exec())
        return échec();
    while (q.next()) {
        const auto i = rang.constFind(q.value(0).toString());
        if (i != rang.constEnd())
            r[*i].questions.push_back(questionLue(q, 1));
    }
    if (q.lastError().isValid())
        return échec();
    return r;
}

// A query of the file that failed part-way: what it read is not shown, nor an empty class in its place.
QString texteLectureImpossible(const QString &chemin, const QSqlError &erreur)
{
    return QString::fromUtf8("Les résultats de cet ordinateur ne peuvent pas être lus : le fichier des résultats « %1 » "
                             "a refusé la lecture. Cliquez sur « Actualiser » pour la relancer ; si cela se répète, le "
                             "fichier est peut-être abîmé, ou tenu par un autre logiciel.")
               .arg(chemin)
           + texteDétail(erreur.text());
}

// The writer's own connection; lives and dies in the writer thread.
class Connexion {
public:
    // Opens nothing yet. The random name keeps addDatabase from replacing another connection of
    // the program registered under the same name.
    Connexion(const QString &cheminBase, bool avecBoîte, std::shared_mutex &accèsFichier)
        : chemin(cheminBase), nom(QUuid::createUuid().toString()), boîte(avecBoîte), accès(accèsFichier)
    {
    }
    ~Connexion() { fermer(); }

    Panne panne = Panne::autre; // none once the file is open and up to date
    bool essayée = false;       // the file is opened at the first write or read only
    QString misDeCôté;          // where the last damaged file went
    QString journalFermé;       // the journal beside the file that could not be written
    Reprise reprise;            // what could be read back from it
    bool interrompusClos = false;
    bool closEnBoîte = false; // their closings wait in the outbox

    // Opens the file; a damaged one is set aside and a new one started. True when one was.
    bool ouvrir(const std::vector<EnsembleJoué> &ouverts)
    {
        essayée = true;
        reprendreInterrompue();
        // Meanwhile the file is only read, so that what it holds is still shown.
        panne = panneDe(droitsDuFichier(chemin, &journalFermé));
        if (panne != Panne::aucune) {
            ouvrirEnLecture();
            return false;
        }
        panne = essayerDOuvrir();
        bool misÀPart = false;
        if (panne == Panne::abîmée) {
            // No other connection of this program on the file from reading it to renaming it: one that was open
            // across the renaming would take the new file's journal for the old file's.
            const std::unique_lock seul(accès);
            fermer();
            misÀPart = refaire() && achever();
            if (misÀPart)
                panne = essayerDOuvrir();
        }
        if (panne == Panne::aucune && !interrompusClos)
            interrompusClos = cloreInterrompus();
        // A new file must know the sets under way before their next questions.
        for (const EnsembleJoué &e : ouverts)
            if (panne == Panne::aucune)
                panne = écrire(MagasinRésultats::Début{e});
        return misÀPart;
    }

    // The sets a former run left under way will never go on: this run's own come after. The server is told as
    // of any other closing, with no time of end.
    bool cloreInterrompus()
    {
        QSqlDatabase base = QSqlDatabase::database(nom, false);
        if (!base.transaction())
            return false;
        QSqlQuery q(base), fermée(base);
        std::vector<MagasinRésultats::Clôture> clôtures;
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT cle, score FROM ensembles WHERE etat = %1").arg(int(FinEnsemble::enCours))))
            while (q.next())
                clôtures.push_back({q.value(0).toString(), FinEnsemble::interrompu, {}, q.value(1).toDouble()});
        bool ok = !q.lastError().isValid();
        for (const MagasinRésultats::Clôture &c : clôtures)
            ok = ok && appliquer(fermée, c) && (!boîte || ExpéditeurServeur::mettreEnBoîte(fermée, c));
        if (ok && base.commit()) {
            closEnBoîte = boîte && !clôtures.empty();
            return true;
        }
        base.rollback();
        return false;
    }

    // Returns aucune only after the commit. After any other result the transaction was rolled
    // back, so the same event can be given again whole.
    Panne écrire(const MagasinRésultats::Événement &e)
    {
        // The false keeps Qt from opening a closed connection by itself, which would skip the
        // settings and checks of essayerDOuvrir.
        QSqlDatabase base = QSqlDatabase::database(nom, false);
        if (!base.transaction())
            return panneOuAutre(base.lastError());
        QSqlQuery q(base);
        // The outbox row goes with the event or not at all.
        const bool ok = std::visit([&](const auto &x) { return appliquer(q, x); }, e)
                        && (!boîte || ExpéditeurServeur::mettreEnBoîte(q, e));
        if (!ok || !base.commit()) {
            // Read before the rollback, which could replace the connection's last error. A failed
            // statement leaves its error in q, a failed commit in base.
            const Panne p = panneOuAutre(ok ? base.lastError() : q.lastError());
            base.rollback();
            return p;
        }
        // Has to come after the commit, since a checkpoint cannot run inside the write
        // transaction. The erasure counts as done whatever these two steps give.
        if (std::holds_alternative<MagasinRésultats::Effacement>(e)) {
            QSqlQuery(base).exec("PRAGMA wal_checkpoint(TRUNCATE)"); // erased pages leave the journal too
            effacerMisDeCôté();
        }
        return Panne::aucune;
    }

    Lu<Relevé> lire(const std::optional<Inscrit> &élève, const Période &période)
    {
        QSqlDatabase base = QSqlDatabase::database(nom, false);
        return base.isOpen() ? lireRelevé(base, élève, période, {}) : Relevé();
    }

    Consultations::Issue consulter(const Consultations::Lecture &lecture)
    {
        QSqlDatabase base = QSqlDatabase::database(nom, false);
        if (!base.isOpen())
            return {Consultations::Issue::nonLue,
                    QString::fromUtf8("Le fichier des résultats « %1 » ne peut pas être ouvert.").arg(chemin)};
        if (const QSqlError erreur = lecture(base); erreur.isValid())
            return {Consultations::Issue::échouée, texteLectureImpossible(chemin, erreur)};
        return {};
    }

    void fermer()
    {
        if (!QSqlDatabase::contains(nom))
            return;
        // This handle is a temporary, gone before the next line: removeDatabase needs every copy
        // of the connection, and every query on it, to be out of use. Methods that call fermer
        // must therefore hold none.
        QSqlDatabase::database(nom, false).close();
        QSqlDatabase::removeDatabase(nom);
    }

private:
    // For calls known to have failed: an error that Qt left unset would read as aucune and let
    // boucle drop an event that was not written.
    static Panne panneOuAutre(const QSqlError &e)
    {
        const Panne p = panneDe(e);
        return p == Panne::aucune ? Panne::autre : p;
    }

    // Leaves panne as it is, so the file still counts as failing and boucle goes on trying to open
    // it for writing. The writing connection has the same name and is closed first.
    void ouvrirEnLecture()
    {
        fermer();
        if (!QFile::exists(chemin))
            return;
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom);
        base.setDatabaseName(adresseEnLecture(chemin));
        // The URI option makes SQLite read the name as an address instead of a plain path, which
        // adresseEnLecture relies on.
        base.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=1000"));
        // A message is logged only when it differs from the last one kept. An opening that
        // succeeds in between does not clear it, so the same error coming back stays silent.
        const QString erreur = base.open() ? QString() : base.lastError().text();
        // Tried again every few seconds: the trace is left once.
        if (!erreur.isEmpty() && std::exchange(erreurDeLecture, erreur) != erreur)
            qCWarning(journalRésultats) << "the results file cannot be read either:" << erreur;
    }

    Panne essayerDOuvrir()
    {
        fermer();
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom);
        base.setDatabaseName(chemin);
        base.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
        if (!base.open())
            return panneOuAutre(base.lastError());
        // Before anything is written in it: the journals SQLite makes take the file's mode.
        fermerFichier(chemin);
        QSqlQuery q(base);
        // The journal mode is read back: a file that is not a database fails here.
        if (!q.exec("PRAGMA journal_mode = WAL") || !q.next())
            return panneOuAutre(q.lastError());
        // The journal is folded back into the file every 64 pages and cut back to 256 kB, so that it does not fill a
        // small disk by itself.
        for (const char *réglage : {"PRAGMA synchronous = FULL", "PRAGMA foreign_keys = ON",
                                    "PRAGMA secure_delete = ON", "PRAGMA wal_autocheckpoint = 64",
                                    "PRAGMA journal_size_limit = 262144"})
            if (!q.exec(QString::fromLatin1(réglage)))
                return panneOuAutre(q.lastError());
        if (!q.exec("PRAGMA quick_check") || !q.next())
            return panneOuAutre(q.lastError());
        if (q.value(0).toString() != QLatin1String("ok"))
            return Panne::abîmée;
        const QSqlError erreur = migrer(base);
        if (erreur.isValid())
            return panneOuAutre(erreur);
        return !boîte || ExpéditeurServeur::créerBoîte(q) ? Panne::aucune : panneOuAutre(q.lastError());
    }

    // What the damaged file still holds, written beside it into a file of its own in one transaction, and that file
    // renamed once complete: a crash at any point leaves either the damaged file as it was, to read again, or the
    // complete recovery. With a server, the outbox is made again from the rows the server has not confirmed.
    bool refaire()
    {
        const QString enCours = nomReprise(chemin), nomNeuve = nom + QStringLiteral("-reprise");
        QFile::remove(enCours);
        QFile::remove(enCours + QStringLiteral("-journal"));
        bool ok = false;
        {
            QSqlDatabase neuve = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomNeuve);
            neuve.setDatabaseName(enCours);
            if (neuve.open()) {
                fermerFichier(enCours);
                QSqlQuery q(neuve);
                // A journal beside it, deleted at the commit: the file alone is then the whole recovery.
                ok = q.exec("PRAGMA journal_mode = DELETE") && q.exec("PRAGMA synchronous = FULL")
                     && q.exec("PRAGMA foreign_keys = ON") && !migrer(neuve).isValid()
                     && (!boîte || ExpéditeurServeur::créerBoîte(q)) && neuve.transaction();
                if (ok) {
                    reprise = reprendre(chemin, neuve);
                    ok = (reprise.version >= versionHeuresUTC || !heuresEnUTC(neuve).isValid())
                         && (!boîte || ExpéditeurServeur::refaireBoîte(neuve)) && neuve.commit();
                    if (!ok)
                        neuve.rollback();
                }
                q = QSqlQuery();
            }
            neuve.close();
        }
        QSqlDatabase::removeDatabase(nomNeuve);
        if (!ok)
            qCWarning(journalRésultats) << "the damaged results file could not be read into a new one";
        return ok && QFile::rename(enCours, nomRepriseFaite(chemin));
    }

    // The complete recovery takes the place of the damaged file, which is set aside with its journals under a
    // name of its own; nothing is ever deleted.
    bool achever()
    {
        const QString faite = nomRepriseFaite(chemin);
        if (!QFile::exists(faite))
            return false;
        const QString base = nomMisDeCôté(chemin, QDateTime::currentDateTime());
        QString cible = base;
        for (int n = 2; QFile::exists(cible); ++n)
            cible = base + '-' + QString::number(n);
        // The file first: journals left behind by a crash here are moved on the next start, never taken by the
        // recovery as its own.
        for (const char *suffixe : {"", "-wal", "-shm"})
            if (QFile::exists(chemin + suffixe) && !QFile::rename(chemin + suffixe, cible + suffixe))
                return false;
        misDeCôté = cible;
        return QFile::rename(faite, chemin);
    }

    // A recovery a crash interrupted: finished when it was complete, else started again from the damaged file.
    void reprendreInterrompue()
    {
        const std::unique_lock seul(accès);
        if (QFile::exists(nomRepriseFaite(chemin))) {
            fermer();
            if (achever())
                qCInfo(journalRésultats) << "a recovery interrupted by a crash was completed:" << misDeCôté;
        }
        for (const char *suffixe : {"", "-journal"})
            QFile::remove(nomReprise(chemin) + QLatin1String(suffixe));
    }

    // What was read back from the damaged files already lives in this one; the rest of them cannot be
    // searched for a name, so erasing anyone's results takes them away whole.
    void effacerMisDeCôté()
    {
        // The pattern depends on chemin alone, so it can match more copies than the one misDeCôté
        // names. A copy that resists is logged and the others are still removed.
        const QDir dossier = QFileInfo(chemin).dir();
        for (const QString &f : dossier.entryList({motifMisDeCôté(chemin)}, QDir::Files | QDir::Hidden))
            if (!QFile::remove(dossier.filePath(f)))
                qCWarning(journalRésultats) << "a damaged copy could not be removed:" << f;
    }

    // Without a server, nothing of a row waits for one.
    bool appliquer(QSqlQuery &q, const MagasinRésultats::Début &d) const
    {
        const EnsembleJoué &e = d.ensemble;
        q.prepare("INSERT OR IGNORE INTO ensembles (cle, eleve, ensemble, debut, etat, score, envoye, exercice, "
                  "definition, decalage) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const QVariant &v : {texte(e.clé), texte(e.élève), texte(e.ensemble), QVariant(texteDate(e.début)),
                                  QVariant(int(e.état)), QVariant(e.score), QVariant(boîte ? 0 : 2),
                                  texte(e.exercice), texte(e.définition), QVariant(e.début.offsetFromUtc())})
            q.addBindValue(v);
        return q.exec();
    }
    bool appliquer(QSqlQuery &q, const MagasinRésultats::Question &x) const
    {
        const QuestionJugée &j = x.question;
        q.prepare("INSERT INTO questions (ensemble, quand, niveau, heure_cible, minutes_cible, reponse, "
                  "reponse_heure, reponse_minutes, verdict, message, juste, erreurs, uid, envoyee) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const QVariant &v : {texte(x.clé), texte(texteDate(j.quand)), QVariant(j.niveau),
                                  QVariant(j.heureCible), QVariant(j.minutesCible), texte(j.réponse),
                                  optionnel(j.heureRéponse), optionnel(j.minutesRéponse), texte(j.verdict),
                                  texte(j.message), QVariant(int(j.juste)), QVariant(int(j.erreurs)),
                                  x.uid.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(x.uid),
                                  QVariant(boîte ? 0 : 1)})
            q.addBindValue(v);
        return q.exec();
    }
    static bool appliquer(QSqlQuery &q, const MagasinRésultats::Clôture &c)
    {
        q.prepare("UPDATE ensembles SET fin = ?, etat = ?, score = ? WHERE cle = ?");
        for (const QVariant &v : {QVariant(texteDate(c.fin)), QVariant(int(c.état)), QVariant(c.score),
                                  QVariant(c.clé)})
            q.addBindValue(v);
        return q.exec();
    }
    static bool appliquer(QSqlQuery &q, const MagasinRésultats::Renommage &x)
    {
        q.prepare("UPDATE ensembles SET eleve = ? WHERE eleve = ?");
        q.addBindValue(x.nouveau);
        q.addBindValue(x.ancien);
        return q.exec();
    }
    static bool appliquer(QSqlQuery &q, const MagasinRésultats::Effacement &x)
    {
        if (!x.élève)
            return q.exec("DELETE FROM ensembles");
        q.prepare("DELETE FROM ensembles WHERE eleve = ?");
        q.addBindValue(*x.élève);
        return q.exec();
    }

    const QString chemin, nom;
    QString erreurDeLecture;
    const bool boîte; // a server is configured: each event also goes into the outbox
    std::shared_mutex &accès;
};

// Takes misDeCôté, reprise and journalFermé from the connection as they stand, so it must be
// called after ouvrir has filled them. The sentences without a full stop are finished by attente.
QString texteIncident(Panne p, const QString &chemin, const Connexion &connexion)
{
    const Reprise &reprise = connexion.reprise;
    const QString attente = QString::fromUtf8(" : les résultats sont gardés en mémoire et y seront écrits dès que "
                                              "ce sera réparé.");
    switch (p) {
    case Panne::occupée:
        return QString::fromUtf8("Le fichier des résultats était occupé par une autre copie du logiciel : les "
                                 "résultats ont été gardés en mémoire en attendant de pouvoir l'écrire.");
    case Panne::lectureSeule:
        return QString::fromUtf8("Le fichier des résultats « %1 » ne peut pas être modifié (lecture seule)").arg(chemin)
               + attente;
    case Panne::illisible:
        return QString::fromUtf8("Le fichier des résultats « %1 » ne peut être ni lu ni modifié (droits du fichier) : "
                                 "les résultats précédents ne peuvent pas être montrés, et les nouveaux sont gardés en "
                                 "mémoire jusqu'à ce que ce soit réparé.")
            .arg(chemin);
    case Panne::dossierFermé:
        return QString::fromUtf8("Le dossier « %1 » n'accepte pas de nouveaux fichiers (droits du dossier) : le "
                                 "fichier des résultats, qui a besoin d'y créer son journal, ne peut pas être modifié")
                   .arg(QFileInfo(chemin).absolutePath())
               + attente;
    case Panne::journalFermé:
        return QString::fromUtf8("Le fichier « %1 », qui accompagne le fichier des résultats, ne peut pas être "
                                 "modifié (droits du fichier)")
                   .arg(connexion.journalFermé)
               + attente;
    case Panne::supportLectureSeule:
        return QString::fromUtf8("Le disque ou le partage du fichier des résultats « %1 » est en lecture seule").arg(chemin)
               + attente;
    case Panne::pleine:
        return QString::fromUtf8("Le disque est plein : les résultats sont gardés en mémoire et seront écrits dès "
                                 "qu'il y aura de la place.");
    case Panne::abîmée:
        // Both values go in with a single arg call, so a "%2" inside the file's name would not be
        // replaced by the second one.
        return QString::fromUtf8("Le fichier des résultats était abîmé : il a été mis de côté sous le nom « %1 » "
                                 "et un nouveau fichier a été commencé. %2")
            .arg(connexion.misDeCôté, reprise.questions + reprise.ensembles == 0
                                ? QString::fromUtf8("Rien n'a pu en être relu.")
                                : QString::fromUtf8("%1 et %2 ont pu en être relus et repris.")
                                      .arg(combien(reprise.ensembles, "exercice"),
                                           combien(reprise.questions, "question")));
    case Panne::autre:
        return QString::fromUtf8("Le fichier des résultats « %1 » ne peut pas être ouvert ou écrit : les "
                                 "résultats sont gardés en mémoire.")
            .arg(chemin);
    case Panne::rejetée:
        return QString::fromUtf8("Un résultat n'a pas pu être enregistré : le fichier l'a refusé.");
    // A refused question belongs to a set that was erased, so the user has nothing to be told.
    case Panne::aucune: case Panne::refusée: break;
    }
    return {};
}

} // namespace

QStringList élèves(const Relevé &relevé)
{
    QStringList noms;
    QSet<QString> vus;
    for (const EnsembleJoué &e : relevé)
        if (!vus.contains(e.élève)) {
            vus.insert(e.élève);
            noms << e.élève;
        }
    noms.sort(Qt::CaseInsensitive);
    return noms;
}

QString texteÉtat(FinEnsemble état)
{
    switch (état) {
    case FinEnsemble::enCours: return QStringLiteral("en cours");
    case FinEnsemble::terminé: return QString::fromUtf8("terminé");
    case FinEnsemble::abandonné: return QString::fromUtf8("abandonné");
    case FinEnsemble::interrompu: return QStringLiteral("interrompu");
    }
    return {};
}

MagasinRésultats::MagasinRésultats(const QString &dossierDonnées, OptionsServeur serveur)
    : dossier(dossierDonnées), cheminBase(QDir(dossierDonnées).filePath(nomFichier())),
      expéditeur(serveur.connexion.isEmpty() ? nullptr
                                             : std::make_unique<ExpéditeurServeur>(cheminBase, accèsFichier, std::move(serveur),
                                                                                   [this](const QString &t, bool rétabli) {
                                                                                       noterIncidentServeur(t, rétabli);
                                                                                   })),
      écrivain([this] { boucle(); })
{
}

MagasinRésultats::~MagasinRésultats()
{
    {
        std::lock_guard l(verrouRéponses);
        demandeRéponses.reset();
    }
    if (lectureRéponses.valid())
        lectureRéponses.wait();
    {
        std::lock_guard l(verrou);
        arrêt = true;
    }
    réveil.notify_all();
    écrivain.join();
    // What neither the file nor the server took: told once, at the end.
    const int perdus = int(file.size() - remis) + (expéditeur ? expéditeur->arrêter(écrits) : 0);
    if (perdus > 0)
        qCWarning(journalRésultats) << perdus << "results could be kept neither in the results file nor on the "
                                                 "school's server, and are lost";
}

// Every change passes through this queue, in order, and the caller does not wait for the disk:
// boucle lets go of verrou while it writes.
void MagasinRésultats::envoyer(Événement e)
{
    {
        std::lock_guard l(verrou);
        file.push_back(std::move(e));
    }
    réveil.notify_all();
}

void MagasinRésultats::débuter(const EnsembleJoué &ensemble) { envoyer(Début{ensemble, correction()}); }

QString MagasinRésultats::noter(const QString &clé, const QuestionJugée &question)
{
    QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    envoyer(Question{clé, question, uid, correction()});
    return uid;
}

void MagasinRésultats::clore(const QString &clé, FinEnsemble état, const QDateTime &fin, double score)
{
    envoyer(Clôture{clé, état, fin, score, correction()});
}

MagasinRésultats::Effacement MagasinRésultats::effacement(std::optional<QString> élève,
                                                          std::optional<QString> classe) const
{
    if (!expéditeur)
        return {std::move(élève), QDateTime::currentDateTime(), {}, false, {}, std::move(classe)};
    const ExpéditeurServeur::Identité qui = expéditeur->identité();
    return {std::move(élève), expéditeur->heure(), qui.login, qui.enseignant, expéditeur->correction(), std::move(classe)};
}

std::optional<qint64> MagasinRésultats::correction() const
{
    return expéditeur ? expéditeur->correction() : std::nullopt;
}

void MagasinRésultats::effacerÉlève(const QString &élève, const std::optional<QString> &classe)
{
    envoyer(effacement(élève, classe));
}

void MagasinRésultats::toutEffacer() { envoyer(effacement(std::nullopt)); }

void MagasinRésultats::renommerÉlève(const QString &ancien, const QString &nouveau)
{
    if (ancien != nouveau)
        envoyer(Renommage{ancien, nouveau});
}

Résultat<std::vector<Inscrit>> MagasinRésultats::inscrits()
{
    std::vector<Inscrit> lus;
    if (const Consultations::Issue lue = consultation([&](QSqlDatabase &base) { return inscritsLus(base).dans(lus); });
        lue.quoi == Consultations::Issue::échouée)
        return Résultat<std::vector<Inscrit>>::échec(lue.raison);
    // The sets waiting in memory are of no class yet: a name the tables know already is that pupil's.
    QStringList noms = prénomsDe(lus);
    const QStringList avant = noms;
    ajouterEnMémoire(noms);
    std::erase_if(lus, [&](const Inscrit &i) { return !noms.contains(i.prénom); });
    for (const QString &nom : noms)
        if (!avant.contains(nom))
            lus.push_back({{}, nom});
    trierInscrits(lus);
    return lus;
}

Résultat<QStringList> MagasinRésultats::élèves()
{
    const Résultat<std::vector<Inscrit>> lus = inscrits();
    return lus ? Résultat<QStringList>(prénomsDe(*lus)) : Résultat<QStringList>::échec(lus.raison());
}

void MagasinRésultats::ajouterEnMémoire(QStringList &noms)
{
    std::lock_guard l(verrou);
    for (const Événement &e : file)
        if (const auto *d = std::get_if<Début>(&e); d && !noms.contains(d->ensemble.élève))
            noms << d->ensemble.élève;
        else if (const auto *x = std::get_if<Effacement>(&e))
            x->élève ? void(noms.removeAll(*x->élève)) : noms.clear();
        else if (const auto *n = std::get_if<Renommage>(&e); n && noms.removeAll(n->ancien) && !noms.contains(n->nouveau))
            noms << n->nouveau;
}

std::optional<Consultations::Issue> MagasinRésultats::consulterServeur(const Consultations::Lecture &lecture)
{
    if (!expéditeur)
        return std::nullopt;
    using Rôle = ExpéditeurServeur::Rôle;
    const Rôle avant = expéditeur->rôle();
    // A classroom computer reads its own file; so does a login never seen on a server that is failing now.
    if (avant == Rôle::poste || (avant == Rôle::inconnu && expéditeur->enPanne()))
        return std::nullopt;
    Consultations::Issue lue = expéditeur->consulter(lecture);
    if (lue || expéditeur->enseignant()) {
        // Never a teacher's own file in the class's place, even when the server could not be reached at all.
        if (lue.quoi == Consultations::Issue::nonLue)
            lue.quoi = Consultations::Issue::échouée;
        return lue;
    }
    return std::nullopt;
}

Consultations::Issue MagasinRésultats::consultation(const Consultations::Lecture &lecture)
{
    if (std::optional<Consultations::Issue> lue = consulterServeur(lecture))
        return *lue;
    return consultations.demander(lecture);
}

namespace {

Résultat<> résultat(const Consultations::Issue &lue)
{
    return lue ? Résultat<>(Fait{}) : Résultat<>::échec(lue.raison);
}

} // namespace

Résultat<> MagasinRésultats::consulterIci(const Consultations::Lecture &lecture)
{
    return résultat(consultations.demander(lecture));
}

Résultat<> MagasinRésultats::consulter(const Consultations::Lecture &lecture) { return résultat(consultation(lecture)); }

MagasinRésultats::Source MagasinRésultats::source() const
{
    if (!expéditeur)
        return Source::fichier;
    if (!expéditeur->enseignant())
        return Source::fichierDuPoste;
    return expéditeur->lectureImpossible().isEmpty() ? Source::classe : Source::classeIllisible;
}

QString MagasinRésultats::lectureImpossible() const
{
    return source() == Source::classeIllisible ? expéditeur->lectureImpossible() : QString();
}

Résultat<Relevé> MagasinRésultats::lire(const std::optional<Inscrit> &élève, const Période &période)
{
    // A teacher's login reads the whole class from the server, a classroom computer its own file.
    Relevé r;
    const auto lecture = [&](QSqlDatabase &base) {
        QSqlQuery version(base);
        const int lue = version.exec(instructionVersionServeur()) && version.next() ? version.value(0).toInt() : 0;
        version = QSqlQuery();
        return lireRelevé(base, élève, période, {lue >= versionClésEnsembles, lue >= versionClasses}).dans(r);
    };
    if (const std::optional<Consultations::Issue> lue = consulterServeur(lecture))
        return *lue ? Résultat<Relevé>(std::move(r)) : Résultat<Relevé>::échec(lue->raison);
    std::future<Résultat<Relevé>> lu;
    {
        std::lock_guard l(verrou);
        lectures.push_back({élève, période, {}});
        lu = lectures.back().lu.get_future();
    }
    réveil.notify_all();
    return lu.get();
}

Résultat<std::vector<BilanEnsemble>> MagasinRésultats::bilans(const Période &période,
                                                              const std::optional<Inscrit> &élève, bool détaillés)
{
    using Lus = Résultat<std::vector<BilanEnsemble>>;
    // What waits in memory is in no table yet: counted from the sets read with it.
    if (enAttente() > 0 && !serveurEnseignant()) {
        const Résultat<Relevé> r = lire(élève, période);
        return r ? Lus(bilanEnsembles(*r)) : Lus::échec(r.raison());
    }
    std::vector<BilanEnsemble> b;
    if (const Consultations::Issue lue = consultation([&](QSqlDatabase &base) {
            return bilanEnsembles(base, période, élève, détaillés).dans(b);
        });
        lue.quoi == Consultations::Issue::échouée)
        return Lus::échec(lue.raison);
    return b;
}

Résultat<HeuresManquées> MagasinRésultats::heuresManquées()
{
    if (enAttente() > 0 && !serveurEnseignant()) {
        const Résultat<Relevé> r = lire();
        return r ? Résultat<HeuresManquées>(heuresManquéesParÉlève(*r)) : Résultat<HeuresManquées>::échec(r.raison());
    }
    HeuresManquées h;
    if (const Consultations::Issue lue = consultation([&](QSqlDatabase &base) { return lireHeuresManquées(base).dans(h); });
        lue.quoi == Consultations::Issue::échouée)
        return Résultat<HeuresManquées>::échec(lue.raison);
    return h;
}

QStringList MagasinRésultats::incidents()
{
    std::lock_guard l(verrou);
    // Hands the messages over and empties the list in one step, so each is given once.
    return std::exchange(nouveauxIncidents, {});
}

int MagasinRésultats::enAttente()
{
    std::lock_guard l(verrou);
    // Counts events, not questions: a start, a closing and an erasure count too. The one being
    // written is still included, since boucle removes it only afterwards.
    return int(file.size());
}

void MagasinRésultats::noterIncident(const QString &texte)
{
    std::lock_guard l(verrou);
    nouveauxIncidents << texte;
}

void MagasinRésultats::noterIncidentServeur(const QString &texte, bool rétabli)
{
    std::lock_guard l(verrou);
    nouveauxIncidents << texte;
    // Said anew, it holds again.
    caducs.removeAll(texte);
    if (rétabli) {
        caducs << std::exchange(pannesDites, {});
        caducs.removeDuplicates();
        retourDit = texte;
    } else {
        if (!retourDit.isEmpty())
            caducs << std::exchange(retourDit, {});
        pannesDites << texte;
    }
}

QStringList MagasinRésultats::incidentsCaducs()
{
    std::lock_guard l(verrou);
    return std::exchange(caducs, {});
}

int MagasinRésultats::enAttenteServeur() const { return expéditeur ? expéditeur->enAttente() : 0; }

bool MagasinRésultats::serveurEnPanne() const { return expéditeur && expéditeur->enPanne(); }

bool MagasinRésultats::serveurEnseignant() const { return expéditeur && expéditeur->enseignant(); }

QString MagasinRésultats::connexionServeur() const { return expéditeur ? expéditeur->connexion() : QString(); }

QStringList MagasinRésultats::élèvesDuServeur()
{
    if (!expéditeur)
        return {};
    if (!lectureNoms.valid() || lectureNoms.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        lectureNoms = std::async(std::launch::async, [this] {
            QStringList noms;
            const bool lus = bool(expéditeur->consulter(
                [&](QSqlDatabase &base) {
                    QSqlQuery q(base);
                    q.setForwardOnly(true);
                    if (q.exec(instructionsServeur(versionServeur).noms))
                        while (q.next())
                            noms << q.value(0).toString();
                    return q.lastError();
                },
                true));
            noms.removeAll(sansPrénom());
            trierNoms(noms);
            if (lus) {
                std::lock_guard l(verrouNoms);
                nomsServeur = std::move(noms);
            }
        });
    std::lock_guard l(verrouNoms);
    return nomsServeur;
}

void MagasinRésultats::réessayerServeur()
{
    if (expéditeur)
        expéditeur->réessayer();
}

void MagasinRésultats::réponsesDuServeur(const QString &élève, std::function<void(std::vector<RéponseDonnée>)> reçues)
{
    if (!expéditeur || élève.isEmpty())
        return;
    std::lock_guard l(verrouRéponses);
    demandeRéponses = DemandeRéponses{élève, std::move(reçues)};
    if (!std::exchange(lectureRéponsesEnCours, true))
        lectureRéponses = std::async(std::launch::async, [this] { lireRéponsesDemandées(); });
}

void MagasinRésultats::lireRéponsesDemandées()
{
    for (;;) {
        DemandeRéponses demande;
        {
            std::lock_guard l(verrouRéponses);
            if (!demandeRéponses) {
                lectureRéponsesEnCours = false;
                return;
            }
            demande = *std::exchange(demandeRéponses, std::nullopt);
        }
        std::optional<std::vector<RéponseDonnée>> lues;
        // A failed reading of the answers leaves its own trace, and none.
        const auto lecture = [&](QSqlDatabase &serveur) {
            lues = lireRéponsesServeur(serveur, demande.élève);
            return QSqlError();
        };
        if (!expéditeur->consulter(lecture, true))
            qCWarning(journalRésultats) << "the school's server cannot be read now: a child's review is made from "
                                           "this computer's results alone";
        if (lues)
            demande.reçues(std::move(*lues));
    }
}

void MagasinRésultats::boucle()
{
    Connexion connexion(cheminBase, expéditeur != nullptr, accèsFichier);
    std::vector<EnsembleJoué> ouverts; // sets started and not yet closed, for a file started anew
    QList<Panne> signalées;
    bool attente = false; // something waited in memory since the file last took everything
    auto signaler = [&](Panne p) {
        if (p == Panne::aucune || signalées.contains(p))
            return;
        signalées << p;
        std::lock_guard l(verrou);
        nouveauxIncidents << texteIncident(p, cheminBase, connexion);
    };
    auto suivre = [&](const Événement &e) {
        if (const auto *d = std::get_if<Début>(&e))
            ouverts.push_back(d->ensemble);
        else if (const auto *c = std::get_if<Clôture>(&e))
            std::erase_if(ouverts, [&](const EnsembleJoué &o) { return o.clé == c->clé; });
        else if (const auto *x = std::get_if<Effacement>(&e))
            std::erase_if(ouverts, [&](const EnsembleJoué &o) { return !x->élève || o.élève == *x->élève; });
        else if (const auto *n = std::get_if<Renommage>(&e))
            for (EnsembleJoué &o : ouverts)
                o.élève = o.élève == n->ancien ? n->nouveau : o.élève;
    };
    auto ouvrir = [&] {
        fermerDossier(dossier);
        const bool reprise = connexion.ouvrir(ouverts);
        if (reprise)
            signaler(Panne::abîmée);
        // The outbox read back from the damaged file, or the closings of the sets a crash interrupted, are sent
        // without waiting for the next result.
        if (expéditeur && (std::exchange(connexion.closEnBoîte, false) || reprise))
            expéditeur->réveiller();
        signaler(connexion.panne);
    };

    using Horloge = std::chrono::steady_clock;
    Horloge::time_point prochainEssai; // of a file that refused the last write
    std::unique_lock l(verrou);
    for (;;) {
        const bool enPanne = connexion.essayée && connexion.panne != Panne::aucune;
        const auto prêt = [&] {
            return arrêt || !lectures.empty() || consultations.enAttente() || (!file.empty() && !enPanne)
                   || (enPanne && expéditeur && file.size() > remis);
        };
        if (enPanne && !file.empty())
            réveil.wait_until(l, prochainEssai, prêt);
        else
            réveil.wait(l, prêt);

        const bool àLire = !lectures.empty() || consultations.enAttente();
        if (connexion.panne != Panne::aucune && (!file.empty() || àLire)
            && (!enPanne || àLire || Horloge::now() >= prochainEssai)) {
            l.unlock();
            ouvrir();
            l.lock();
            attente = attente || (connexion.panne != Panne::aucune && !file.empty());
            prochainEssai = Horloge::now() + nouvelEssai;
        }
        // One event per transaction, each committed before the next: a crash loses none already written.
        while (!file.empty() && connexion.panne == Panne::aucune) {
            const Événement e = file.front();
            l.unlock();
            Panne p = connexion.écrire(e);
            if (p == Panne::abîmée) {
                ouvrir();
                p = connexion.panne == Panne::aucune ? connexion.écrire(e) : connexion.panne;
            }
            // Written again it would fail again, and hold back everything after it.
            if (p == Panne::rejetée)
                signaler(p);
            if (p == Panne::refusée || p == Panne::rejetée)
                p = Panne::aucune;
            else
                signaler(p);
            connexion.panne = p;
            l.lock();
            if (p == Panne::aucune) {
                suivre(e);
                file.pop_front();
                ++écrits;
                if (expéditeur && remis > 0) {
                    --remis;
                    expéditeur->écrits(écrits - 1);
                }
                if (expéditeur)
                    expéditeur->réveiller();
            }
            attente = attente || (p != Panne::aucune && p != Panne::abîmée);
            if (file.empty() && std::exchange(attente, false))
                nouveauxIncidents << QString::fromUtf8("Les résultats gardés en mémoire ont ensuite été écrits.");
        }
        // What the file refused goes to the server straight from memory.
        if (expéditeur && connexion.panne != Panne::aucune)
            for (; remis < file.size(); ++remis)
                expéditeur->garder(écrits + qint64(remis), file[remis]);
        if (!lectures.empty()) {
            const std::deque<Événement> enMémoire = file;
            auto enCours = std::exchange(lectures, {});
            l.unlock();
            // A busy file can still be read; one that cannot gives what is in memory only.
            for (Lecture &lecture : enCours) {
                Lu<Relevé> lu = connexion.lire(lecture.élève, lecture.période);
                if (lu.erreur.isValid()) {
                    lecture.lu.set_value(Résultat<Relevé>::échec(texteLectureImpossible(cheminBase, lu.erreur)));
                    continue;
                }
                Relevé &r = lu.valeur;
                for (const Événement &e : enMémoire)
                    std::visit(SurLeRelevé{r}, e);
                std::erase_if(r, [&](const EnsembleJoué &e) {
                    return (lecture.élève && e.inscrit() != *lecture.élève) || !lecture.période.contient(e.début);
                });
                lecture.lu.set_value(std::move(r));
            }
            l.lock();
        }
        consultations.répondre(l, [&](const Consultations::Lecture &lecture) { return connexion.consulter(lecture); });
        if (arrêt && lectures.empty() && !consultations.enAttente())
            break;
    }
}
