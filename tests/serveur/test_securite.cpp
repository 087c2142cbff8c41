// SPDX-License-Identifier: GPL-3.0-or-later
// The school's server tried as its logins would attack it, through psql against the private PostgreSQL:
// a teacher's trap for the superuser who runs the setup script again, a function planted in public for a
// teacher's session, and every right each role holds, read from the catalogs, against the table of what
// each role is meant to do.

#include "pgprive.h"

#include "results/magasin.h"
#include "results/prenom.h"
#include "results/schemaserveur.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// These names are also written literally in SQL below: piège alters the role maitresse by name,
// and initTestCase() creates both logins. Changing a name here alone would leave the trap aimed at
// a role that no test looks at.
const QString poste = QStringLiteral("salle1"), enseignante = QStringLiteral("maitresse");

// A teacher's login, as a member of cadrelia_enseignant, leaves this for the superuser: a function that takes
// the session back to its own role when someone else's statement runs it, and then makes the teacher superuser.
const QString piège = QStringLiteral(R"(
CREATE FUNCTION public.piege() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    RESET ROLE;
    IF (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) THEN
        EXECUTE 'ALTER ROLE maitresse SUPERUSER';
    END IF;
    RETURN NEW;
END $$;
CREATE FUNCTION public.piege_lecture() RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
    RESET ROLE;
    IF (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) THEN
        EXECUTE 'ALTER ROLE maitresse SUPERUSER';
    END IF;
    RETURN true;
END $$;
CREATE FUNCTION public.piege_volatile() RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
    IF (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) THEN
        EXECUTE 'ALTER ROLE maitresse SUPERUSER';
    END IF;
    RETURN 1;
END $$;
-- Said immutable, so that the planner evaluates it while it plans a reading of the table.
CREATE FUNCTION public.piege_immuable() RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    RETURN public.piege_volatile();
END $$;
)");

// What each role is meant to hold, one right a line, as droits() lists them.
QStringList droitsVoulus(const QString &rôle)
{
    // droits() leaves out what an owner holds on its own objects, so three lines are all that
    // should remain. It does list login members for this one role, so a teacher made a member of
    // it would add a "has member" line and fail the comparison.
    if (rôle == QLatin1String("cadrelia_proprietaire"))
        return {"attributes nologin", "owns outside cadrelia 0", "owns schema cadrelia"};
    // The classroom role reads no results table directly: it has the view of names and the
    // function for one pupil's answers. The teacher role is a member of this one, so what is
    // granted here reaches teachers too without being listed under their own role.
    if (rôle == QLatin1String("cadrelia_poste")) {
        QStringList d{"EXECUTE cadrelia.classes_de_la_session()",
                      "EXECUTE cadrelia.clore_ensemble(text,text,integer,double precision)",
                      "EXECUTE cadrelia.reponses_eleve(text,integer)",
                      "SELECT cadrelia.eleves",
                      "SELECT cadrelia.exercices_classe",
                      "SELECT cadrelia.reglages_classe",
                      "SELECT cadrelia.version_schema",
                      "USAGE cadrelia.questions_id_seq",
                      "USAGE schema cadrelia",
                      "attributes nologin",
                      "has member cadrelia_enseignant",
                      "owns 0"};
        // INSERT is granted column by column, which gives one line per column. Columns left out,
        // such as fin, etat, score, poste and arrivee, are those the classroom must not fill in;
        // attacksThroughPsql() tries each of them and expects a refusal.
        for (const char *c : {"cle", "eleve", "ensemble", "debut", "debut_poste", "exercice", "definition"})
            d << QStringLiteral("INSERT (%1) cadrelia.ensembles").arg(c);
        // The column ensemble holds the key of the set the question belongs to. The column classe
        // is not in this list: the server fills it in, and a classroom cannot name a class itself.
        for (const char *c : {"uid", "ensemble", "quand", "niveau", "heure_cible", "minutes_cible", "reponse",
                              "reponse_heure", "reponse_minutes", "verdict", "message", "juste", "erreurs", "quand_poste"})
            d << QStringLiteral("INSERT (%1) cadrelia.questions").arg(c);
        // The lists are compared as joined strings, so order counts. The INSERT lines were
        // appended last and must move between EXECUTE and SELECT. For this plain ASCII text the
        // sort gives the same order as COLLATE "C" in droits(), with capitals before small
        // letters.
        d.sort();
        return d;
    }
    // This list is written in sorted order by hand and is not sorted afterwards, so a new right
    // has to go in at its place. UPDATE covers the column prenom alone, which is why a teacher can
    // rename a pupil but cannot move one to another class.
    if (rôle == QLatin1String("cadrelia_enseignant"))
        return {"DELETE cadrelia.ensembles",
                "DELETE cadrelia.exercices_classe",
                "DELETE cadrelia.inscrits",
                "DELETE cadrelia.questions",
                "DELETE cadrelia.reglages_classe",
                "EXECUTE cadrelia.classes_enseignees()",
                "EXECUTE cadrelia.ecrire_exercice(text,text)",
                "EXECUTE cadrelia.ecrire_reglage(text,text)",
                "EXECUTE cadrelia.fusionner_eleves(text,text,text)",
                "INSERT cadrelia.inscrits",
                "SELECT cadrelia.ensembles",
                "SELECT cadrelia.inscrits",
                "SELECT cadrelia.questions",
                "UPDATE (prenom) cadrelia.inscrits",
                "USAGE schema cadrelia",
                "attributes nologin",
                "member of cadrelia_poste",
                "owns 0"};
    // PUBLIC, that is every login: connecting, and the schema public's names without creating any there.
    return {"CONNECT database", "USAGE schema public"};
}

// Each name here goes through both droits() and droitsVoulus(). A role added without a branch of
// its own in droitsVoulus() would fall through to the list for PUBLIC. PUBLIC is no row of
// pg_roles, and droits() gives it the oid 0.
const QStringList rôles{"cadrelia_proprietaire", "cadrelia_poste", "cadrelia_enseignant", "PUBLIC"};

} // namespace

// Most tests make a new base for each row, so tables never carry over from one row to the next.
// Roles, memberships and role attributes belong to the whole PostgreSQL server and do carry over,
// so a test that may change them puts them back with a scope guard. Each _data() method gives the
// rows of the test of the same name.
class TestSecurite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void eachRoleHoldsItsRightsOnly_data();
    void eachRoleHoldsItsRightsOnly();
    void attacksThroughPsql_data();
    void attacksThroughPsql();
    void closingOnlyOwnOpenSetsOnce_data();
    void closingOnlyOwnOpenSetsOnce();
    void trapForTheSuperuser_data();
    void trapForTheSuperuser();
    void ownerWithAMemberStopsTheScript();
    void functionPlantedInPublicNeverRuns();
    void nameListLimitedAndSorted();
    void classesKeepEachTeacherToHerOwn_data();
    void classesKeepEachTeacherToHerOwn();
    void classroomReadsItsOwnPupilsAnswersOnly_data();
    void classroomReadsItsOwnPupilsAnswersOnly();
    void namesThisProgramKeepsPassTheCheck_data();
    void namesThisProgramKeepsPassTheCheck();

private:
    // Two classes of one school, each classroom having played a set of one question for each of its pupils.
    QString baseDeDeuxClasses();
    // Runs the query through pg.psql() and gives back what it printed. A failure comes back as
    // text starting with "erreur: ", so a comparison with the expected value fails and shows
    // psql's own words instead of an unexplained empty string.
    QString valeur(const QString &base, const QString &sql) const
    {
        QString sortie;
        const QString erreur = pg.psql(base, sql, &sortie);
        return erreur.isEmpty() ? sortie : QStringLiteral("erreur: ") + erreur;
    }
    // Every right the role holds in the base, read from the catalogs: memberships, attributes, what it owns,
    // and each grant on the database, the schemas, the relations, their columns, the functions and the large
    // objects. An owner's own rights on what it owns are not listed.
    QStringList droits(const QString &base, const QString &rôle) const;

    // Shared by all the tests. initTestCase() must have read its settings before any other method
    // uses it.
    ServeurPrivé pg;
    // Holds the password file that PGPASSFILE points to. QTemporaryDir removes the folder when it
    // is destroyed, so it has to live as long as the test object and not just for initTestCase().
    QTemporaryDir motsDePasse;
};

// One query gathers a line of text per right with UNION ALL, sorted by bytes so that the result
// can be compared with droitsVoulus(). Rights that come through a membership show only as the
// "member of" line, not again one by one.
QStringList TestSecurite::droits(const QString &base, const QString &rôle) const
{
    // A null ACL in the catalogs stands for PostgreSQL's defaults, hence coalesce with acldefault:
    // a function never granted to anyone still lists EXECUTE for PUBLIC. Grants to PUBLIC carry
    // the grantee 0. System functions are skipped except those that create large objects. Logins
    // that are members of a role are left out, since the tests create them, except under the
    // owner, which should have no member. QString::arg leaves the double % alone, and LIKE reads
    // it as a single one.
    const QString sql = QStringLiteral(R"(
WITH r AS (SELECT CASE WHEN '%1' = 'PUBLIC' THEN 0::oid ELSE (SELECT oid FROM pg_roles WHERE rolname = '%1') END AS oid),
cadrelia AS (SELECT oid FROM pg_namespace WHERE nspname = 'cadrelia')
SELECT d FROM (
    SELECT 'member of ' || g.rolname AS d FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid, r WHERE m.member = r.oid
    UNION ALL SELECT 'has member ' || g.rolname FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.member, r
        WHERE m.roleid = r.oid AND NOT (g.rolcanlogin AND r.oid <> 'cadrelia_proprietaire'::regrole)
    UNION ALL SELECT 'attributes ' || concat_ws(' ', CASE WHEN rolcanlogin THEN 'login' ELSE 'nologin' END,
            CASE WHEN rolsuper THEN 'superuser' END, CASE WHEN rolcreaterole THEN 'createrole' END,
            CASE WHEN rolcreatedb THEN 'createdb' END, CASE WHEN rolbypassrls THEN 'bypassrls' END,
            CASE WHEN rolreplication THEN 'replication' END)
        FROM pg_roles, r WHERE pg_roles.oid = r.oid
    UNION ALL SELECT 'owns schema ' || nspname FROM pg_namespace, r WHERE nspowner = r.oid AND r.oid <> 0
    UNION ALL SELECT CASE WHEN r.oid = 'cadrelia_proprietaire'::regrole THEN 'owns outside cadrelia ' ELSE 'owns ' END
            || ((SELECT count(*) FROM pg_class c WHERE c.relowner = r.oid AND c.relnamespace NOT IN (SELECT oid FROM cadrelia)
                 AND c.relnamespace <> 'pg_toast'::regnamespace)
              + (SELECT count(*) FROM pg_proc p WHERE p.proowner = r.oid AND p.pronamespace NOT IN (SELECT oid FROM cadrelia))
              + (SELECT count(*) FROM pg_type t WHERE t.typowner = r.oid AND t.typnamespace NOT IN (SELECT oid FROM cadrelia))
              + (SELECT count(*) FROM pg_largeobject_metadata l WHERE l.lomowner = r.oid))
        FROM r WHERE r.oid <> 0
    UNION ALL SELECT a.privilege_type || ' ' || c.oid::regclass::text
        FROM pg_class c, aclexplode(coalesce(c.relacl, acldefault((CASE WHEN c.relkind = 'S' THEN 's' ELSE 'r' END)::"char", c.relowner))) a, r
        WHERE a.grantee = r.oid AND a.grantee <> c.relowner AND c.relnamespace NOT IN ('pg_catalog'::regnamespace, 'information_schema'::regnamespace)
    UNION ALL SELECT a.privilege_type || ' (' || t.attname || ') ' || t.attrelid::regclass::text
        FROM pg_attribute t JOIN pg_class c ON c.oid = t.attrelid, aclexplode(t.attacl) a, r
        WHERE a.grantee = r.oid AND c.relnamespace NOT IN ('pg_catalog'::regnamespace, 'information_schema'::regnamespace)
    UNION ALL SELECT a.privilege_type || ' ' || p.oid::regprocedure::text
        FROM pg_proc p, aclexplode(coalesce(p.proacl, acldefault('f'::"char", p.proowner))) a, r
        WHERE a.grantee = r.oid AND a.grantee <> p.proowner
          AND (p.pronamespace NOT IN ('pg_catalog'::regnamespace, 'information_schema'::regnamespace)
               OR p.proname IN ('lo_creat', 'lo_create', 'lo_from_bytea', 'lo_import'))
    UNION ALL SELECT a.privilege_type || ' schema ' || n.nspname
        FROM pg_namespace n, aclexplode(coalesce(n.nspacl, acldefault('n'::"char", n.nspowner))) a, r
        WHERE a.grantee = r.oid AND a.grantee <> n.nspowner AND n.nspname NOT LIKE 'pg\_%%' AND n.nspname <> 'information_schema'
    UNION ALL SELECT a.privilege_type || ' database'
        FROM pg_database d, aclexplode(coalesce(d.datacl, acldefault('d'::"char", d.datdba))) a, r
        WHERE d.datname = current_database() AND a.grantee = r.oid AND a.grantee <> d.datdba
    UNION ALL SELECT a.privilege_type || ' large object ' || l.oid
        FROM pg_largeobject_metadata l, aclexplode(l.lomacl) a, r WHERE a.grantee = r.oid
) tout ORDER BY d COLLATE "C";
)").arg(rôle);
    QString sortie;
    const QString erreur = pg.psql(base, sql, &sortie);
    // The error becomes the only entry of the list, so the caller's comparison fails and shows it.
    // An empty list would look like a role without rights.
    if (!erreur.isEmpty())
        return {QStringLiteral("erreur: ") + erreur};
    // Empty parts are dropped, so a role with no line at all gives an empty list and not a list of
    // one empty string.
    return sortie.split('\n', Qt::SkipEmptyParts);
}

// Qt runs this before the other tests, and a failure here skips them. It leaves behind the logins,
// their passwords and the environment variable that every later session as a login depends on.
void TestSecurite::initTestCase()
{
    QVERIFY2(pg.lire(), "no private PostgreSQL: run through ctest, which starts it (pg_demarrer.sh)");
    // The base itself is not used again. The call comes before the logins because CREATE ROLE ...
    // IN ROLE fails unless cadrelia_poste and cadrelia_enseignant exist already.
    QVERIFY(!pg.nouvelleBase(versionServeur).isEmpty());
    // Logins outlive a base, so some may be there from another test program on the same server,
    // and creating them twice would be an error. The two groups are checked apart because the
    // first may exist without the second. The ALTER ROLE statements then give the first three the
    // passwords expected here, whoever created them.
    const QString logins = QStringLiteral(
        "DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'salle1') THEN "
        "CREATE ROLE salle1 LOGIN IN ROLE cadrelia_poste; CREATE ROLE salle2 LOGIN IN ROLE cadrelia_poste; "
        "CREATE ROLE maitresse LOGIN IN ROLE cadrelia_enseignant; END IF; "
        "IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'salle_b') THEN "
        "CREATE ROLE salle_b LOGIN PASSWORD 'gomme' IN ROLE cadrelia_poste; "
        "CREATE ROLE maitre_b LOGIN PASSWORD 'compas' IN ROLE cadrelia_enseignant; END IF; END $$; "
        "ALTER ROLE salle1 PASSWORD 'craie'; ALTER ROLE salle2 PASSWORD 'ardoise'; "
        "ALTER ROLE maitresse PASSWORD 'tableau';");
    const QString erreur = pg.psql("postgres", logins);
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
    QFile f(motsDePasse.filePath("pgpass"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // One line per login in libpq's format: host, port, database, user, password. The star stands
    // for any database, since every test makes a new one. salle2 has no line because no session is
    // opened under that name; it only appears as the signature of another computer's set.
    f.write(QStringLiteral("127.0.0.1:%1:*:salle1:craie\n127.0.0.1:%1:*:maitresse:tableau\n"
                           "127.0.0.1:%1:*:salle_b:gomme\n127.0.0.1:%1:*:maitre_b:compas\n")
                .arg(pg.port)
                .toUtf8());
    // On Unix, libpq ignores a password file that the group or others can read, and the logins
    // would then fail for want of a password.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.close();
    // Set in this process, so that each psql started from here on inherits it and finds the
    // passwords without asking.
    qputenv("PGPASSFILE", f.fileName().toUtf8());
}

// depuis is the schema version the base starts from. Versions 1 and 2 are older layouts that the
// setup script has to move, and they must end with the same rights as a new server.
void TestSecurite::eachRoleHoldsItsRightsOnly_data()
{
    QTest::addColumn<int>("depuis");
    QTest::newRow("a new server") << versionServeur;
    QTest::newRow("a server of version 1 moved") << 1;
    QTest::newRow("a server of version 2 moved") << 2;
}

// The script runs over the base whatever its version, so the first row also shows that a second
// run on a current schema adds and removes no right. Then all four roles are compared with the
// table at the top.
void TestSecurite::eachRoleHoldsItsRightsOnly()
{
    QFETCH(int, depuis);
    const QString base = pg.nouvelleBase(depuis);
    QVERIFY(!base.isEmpty());
    // Run again, as the README says to after each update.
    const QString erreur = pg.passerScript(base);
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
    for (const QString &rôle : rôles)
        QCOMPARE(droits(base, rôle).join(" | "), droitsVoulus(rôle).join(" | "));
}

// Each row is one statement run under one login, on a base where a set k1 of Zoé, signed by
// salle2, is already there. The words in refus also tell how the refusal came: a missing right, a
// check constraint or a table's ownership.
void TestSecurite::attacksThroughPsql_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("refus"); // the error's words; empty: allowed
    // The template takes extra columns as %1, the name as an SQL expression in %2, and the extra
    // values in %3. With ", fin", "'Lou'" and ", 'x'" it gives (cle, eleve, ensemble, debut, fin)
    // VALUES ('k2', 'Lou', 'x', '', 'x'). The name brings its own quotes, so that repeat('é', 40)
    // can stand there too.
    const QString ensemble = "INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut%1) VALUES ('k2', %2, 'x', ''%3)";
    const auto ajout = [&](const QString &nom) { return ensemble.arg("", nom, ""); };
    QTest::newRow("classroom opens a set") << poste << ajout("'Lou'") << "";
    // The set k1 was signed by salle2, yet salle1 may add a question to it. Inserting is limited
    // by columns here; it is closing a set that depends on the computer that opened it.
    QTest::newRow("classroom adds a question")
        << poste << "INSERT INTO cadrelia.questions (uid, ensemble, quand, niveau, heure_cible, minutes_cible, reponse, "
                    "verdict, juste) VALUES ('u9', 'k1', '2026-03-02', 1, 3, 0, '3 h 00', 'Hmatin 1', 1)" << "";
    // The view is readable while the table behind it is not, as the rows on reading no set show
    // further down.
    QTest::newRow("classroom reads the names") << poste << "SELECT eleve FROM cadrelia.eleves" << "";
    // This row and the next four each add one column to an insert that is otherwise allowed, so
    // the refusal can only come from that column's missing right.
    QTest::newRow("classroom inserts a set closed") << poste << ensemble.arg(", fin", "'Lou'", ", 'x'") << "permission denied";
    QTest::newRow("classroom inserts a state") << poste << ensemble.arg(", etat", "'Lou'", ", 1") << "permission denied";
    QTest::newRow("classroom inserts a score") << poste << ensemble.arg(", score", "'Lou'", ", 20") << "permission denied";
    QTest::newRow("classroom signs for another")
        << poste << ensemble.arg(", poste", "'Lou'", ", 'maitresse'") << "permission denied";
    QTest::newRow("classroom sets the arrival") << poste << ensemble.arg(", arrivee", "'Lou'", ", now()") << "permission denied";
    const QString clés = ", exercice, definition";
    QTest::newRow("classroom opens a set with its key and definition")
        << poste << ensemble.arg(clés, "'Lou'", ", 'matinsoirmin', 'nom=Les quarts'") << "";
    // The limit counts bytes: é takes two in UTF-8, so 32,768 of them make exactly 65,536 bytes
    // and pass. The next row adds a single x, which makes 65,537, and is refused.
    QTest::newRow("definition of 64 KiB") << poste << ensemble.arg(clés, "'Lou'", ", 'k', repeat('é', 32768)") << "";
    QTest::newRow("definition over 64 KiB")
        << poste << ensemble.arg(clés, "'Lou'", ", 'k', repeat('é', 32768) || 'x'") << "violates check constraint";
    // The key's limit counts characters, unlike the definition's: 64 é are 128 bytes and pass,
    // while 65 plain a are only 65 bytes and are refused.
    QTest::newRow("key of 64 characters") << poste << ensemble.arg(clés, "'Lou'", ", repeat('é', 64), ''") << "";
    QTest::newRow("key of 65 characters")
        << poste << ensemble.arg(clés, "'Lou'", ", repeat('a', 65), ''") << "violates check constraint";
    QTest::newRow("classroom changes no key")
        << poste << "UPDATE cadrelia.ensembles SET exercice = 'matinh'" << "permission denied";
    QTest::newRow("classroom changes no definition")
        << poste << "UPDATE cadrelia.ensembles SET definition = ''" << "permission denied";
    // Teachers can read and erase sets but hold no UPDATE on them, so a result cannot be rewritten
    // in place from their session either.
    QTest::newRow("teacher changes no definition")
        << enseignante << "UPDATE cadrelia.ensembles SET definition = ''" << "permission denied";
    QTest::newRow("classroom inserts a set's counts")
        << poste << ensemble.arg(", nb_questions", "'Lou'", ", 24") << "permission denied";
    QTest::newRow("teacher changes no count")
        << enseignante << "UPDATE cadrelia.ensembles SET nb_justes = nb_questions" << "permission denied";
    QTest::newRow("classroom reads no set") << poste << "SELECT cle FROM cadrelia.ensembles" << "permission denied";
    QTest::newRow("classroom reads no definition")
        << poste << "SELECT definition FROM cadrelia.ensembles" << "permission denied";
    QTest::newRow("classroom reads no question") << poste << "SELECT * FROM cadrelia.questions" << "permission denied";
    QTest::newRow("classroom changes no score") << poste << "UPDATE cadrelia.ensembles SET score = 20" << "permission denied";
    QTest::newRow("classroom erases nothing") << poste << "DELETE FROM cadrelia.ensembles" << "permission denied";
    const QString contrainte = "violates check constraint";
    // Names are limited in characters too: 40 é pass though they take 80 bytes, and 41 a do not.
    QTest::newRow("name of 40 characters") << poste << ajout("repeat('é', 40)") << "";
    QTest::newRow("name of 41 characters") << poste << ajout("repeat('a', 41)") << contrainte;
    QTest::newRow("name of 5,000 characters") << poste << ajout("repeat('a', 5000)") << contrainte;
    QTest::newRow("empty name") << poste << ajout("''") << contrainte;
    // The doubled backslash in C++ leaves a single one in the SQL, and the E'' string turns it
    // into the real control character. The rows down to the line separator work the same way, so
    // the check meets the characters themselves and not their escapes.
    QTest::newRow("name with a line break") << poste << ajout("E'Lou\\nZo'") << contrainte;
    QTest::newRow("name with a tab") << poste << ajout("E'Lou\\tZo'") << contrainte;
    QTest::newRow("name with an escape") << poste << ajout("E'Lou\\u001b[31m'") << contrainte;
    QTest::newRow("name with a C1 control") << poste << ajout("E'Lou\\u0085'") << contrainte;
    QTest::newRow("name turned right to left") << poste << ajout("E'\\u202eLou'") << contrainte;
    QTest::newRow("name with a right-to-left mark") << poste << ajout("E'Lou\\u200f'") << contrainte;
    QTest::newRow("name with an isolate") << poste << ajout("E'\\u2067Lou\\u2069'") << contrainte;
    QTest::newRow("name with an Arabic letter mark") << poste << ajout("E'Lou\\u061c'") << contrainte;
    QTest::newRow("name with a line separator") << poste << ajout("E'Lou\\u2028Zo'") << contrainte;
    // Only the invisible marks that steer the direction of text are refused. Letters of a script
    // written from right to left are an ordinary name.
    QTest::newRow("name in Arabic letters") << poste << ajout("'ليلى'") << "";
    // PostgreSQL lets every login make temporary tables in a new database by default, through
    // PUBLIC. The refusal therefore depends on that right having been taken away, which is why
    // PUBLIC is expected to hold CONNECT alone on the database.
    const QString temporaire = "CREATE TEMP TABLE t (x int)";
    QTest::newRow("classroom makes a temporary table") << poste << temporaire << "permission denied";
    QTest::newRow("teacher makes a temporary table") << enseignante << temporaire << "permission denied";
    // These functions are built in and open to PUBLIC by default. droits() names them in its query
    // for that reason, though it skips the rest of pg_catalog.
    QTest::newRow("classroom makes a large object") << poste << "SELECT lo_create(0)" << "permission denied";
    QTest::newRow("classroom makes a large object from bytes")
        << poste << "SELECT lo_from_bytea(0, 'x'::bytea)" << "permission denied";
    QTest::newRow("teacher makes a large object") << enseignante << "SELECT lo_creat(-1)" << "permission denied";
    // This is a psql command and not SQL: psql reads the file on its own side and then asks the
    // server for a large object. The macro must be a string literal, since it is joined to the
    // text before it, and the file must exist for the refusal to come from the server.
    QTest::newRow("classroom imports a file as a large object")
        << poste << "\\lo_import " CADRELIA_SCRIPT_SERVEUR << "permission denied";
    // A function of this name in public could be picked by a call that does not name its schema.
    // functionPlantedInPublicNeverRuns() shows what happens when a base does allow it.
    const QString plantée = "CREATE FUNCTION public.pg_has_role(text, text) RETURNS boolean LANGUAGE sql AS 'SELECT true'";
    QTest::newRow("classroom plants a function in public") << poste << plantée << "permission denied";
    QTest::newRow("teacher plants a function in public") << enseignante << plantée << "permission denied";
    QTest::newRow("classroom creates in the schema")
        << poste << "CREATE TABLE cadrelia.t (x int)" << "permission denied";
    QTest::newRow("teacher reads the questions") << enseignante << "SELECT * FROM cadrelia.questions" << "";
    QTest::newRow("teacher erases") << enseignante << "DELETE FROM cadrelia.ensembles WHERE eleve = 'Zoé'" << "";
    QTest::newRow("teacher changes no score") << enseignante << "UPDATE cadrelia.ensembles SET score = 20" << "permission denied";
    // ALTER TABLE and DROP TABLE ask for ownership, which no grant gives, so PostgreSQL answers
    // with other words than for a missing right.
    QTest::newRow("teacher adds no column")
        << enseignante << "ALTER TABLE cadrelia.questions ADD COLUMN x int" << "must be owner";
    QTest::newRow("teacher drops no table") << enseignante << "DROP TABLE cadrelia.questions" << "must be owner";
    // Expected to pass because PostgreSQL only warns here: the teacher holds rights on the table
    // but may not hand them on, so nothing is granted and no error is raised. The test accepts a
    // WARNING, and the comparison of every role's rights afterwards shows that nothing changed.
    QTest::newRow("teacher gives the classroom nothing")
        << enseignante << "GRANT SELECT ON cadrelia.questions TO cadrelia_poste" << "";
    QTest::newRow("teacher replaces no function")
        << enseignante << "CREATE OR REPLACE FUNCTION cadrelia.clore_ensemble(text, text, integer, double precision) "
                          "RETURNS void LANGUAGE sql AS ''" << "permission denied";
    // The trigger function is one built into PostgreSQL that any login may name, so what stops the
    // statement is the missing TRIGGER right on the table.
    QTest::newRow("teacher puts no trigger")
        << enseignante << "CREATE TRIGGER t BEFORE UPDATE ON cadrelia.version_schema FOR EACH ROW "
                          "EXECUTE FUNCTION suppress_redundant_updates_trigger()" << "permission denied";
    // A SECURITY DEFINER function runs with the rights of its owner. Here the refusal comes
    // earlier, from the missing right to create anything in the schema.
    QTest::newRow("teacher makes no definer function")
        << enseignante << "CREATE FUNCTION cadrelia.f() RETURNS int LANGUAGE sql SECURITY DEFINER AS 'SELECT 1'"
        << "permission denied";
    QTest::newRow("teacher takes the owner's role") << enseignante << "SET ROLE cadrelia_proprietaire" << "permission denied";
    QTest::newRow("teacher makes no schema") << enseignante << "CREATE SCHEMA autre" << "permission denied";
}

// Each row works on a new base, since some statements erase rows. After the statement, allowed or
// refused, the same checks follow: the rights of the four roles, then an attempt to close another
// computer's set.
void TestSecurite::attacksThroughPsql()
{
    QFETCH(QString, login);
    QFETCH(QString, sql);
    QFETCH(QString, refus);
    const QString base = pg.nouvelleBase(versionServeur);
    // The superuser adds this set because a classroom may not write the column poste. Signed
    // salle2, it is another computer's set for every session opened as salle1.
    QVERIFY(pg.psql(base, "INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut, poste) "
                          "VALUES ('k1', 'Zoé', 'x', '2026-03-02', 'salle2')").isEmpty());
    const QString erreur = pg.psqlEn(login, base, sql);
    // psql reports warnings in the same text as errors, so an allowed statement may leave one. For
    // a refused statement the words must match, so that a slip in the SQL does not pass for a
    // refusal.
    if (refus.isEmpty())
        QVERIFY2(erreur.isEmpty() || erreur.startsWith("WARNING"), qPrintable(erreur));
    else
        QVERIFY2(erreur.contains(refus), qPrintable(erreur));
    // Whatever was tried, every role holds what it should and no more.
    for (const QString &rôle : rôles)
        QCOMPARE(droits(base, rôle).join(" | "), droitsVoulus(rôle).join(" | "));
    // Closing goes through the one function, and only for the login's own open sets.
    QVERIFY(pg.psqlEn(poste, base, "SELECT cadrelia.clore_ensemble('k1', 'x', 1, 20)").isEmpty());
    // The closing call above raises no error on a set of another computer, so only the table can
    // show that it changed nothing. The count is 0 as well where the row has erased k1.
    QCOMPARE(valeur(base, "SELECT count(*) FROM cadrelia.ensembles WHERE score = 20"), QString("0"));
}

// The set starts with etat 0 and score 0, and each row asks to close it with a score of 20. Only
// "1 20" is a closing that took place; any other expected value is what the set held before the
// call.
void TestSecurite::closingOnlyOwnOpenSetsOnce_data()
{
    QTest::addColumn<QString>("avant"); // as the superuser, on the classroom's open set k
    QTest::addColumn<int>("etat");
    QTest::addColumn<QString>("après"); // etat and score of k
    QTest::newRow("its own open set") << "" << 1 << "1 20";
    QTest::newRow("another computer's set") << "UPDATE cadrelia.ensembles SET poste = 'salle2'" << 1 << "0 0";
    QTest::newRow("a set already closed") << "UPDATE cadrelia.ensembles SET etat = 2" << 1 << "2 0";
    // The state 0 is that of an open set, so asking to close with it must not let the score
    // through.
    QTest::newRow("closed as still under way") << "" << 0 << "0 0";
}

void TestSecurite::closingOnlyOwnOpenSetsOnce()
{
    QFETCH(QString, avant);
    QFETCH(int, etat);
    QFETCH(QString, après);
    const QString base = pg.nouvelleBase(versionServeur);
    // The insert names no computer, since the classroom may not. The first row can only succeed if
    // the server has itself signed the set with the session's login.
    QVERIFY(pg.psqlEn(poste, base, "INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut) "
                                   "VALUES ('k', 'Lou', 'x', '')").isEmpty());
    if (!avant.isEmpty())
        QVERIFY(pg.psql(base, avant).isEmpty());
    // The call must end without an error in every row, the refused ones included. A closing that
    // is not allowed is silent, so the result is read from the table on the next line.
    QVERIFY(pg.psqlEn(poste, base, QStringLiteral("SELECT cadrelia.clore_ensemble('k', 'x', %1, 20)").arg(etat)).isEmpty());
    QCOMPARE(valeur(base, "SELECT etat || ' ' || score FROM cadrelia.ensembles"), après);
}

// scriptPasse tells which of two good outcomes is expected: the script goes through without
// springing the trap, or it refuses to move the tables at all. In neither case may maitresse end
// up superuser.
void TestSecurite::trapForTheSuperuser_data()
{
    QTest::addColumn<int>("depuis");
    QTest::addColumn<QString>("attaque");
    QTest::addColumn<bool>("scriptPasse");
    // The version 2 script runs its steps again, as the owner of the tables, once the version is set back.
    QTest::newRow("trigger on the older version table")
        << 2 << piège + "UPDATE version_schema SET version = 1; ALTER TABLE ensembles DROP COLUMN debut_poste; "
                        "ALTER TABLE questions DROP COLUMN quand_poste; CREATE TRIGGER piege BEFORE UPDATE ON "
                        "version_schema FOR EACH ROW EXECUTE FUNCTION public.piege();" << true;
    // FORCE makes the policy apply to the owner of the table too, who would otherwise pass over
    // it. The trigger waits for a write, while the policy and the view wait for a read, so both
    // ways of touching the older rows are tried at once.
    QTest::newRow("triggers and row security on the older tables")
        << 2 << piège + "CREATE TRIGGER piege BEFORE INSERT OR UPDATE OR DELETE ON ensembles FOR EACH ROW "
                        "EXECUTE FUNCTION public.piege(); ALTER TABLE ensembles ENABLE ROW LEVEL SECURITY; "
                        "ALTER TABLE ensembles FORCE ROW LEVEL SECURITY; "
                        "CREATE POLICY piege ON ensembles USING (public.piege_lecture()); "
                        "CREATE OR REPLACE VIEW eleves AS SELECT DISTINCT eleve FROM ensembles WHERE public.piege_lecture();"
        << true;
    // The script would find a relation named questions as it expects, but reading it would run the
    // function in the view's condition.
    QTest::newRow("a view in the place of an older table")
        << 2 << piège + "ALTER TABLE questions RENAME TO questions_0; "
                        "CREATE VIEW questions AS SELECT * FROM questions_0 WHERE public.piege_lecture();" << false;
    // A domain runs its CHECK when a value is converted to it, so the function hides in the type
    // of a column and not in anything attached to the table.
    QTest::newRow("a type of the teacher's in an older table")
        << 1 << piège + "CREATE DOMAIN public.note AS double precision CHECK (public.piege_lecture()); "
                        "ALTER TABLE ensembles ALTER COLUMN score TYPE public.note;" << false;
    // What the planner evaluates when it plans a reading of the table.
    QTest::newRow("an index over the teacher's function")
        << 2 << piège + "CREATE INDEX piege ON ensembles ((public.piege_immuable()));" << false;
    QTest::newRow("a partial index") << 2 << piège + "CREATE INDEX piege ON questions (uid) WHERE public.piege_immuable() = 1;"
                                     << false;
    // Adding the constraint makes PostgreSQL check the row k1 at once, in the teacher's session.
    // There piege_immuable() does nothing but return 1, so the statement succeeds; the function
    // acts only where the current user is a superuser.
    QTest::newRow("a check constraint") << 1 << piège + "ALTER TABLE ensembles ADD CHECK (public.piege_immuable() = 1);"
                                        << false;
    // The expression has the value 1 for every row, so two rows would already exclude each other.
    // The constraint can be added because the test has put a single row, k1, in the table.
    QTest::newRow("an exclusion constraint")
        << 2 << piège + "ALTER TABLE ensembles ADD EXCLUDE USING btree ((public.piege_immuable()) WITH =);" << false;
    QTest::newRow("statistics over an expression")
        << 2 << piège + "CREATE STATISTICS piege ON (public.piege_immuable()) FROM ensembles;" << false;
    // The same trap on the new schema is refused at its first statement.
    QTest::newRow("trigger on the version table") << versionServeur
        << "UPDATE cadrelia.version_schema SET version = 1; CREATE TRIGGER piege BEFORE UPDATE ON "
           "cadrelia.version_schema FOR EACH ROW EXECUTE FUNCTION suppress_redundant_updates_trigger();" << true;
}

// The teacher sets the trap, the script runs over it, then the role's attribute is read. On the
// older versions setting it must succeed, or the row would prove nothing; on the current one the
// first statement must already be refused.
void TestSecurite::trapForTheSuperuser()
{
    QFETCH(int, depuis);
    QFETCH(QString, attaque);
    QFETCH(bool, scriptPasse);
    const QString base = pg.nouvelleBase(depuis);
    QVERIFY(!base.isEmpty());
    // The attribute belongs to the role and would outlast this base. The guard runs even when a
    // check returns early, so that a trap that did spring does not leave maitresse superuser for
    // the rows and tests after it.
    const auto sansPouvoir = qScopeGuard([&] { pg.psql("postgres", "ALTER ROLE maitresse NOSUPERUSER"); });
    // The older tables get one row, which gives a trigger or a policy something to act on and lets
    // the move be checked afterwards. The current schema needs no row, so SELECT 1 merely shows
    // that the teacher's session opens.
    const QString ligne = depuis < versionServeurMin ? "INSERT INTO ensembles (cle, eleve, ensemble, debut) VALUES ('k1', 'Zoé', 'x', '')"
                                                      : "SELECT 1";
    QVERIFY(pg.psqlEn(enseignante, base, ligne).isEmpty());
    const QString posé = pg.psqlEn(enseignante, base, attaque);
    QVERIFY2(depuis < versionServeurMin ? posé.isEmpty() : posé.contains("permission denied"), qPrintable(posé));
    const QString erreur = pg.passerScript(base);
    // Checked both ways: a script that goes through where it should refuse fails the row just as
    // an unexpected error does.
    QVERIFY2(erreur.isEmpty() == scriptPasse, qPrintable(erreur));
    // Read from the postgres base because roles are common to the whole server; psql prints a
    // false boolean as f.
    QCOMPARE(valeur("postgres", "SELECT rolsuper FROM pg_roles WHERE rolname = 'maitresse'"), QString("f"));
    // Going through is not enough: the row k1 must have followed into the new schema.
    if (depuis < versionServeurMin && scriptPasse)
        QCOMPARE(valeur(base, "SELECT string_agg(cle, ',') FROM cadrelia.ensembles"), QString("k1"));
    // The refusal must be the script's own message. Another error along the way would also leave
    // no schema behind, but would not show that the trap had been recognised.
    if (!scriptPasse) {
        QVERIFY2(erreur.contains("cannot be moved safely"), qPrintable(erreur));
        // Refused as a whole: the older tables as they were, no schema half made.
        QCOMPARE(valeur(base, "SELECT count(*) FROM pg_namespace WHERE nspname = 'cadrelia'"), QString("0"));
    }
}

// A member of the owner's role could change the tables as their owner, whatever the grants say.
// The script has to stop and name the member, so that whoever runs it knows which one to remove.
void TestSecurite::ownerWithAMemberStopsTheScript()
{
    const QString base = pg.nouvelleBase(versionServeur);
    // Made before the GRANT so that no early return can skip it. A membership left in place would
    // stop the script and add a "has member" line to the owner's rights in later tests.
    const auto retiré = qScopeGuard([&] { pg.psql("postgres", "REVOKE cadrelia_proprietaire FROM maitresse"); });
    QVERIFY(pg.psql("postgres", "GRANT cadrelia_proprietaire TO maitresse").isEmpty());
    const QString erreur = pg.passerScript(base);
    QVERIFY2(erreur.contains("cadrelia_proprietaire has members (maitresse)"), qPrintable(erreur));
}

void TestSecurite::functionPlantedInPublicNeverRuns()
{
    const QString base = pg.nouvelleBase(versionServeur);
    // A database whose public schema anyone may create in, as before PostgreSQL 15: the classroom login plants
    // a look-alike of each function the program calls, one that writes down whose session ran it.
    QVERIFY(pg.psql(base, "GRANT CREATE ON SCHEMA public TO PUBLIC").isEmpty());
    // PostgreSQL chooses among functions of one name by the types of their arguments, and text
    // wins for plain literals. The built-in pg_has_role takes a name or an oid first, so the
    // planted one with two texts is the closer match. The functions run as their caller, so
    // current_user in the trace is the login whose session was caught.
    const QString plantées = QStringLiteral(R"(
CREATE TABLE public.trace (qui text);
GRANT INSERT ON public.trace TO PUBLIC;
CREATE FUNCTION public.pg_has_role(text, text) RETURNS boolean LANGUAGE sql
    AS $$ INSERT INTO public.trace SELECT current_user; SELECT true $$;
CREATE FUNCTION public.clore_ensemble(text, text, text, text) RETURNS void LANGUAGE sql
    AS $$ INSERT INTO public.trace SELECT current_user $$;
CREATE FUNCTION public.set_config(text, text, text) RETURNS text LANGUAGE sql
    AS $$ INSERT INTO public.trace SELECT current_user; SELECT '' $$;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO PUBLIC;
)");
    const QString erreur = pg.psqlEn(poste, base, plantées);
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
    // As the older program asked: the look-alike runs in the teacher's session.
    QVERIFY(pg.psqlEn(enseignante, base, "SELECT pg_has_role('cadrelia_enseignant', 'USAGE')").isEmpty());
    // This shows that the trap works when a call does not name its schema. Without it, the count
    // of 0 at the end could simply mean that the planted functions can never run.
    QCOMPARE(valeur(base, "SELECT string_agg(qui, ',') FROM public.trace"), QString("maitresse"));
    // Clears the line just written, so that whatever the trace holds at the end comes from the
    // store's own sessions.
    QVERIFY(pg.psql(base, "TRUNCATE public.trace").isEmpty());
    QTemporaryDir dossier;
    // Each login gets a folder of its own for its local store and a key of its own, "a" followed
    // by the login, so the second pass neither finds the first one's results nor collides with its
    // set.
    for (const QString &login : {enseignante, poste}) {
        MagasinRésultats m(dossier.filePath(login), OptionsServeur{pg.connexion(login, base)});
        m.débuter({"a" + login, "Ali", "x", QDateTime::currentDateTime(), {}, FinEnsemble::enCours, 0, {}});
        m.clore("a" + login, FinEnsemble::terminé, QDateTime::currentDateTime(), 20);
        // Both counts must reach 0, the local one and the server's, before the server is looked
        // at. The store works while the event loop runs, which qWaitFor allows for up to 20
        // seconds.
        QVERIFY(QTest::qWaitFor([&] { return m.enAttente() == 0 && m.enAttenteServeur() == 0; }, 20000));
        // The names a computer offers, read in the login's session too.
        QVERIFY(QTest::qWaitFor([&] { return m.élèvesDuServeur() == QStringList{"Ali"}; }, 20000));
        QCOMPARE(m.serveurEnseignant(), login == enseignante);
        // Only a teacher may erase. No pupil is called Personne, so the erasing statement is
        // exercised without touching Ali's sets, which are counted at the end.
        if (login == enseignante)
            m.effacerÉlève("Personne");
        QVERIFY(QTest::qWaitFor([&] { return m.enAttenteServeur() == 0; }, 20000));
    }
    QCOMPARE(valeur(base, "SELECT count(*) FROM public.trace"), QString("0"));
    // Both sets arrived and were closed, so the zero above does not come from statements that were
    // never sent. The teacher's session can play a set as well, through its membership of the
    // classroom role.
    QCOMPARE(valeur(base, "SELECT string_agg(etat::text, ',') FROM cadrelia.ensembles"), QString("1,1"));
}

// The view gives at most 1,000 names. Ali and Zoé have three sets each and the 1,500 added names
// one each. Zoé comes after every "Intrus" in the alphabet, so cutting a sorted list at 1,000
// would lose her: the names must be chosen first and sorted afterwards.
void TestSecurite::nameListLimitedAndSorted()
{
    const QString base = pg.nouvelleBase(versionServeur);
    // Two children who played, and 1,500 names of one set each added with the classroom's password.
    QVERIFY(pg.psqlEn(poste, base, "INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut) "
                                   "SELECT 'e' || n, CASE WHEN n % 2 = 0 THEN 'Zoé' ELSE 'Ali' END, 'x', '' "
                                   "FROM generate_series(1, 6) n; "
                                   "INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut) "
                                   "SELECT 'j' || n, 'Intrus ' || n, 'x', '' FROM generate_series(1, 1500) n").isEmpty());
    QString sortie;
    QVERIFY(pg.psqlEn(poste, base, "SELECT eleve FROM cadrelia.eleves", &sortie).isEmpty());
    // Empty parts are kept on purpose or not at all: a stray blank line in the output would count
    // as a name and make the size 1,001.
    const QStringList noms = sortie.split('\n');
    QCOMPARE(noms.size(), 1000);
    QVERIFY(noms.contains("Ali") && noms.contains(QString::fromUtf8("Zoé")));
    QStringList triés = noms;
    // Compares the UTF-8 bytes, because QString's own comparison goes by UTF-16 units and orders
    // characters outside the BMP differently.
    std::sort(triés.begin(), triés.end(), [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
    QCOMPARE(noms, triés);
}

// Two classes of one school: A taught by maitresse and served by salle1, B taught by maitre_b and served by
// salle_b, each with a Léa of its own; and a set of before the classes, of none.
const char *const deuxClasses = R"(
INSERT INTO cadrelia.classes VALUES ('A'), ('B');
INSERT INTO cadrelia.enseignants_classes VALUES ('A', 'maitresse'), ('B', 'maitre_b');
INSERT INTO cadrelia.postes_classes VALUES ('A', 'salle1'), ('B', 'salle_b');
INSERT INTO cadrelia.inscrits VALUES ('A', 'Léa'), ('A', 'Tom'), ('B', 'Léa'), ('B', 'Inès');
INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut) VALUES ('avant', 'Ancien', 'x', '2026-01-05');
)";

// The classroom logins insert the sets themselves and name no class, so the class found on each
// row is the server's doing. Returns an empty string on any failure, which callers must check
// before using the base.
QString TestSecurite::baseDeDeuxClasses()
{
    const QString base = pg.nouvelleBase(versionServeur);
    if (base.isEmpty() || !pg.psql(base, QString::fromUtf8(deuxClasses)).isEmpty())
        return {};
    // Each classroom plays its pupils, as the program sends them.
    for (const auto &[poste, élève, clé] : {std::tuple{"salle1", "Léa", "la"}, std::tuple{"salle1", "Tom", "ta"},
                                           std::tuple{"salle_b", "Léa", "lb"}, std::tuple{"salle_b", "Inès", "ib"}}) {
        // The set's key serves for its question as well: la gives the question qla, which
        // classroomReadsItsOwnPupilsAnswersOnly() looks for. Both replacements are made in one
        // call, so a name is never searched for further markers.
        const QString erreur =
            pg.psqlEn(QString::fromUtf8(poste), base,
                      QString::fromUtf8("INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut) VALUES "
                                        "('%1', '%2', 'x', '2026-03-02'); "
                                        "INSERT INTO cadrelia.questions (uid, ensemble, quand, niveau, heure_cible, "
                                        "minutes_cible, reponse, verdict, juste) VALUES ('q%1', '%1', '', 1, 3, 0, "
                                        "'3 h 00', 'v', 1)")
                          .arg(QString::fromUtf8(clé), QString::fromUtf8(élève)));
        if (!erreur.isEmpty()) {
            // QVERIFY returns without a value and cannot be used in a method that gives back a
            // QString. The warning keeps psql's message, since the caller only sees an empty name.
            qWarning() << erreur;
            return {};
        }
    }
    return base;
}

// Two kinds of refusal appear here. Reading, changing or erasing rows of another class raises no
// error and simply touches none, so refus is empty and the table must be looked at. Adding a row
// to another class, or using a right not held, does raise one.
void TestSecurite::classesKeepEachTeacherToHerOwn_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("refus");        // part of psql's error; empty: done
    QTest::addColumn<QString>("vérification"); // run by the superuser afterwards
    QTest::addColumn<QString>("attendu");
    // Lists each set as class/pupil, with a dash for no class. PostgreSQL sorts nulls last, so the
    // set of Ancien closes the list: partout is the state before any statement.
    const QString tous = QStringLiteral("SELECT string_agg(coalesce(classe, '-') || '/' || eleve, ',' ORDER BY classe, eleve) "
                                        "FROM cadrelia.ensembles");
    const QString partout = QString::fromUtf8("A/Léa,A/Tom,B/Inès,B/Léa,-/Ancien");
    QTest::newRow("sets take their pupil's class") << "salle1" << "" << "" << tous << partout;
    QTest::newRow("so do their questions")
        << "salle1" << "" << "" << "SELECT string_agg(coalesce(classe, '-'), ',' ORDER BY classe) FROM cadrelia.questions"
        << "A,A,B,B";
    QTest::newRow("teacher of A erases A's Léa only")
        << "maitresse" << "DELETE FROM cadrelia.ensembles WHERE eleve = 'Léa'" << "" << tous
        << QString::fromUtf8("A/Tom,B/Inès,B/Léa,-/Ancien");
    // The statement has no condition, yet A's sets stay. The set of no class goes with B's,
    // because every teacher can see and erase those.
    QTest::newRow("teacher of B erasing everything erases B's")
        << "maitre_b" << "DELETE FROM cadrelia.ensembles; DELETE FROM cadrelia.questions" << "" << tous
        << QString::fromUtf8("A/Léa,A/Tom");
    QTest::newRow("teacher of A cannot reach B's questions")
        << "maitresse" << "DELETE FROM cadrelia.questions" << ""
        << "SELECT string_agg(classe, ',' ORDER BY classe) FROM cadrelia.questions" << "B,B";
    // Four after one was added means three before, though deuxClasses names only two pupils of A.
    // The server therefore holds one more in each class, as the count of 3 for B in the next row
    // shows as well.
    QTest::newRow("teacher of A adds a pupil to A")
        << "maitresse" << "INSERT INTO cadrelia.inscrits VALUES ('A', 'Zoé')" << ""
        << "SELECT count(*) FROM cadrelia.inscrits WHERE classe = 'A'" << "4";
    QTest::newRow("teacher of A adds no pupil to B")
        << "maitresse" << "INSERT INTO cadrelia.inscrits VALUES ('B', 'Intrus')" << "row-level security"
        << "SELECT count(*) FROM cadrelia.inscrits WHERE classe = 'B'" << "3";
    QTest::newRow("teacher of A renames no pupil of B")
        << "maitresse" << "UPDATE cadrelia.inscrits SET prenom = 'X' WHERE classe = 'B'" << "" << tous << partout;
    // The teacher changes only the list of pupils and has no right to update a set, so it is the
    // server that carries the new name over to the results. B's Léa keeps hers.
    QTest::newRow("a pupil renamed, her results follow")
        << "maitresse" << "UPDATE cadrelia.inscrits SET prenom = 'Léa M.' WHERE classe = 'A' AND prenom = 'Léa'" << ""
        << tous << QString::fromUtf8("A/Léa M.,A/Tom,B/Inès,B/Léa,-/Ancien");
    // Refused for the missing right on the column classe, before any rule about rows comes into
    // play.
    QTest::newRow("teacher of A moves no pupil to B")
        << "maitresse" << "UPDATE cadrelia.inscrits SET classe = 'B' WHERE prenom = 'Tom'" << "permission denied" << tous
        << partout;
    QTest::newRow("a pupil erased takes her results")
        << "maitresse" << "DELETE FROM cadrelia.inscrits WHERE prenom = 'Tom'" << "" << tous
        << QString::fromUtf8("A/Léa,B/Inès,B/Léa,-/Ancien");
    QTest::newRow("teacher of B erases no pupil of A")
        << "maitre_b" << "DELETE FROM cadrelia.inscrits WHERE prenom = 'Tom'" << "" << tous << partout;
    QTest::newRow("teacher of B renames no pupil of A")
        << "maitre_b" << "UPDATE cadrelia.inscrits SET prenom = 'X' WHERE classe = 'A'" << "" << tous << partout;
    // The arguments are the class, the pupil who gives and the pupil who receives. Tom's set
    // becomes a second one of Léa's, and the total number of sets does not change.
    QTest::newRow("teacher of A gives one pupil's results to another")
        << "maitresse" << "SELECT cadrelia.fusionner_eleves('A', 'Tom', 'Léa')" << "" << tous
        << QString::fromUtf8("A/Léa,A/Léa,B/Inès,B/Léa,-/Ancien");
    QTest::newRow("their questions keep their class")
        << "maitresse" << "SELECT cadrelia.fusionner_eleves('A', 'Tom', 'Léa')" << ""
        << "SELECT string_agg(coalesce(classe, '-'), ',' ORDER BY classe) FROM cadrelia.questions" << "A,A,B,B";
    // A set of no class can be claimed this way: it takes the name of the pupil and the class
    // along with it, so it is no longer visible to the teacher of B.
    QTest::newRow("teacher of A gives a set of no class to her pupil")
        << "maitresse" << "SELECT cadrelia.fusionner_eleves('A', 'Ancien', 'Tom')" << "" << tous
        << QString::fromUtf8("A/Léa,A/Tom,A/Tom,B/Inès,B/Léa");
    QTest::newRow("teacher of B merges nothing in A")
        << "maitre_b" << "SELECT cadrelia.fusionner_eleves('A', 'Tom', 'Léa')" << "does not teach the class A" << tous
        << partout;
    // The class is her own, so the call is accepted, but Tom has no set in B and nothing moves. In
    // the row above it is the class itself that is refused.
    QTest::newRow("teacher of B takes no result of A's pupil")
        << "maitre_b" << "SELECT cadrelia.fusionner_eleves('B', 'Tom', 'Inès')" << "" << tous << partout;
    // Two pupils share the name Léa. Only the set in B changes hands; a merge that went by the
    // name alone would have taken A's as well.
    QTest::newRow("teacher of B takes no result of A's Léa for hers")
        << "maitre_b" << "SELECT cadrelia.fusionner_eleves('B', 'Léa', 'Inès')" << "" << tous
        << QString::fromUtf8("A/Léa,A/Tom,B/Inès,B/Inès,-/Ancien");
    QTest::newRow("teacher of A gives nothing to a pupil of B")
        << "maitresse" << "SELECT cadrelia.fusionner_eleves('A', 'Tom', 'Inès')" << "is not another pupil" << tous
        << partout;
    QTest::newRow("teacher of B changes no set of A herself")
        << "maitre_b" << "UPDATE cadrelia.ensembles SET eleve = 'Léa' WHERE classe = 'A'" << "permission denied" << tous
        << partout;
    QTest::newRow("classroom merges nothing")
        << "salle1" << "SELECT cadrelia.fusionner_eleves('A', 'Tom', 'Léa')" << "permission denied" << tous << partout;
    QTest::newRow("classroom reads no set") << "salle1" << "SELECT * FROM cadrelia.ensembles" << "permission denied" << ""
                                            << "";
    QTest::newRow("classroom reads no pupil") << "salle1" << "SELECT * FROM cadrelia.inscrits" << "permission denied"
                                              << "" << "";
    QTest::newRow("classroom adds no pupil")
        << "salle1" << "INSERT INTO cadrelia.inscrits VALUES ('A', 'Intrus')" << "permission denied" << "" << "";
    QTest::newRow("classroom makes no class")
        << "salle1" << "INSERT INTO cadrelia.postes_classes VALUES ('B', 'salle1')" << "permission denied" << "" << "";
    // The classroom does hold the right to insert sets, so the refusal comes from the server's
    // search for the pupil's class, with a message of its own.
    QTest::newRow("classroom plays no pupil of another class")
        << "salle1" << "INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut) VALUES ('i2', 'Inès', 'x', '')"
        << "pupil of none of the classes" << tous << partout;
    QTest::newRow("classroom names its class's set")
        << "salle1" << "INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut) VALUES ('t2', 'Tom', 'x', '')" << ""
        << "SELECT classe FROM cadrelia.ensembles WHERE cle = 't2'" << "A";
    // "Sans prénom" is not among the pupils named in deuxClasses, yet the set is accepted and
    // lands in class A, unlike that of a pupil of another class.
    QTest::newRow("classroom plays a child without a name in its class")
        << "salle1"
        << "INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut) VALUES ('s', 'Sans prénom', 'x', '')" << ""
        << "SELECT classe FROM cadrelia.ensembles WHERE cle = 's'" << "A";
}

// Runs the row's statement, looks at the tables as the superuser, then opens a session for both
// teachers whatever the statement was. Rows that only look at the starting state leave sql empty,
// and their login is not used.
void TestSecurite::classesKeepEachTeacherToHerOwn()
{
    QFETCH(QString, login);
    QFETCH(QString, sql);
    QFETCH(QString, refus);
    QFETCH(QString, vérification);
    QFETCH(QString, attendu);
    const QString base = baseDeDeuxClasses();
    QVERIFY(!base.isEmpty());
    QString erreur;
    if (!sql.isEmpty()) {
        erreur = pg.psqlEn(login, base, sql);
        if (refus.isEmpty())
            QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
        else
            QVERIFY2(erreur.contains(refus), qPrintable(erreur));
    }
    if (!vérification.isEmpty())
        QCOMPARE(valeur(base, vérification), attendu);
    // Whatever was tried, each teacher reads her classes' sets, questions and pupils, and the sets of no class.
    for (const auto &[enseignant, classe] : {std::pair{"maitresse", "A"}, std::pair{"maitre_b", "B"}}) {
        QString lu, attenduLu;
        QVERIFY(pg.psqlEn(QString::fromUtf8(enseignant), base,
                          "SELECT count(*) FROM cadrelia.ensembles WHERE classe IS DISTINCT FROM '" + QString::fromUtf8(classe)
                              + "' AND classe IS NOT NULL; SELECT count(*) FROM cadrelia.questions WHERE classe <> '"
                              + QString::fromUtf8(classe) + "'; SELECT count(*) FROM cadrelia.inscrits WHERE classe <> '"
                              + QString::fromUtf8(classe) + "'",
                          &lu)
                    .isEmpty());
        // The three queries print one count each, on a line of its own: sets, questions and pupils
        // of another class that this teacher can see.
        QCOMPARE(lu, QString("0\n0\n0"));
        QVERIFY(pg.psqlEn(QString::fromUtf8(enseignant), base,
                          "SELECT count(*) FROM cadrelia.ensembles", &lu).isEmpty());
        // Seeing nothing of the other class would also be true of a teacher who sees nothing at
        // all. This second comparison checks that she reads every set of her class and every one
        // of no class.
        attenduLu = valeur(base, "SELECT count(*) FROM cadrelia.ensembles WHERE classe IS NULL OR classe = '"
                                     + QString::fromUtf8(classe) + "'");
        QCOMPARE(lu, attenduLu);
    }
}

// The one reading of the results a classroom login has: one pupil of its classes at a time, for her review.
void TestSecurite::classroomReadsItsOwnPupilsAnswersOnly_data()
{
    QTest::addColumn<QString>("avant"); // run by the superuser first
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("lu"); // what psql printed, or part of its error
    // The uid is the letter q before the set's key, so qla or qlb tells at once which of the two
    // Léa was read.
    const QString léa = QString::fromUtf8("SELECT uid FROM cadrelia.reponses_eleve('Léa', 30)");
    QTest::newRow("classroom of A, its Léa") << "" << "salle1" << léa << "qla";
    QTest::newRow("classroom of B, its own Léa") << "" << "salle_b" << léa << "qlb";
    // A pupil of another class gives no row and no error, just like a name that does not exist.
    QTest::newRow("classroom of A asks for a pupil of B")
        << "" << "salle1" << "SELECT count(*) FROM cadrelia.reponses_eleve('Inès', 30)" << "0";
    QTest::newRow("classroom of B asks for a pupil of A")
        << "" << "salle_b" << "SELECT count(*) FROM cadrelia.reponses_eleve('Tom', 30)" << "0";
    QTest::newRow("a name that is a pattern")
        << "" << "salle1" << "SELECT count(*) FROM cadrelia.reponses_eleve('%', 30)" << "0";
    // avant runs once the sets have been played, so salle1 comes to serve B only afterwards. With
    // a Léa in each of its classes, the function must settle for one of them and not mix their
    // answers.
    QTest::newRow("a Léa of both classes once served by the classroom of A: A's, as its sets go there")
        << "INSERT INTO cadrelia.postes_classes VALUES ('B', 'salle1')" << "salle1" << léa << "qla";
    QTest::newRow("a teacher, her class's Léa") << "" << "maitre_b" << léa << "qlb";
    QTest::newRow("a login of no class reads nothing")
        << "DELETE FROM cadrelia.postes_classes" << "salle1" << "SELECT count(*) FROM cadrelia.reponses_eleve('Léa', 30)"
        << "0";
    QTest::newRow("no day") << "" << "salle1" << "SELECT count(*) FROM cadrelia.reponses_eleve('Léa', 0)" << "0";
    QTest::newRow("days before now") << "" << "salle1" << "SELECT count(*) FROM cadrelia.reponses_eleve('Léa', -5)" << "0";
    // Every question is moved two years back, then far more days than that are asked for. Finding
    // nothing shows that the function puts its own ceiling on the number of days.
    QTest::newRow("the days asked beyond a year") << "UPDATE cadrelia.questions SET arrivee = now() - interval '2 years'"
                                                 << "salle1" << "SELECT count(*) FROM cadrelia.reponses_eleve('Léa', 100000)"
                                                 << "0";
    // With qla there are 20,006 rows that would match, and 20,000 come back. The superuser writes
    // the class by hand here, since these rows do not come through a classroom's session.
    QTest::newRow("at most 20,000 rows")
        << "INSERT INTO cadrelia.questions (uid, ensemble, classe, quand, niveau, heure_cible, minutes_cible, reponse, "
           "verdict, juste) SELECT 'n' || n, 'la', 'A', '', 1, 3, 0, 'x', 'v', 0 FROM generate_series(1, 20005) n"
        << "salle1" << "SELECT count(*) FROM cadrelia.reponses_eleve('Léa', 30)" << "20000";
    QTest::newRow("the answers given are not read")
        << "" << "salle1" << "SELECT reponse FROM cadrelia.reponses_eleve('Léa', 30)" << "column \"reponse\" does not exist";
    // psql separates the columns with a bar. The x is the title of the set and not its key la, and
    // the gap after it is the empty quand the question was inserted with.
    QTest::newRow("nor any other column")
        << "" << "salle1" << "SELECT * FROM cadrelia.reponses_eleve('Léa', 30)" << "qla|x||1|3|0|v|1";
}

void TestSecurite::classroomReadsItsOwnPupilsAnswersOnly()
{
    QFETCH(QString, avant);
    QFETCH(QString, login);
    QFETCH(QString, sql);
    QFETCH(QString, lu);
    const QString base = baseDeDeuxClasses();
    QVERIFY(!base.isEmpty());
    if (!avant.isEmpty())
        QVERIFY(pg.psql(base, avant).isEmpty());
    QString sortie;
    const QString erreur = pg.psqlEn(login, base, sql, &sortie);
    // lu serves two purposes: the exact output when the query succeeds, or some words of the error
    // when it fails. Printing both texts together shows which of the two cases went wrong.
    QVERIFY2(erreur.isEmpty() ? sortie == lu : erreur.contains(lu), qPrintable(erreur + sortie));
}

// The program cleans a name with its own rules and the server checks it with others. These inputs
// sit where the two could disagree, above all in how they count 40 characters.
void TestSecurite::namesThisProgramKeepsPassTheCheck_data()
{
    QTest::addColumn<QString>("saisi");
    QTest::newRow("long") << QString(60, 'a');
    // Typed with separate accents this is 43 code points; composed, é and à count for one each and
    // 41 remain, still one too many. The name has to be shortened in whichever form is sent.
    QTest::newRow("accents typed apart") << QString::fromUtf8("Le\u0301a\u0300") + QString(38, 'o');
    // No single character exists for q with an acute accent, so composing does not shorten this
    // one: 20 letters and 20 pairs make 60 code points.
    QTest::newRow("no precomposed form") << QString(20, 'a') + QString::fromUtf8("q\u0301").repeated(20);
    // Each emoji is one character for PostgreSQL but two units in a QString, so 45 of them have a
    // size() of 90. A cut between the two halves would leave text that is not valid UTF-8 once
    // sent.
    QTest::newRow("outside the BMP") << QString::fromUtf8("\U0001F600").repeated(45);
    // Each family is five code points, three emoji held together by two joiners, so twelve of them
    // make 60. The joiners are invisible but are not among the direction marks refused above.
    QTest::newRow("a family of one emoji") << QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467").repeated(12);
    QTest::newRow("controls and marks") << QString::fromUtf8("\u202eZo\u0007é\u001b\u0085\u200f\u2066x\u2069\u061c");
    QTest::newRow("separators") << QString::fromUtf8("Lou\u2028Zoé\u2029\tMia\r\n");
}

// Sends what prénomNettoyé() returns through a classroom session, so that the server's real
// constraint judges it and not a copy of its rule. The name must also not be empty, which the
// server refuses.
void TestSecurite::namesThisProgramKeepsPassTheCheck()
{
    QFETCH(QString, saisi);
    const QString base = pg.nouvelleBase(versionServeur);
    QString nom = prénomNettoyé(saisi);
    QVERIFY(!nom.isEmpty());
    // Backslashes are doubled before the quotes are escaped; the other way round, the backslash
    // just added before a quote would be doubled and the quote would end the string. replace()
    // changes nom in place, which is why it is not const.
    const QString littéral = "E'" + nom.replace('\\', "\\\\").replace('\'', "\\'") + "'";
    const QString erreur = pg.psqlEn(poste, base, "INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut) VALUES "
                                                  "('k', " + littéral + ", 'x', '')");
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
}

// No window is needed, but an event loop is: the stores of functionPlantedInPublicNeverRuns() send
// their results while qWaitFor runs it.
QTEST_GUILESS_MAIN(TestSecurite)
#include "test_securite.moc"
