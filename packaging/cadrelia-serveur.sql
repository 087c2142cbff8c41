-- SPDX-License-Identifier: GPL-3.0-or-later
-- Cadrelia's results on a school's PostgreSQL server: the roles, the schema cadrelia, its tables and their rights.
--
-- Run by the IT person, as a superuser (postgres), in the database made for Cadrelia:
--     createdb cadrelia
--     psql -d cadrelia -f /usr/share/cadrelia/cadrelia-serveur.sql
-- then one login per classroom computer (or room) and per teacher:
--     CREATE ROLE salle1 LOGIN PASSWORD '...' IN ROLE cadrelia_poste;
--     CREATE ROLE mme_martin LOGIN PASSWORD '...' IN ROLE cadrelia_enseignant;
-- Running it again changes nothing; a newer copy brings an older schema up to date, and moves the tables an
-- older copy made in the schema public (owned by cadrelia_enseignant) into the schema cadrelia, every row kept.
--
-- cadrelia_proprietaire owns the schema and everything in it. It cannot log in and no login may be a member
-- of it: nothing a login made ever runs with its rights or with the rights of the session running this text.
-- cadrelia_poste (a classroom computer) adds sets and questions, closes the sets it started, and reads
-- nothing back but the list of the children's names and the schema's version.
-- cadrelia_enseignant (a teacher) reads the results and erases them; a teacher's computer is also played on.
--
-- The whole text is one transaction: an error leaves the database as it was.

\set ON_ERROR_STOP on

BEGIN;
-- Names are looked up in the catalog only; the schema's own objects are always named in full.
SET LOCAL search_path = pg_catalog, pg_temp;
SET LOCAL client_min_messages = warning;

-- The roles. The owner is made or set right each time; a login that is a member of it stops the script.
DO $roles$
DECLARE
    rôle text;
    membres text;
BEGIN
    FOREACH rôle IN ARRAY ARRAY['cadrelia_proprietaire', 'cadrelia_poste', 'cadrelia_enseignant'] LOOP
        IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = rôle) THEN
            EXECUTE pg_catalog.format('CREATE ROLE %I NOLOGIN', rôle);
        END IF;
    END LOOP;
    SELECT pg_catalog.string_agg(pg_catalog.quote_ident(m.rolname), ', ') INTO membres
        FROM pg_catalog.pg_auth_members a
        JOIN pg_catalog.pg_roles o ON o.oid = a.roleid
        JOIN pg_catalog.pg_roles m ON m.oid = a.member
        WHERE o.rolname = 'cadrelia_proprietaire';
    IF membres IS NOT NULL THEN
        RAISE EXCEPTION 'cadrelia_proprietaire has members (%): whoever is one can change the schema and run code '
            'as this script''s superuser. REVOKE cadrelia_proprietaire FROM each, then run the script again.', membres;
    END IF;
END
$roles$;
ALTER ROLE cadrelia_proprietaire NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS;
GRANT cadrelia_poste TO cadrelia_enseignant;

-- What every role may do in this database, logins included: no objects of their own, no temporary tables,
-- no large objects. Databases made before PostgreSQL 15 let anyone create in public.
DO $base$
BEGIN
    EXECUTE pg_catalog.format('REVOKE TEMPORARY, CREATE ON DATABASE %I FROM PUBLIC, cadrelia_poste, '
                              'cadrelia_enseignant', pg_catalog.current_database());
    IF EXISTS (SELECT FROM pg_catalog.pg_namespace WHERE nspname = 'public') THEN
        REVOKE CREATE ON SCHEMA public FROM PUBLIC, cadrelia_enseignant;
    END IF;
END
$base$;
REVOKE EXECUTE ON FUNCTION pg_catalog.lo_creat(integer), pg_catalog.lo_create(oid),
    pg_catalog.lo_from_bytea(oid, bytea), pg_catalog.lo_import(text), pg_catalog.lo_import(text, oid) FROM PUBLIC;

-- The schema, its owner's alone: one that someone else owns, or that holds something someone else owns,
-- stops the script.
DO $schema$
DECLARE
    étrangers text;
BEGIN
    IF NOT EXISTS (SELECT FROM pg_catalog.pg_namespace WHERE nspname = 'cadrelia') THEN
        CREATE SCHEMA cadrelia AUTHORIZATION cadrelia_proprietaire;
    END IF;
    SELECT pg_catalog.string_agg(nom, ', ') INTO étrangers FROM (
        SELECT 'schema cadrelia' AS nom FROM pg_catalog.pg_namespace
            WHERE nspname = 'cadrelia' AND nspowner <> 'cadrelia_proprietaire'::regrole
        UNION ALL SELECT c.oid::regclass::text FROM pg_catalog.pg_class c
            WHERE c.relnamespace = 'cadrelia'::regnamespace AND c.relowner <> 'cadrelia_proprietaire'::regrole
        UNION ALL SELECT p.oid::regprocedure::text FROM pg_catalog.pg_proc p
            WHERE p.pronamespace = 'cadrelia'::regnamespace AND p.proowner <> 'cadrelia_proprietaire'::regrole
        UNION ALL SELECT t.oid::regtype::text FROM pg_catalog.pg_type t
            WHERE t.typnamespace = 'cadrelia'::regnamespace AND t.typowner <> 'cadrelia_proprietaire'::regrole
        UNION ALL SELECT o.oprname::text FROM pg_catalog.pg_operator o
            WHERE o.oprnamespace = 'cadrelia'::regnamespace AND o.oprowner <> 'cadrelia_proprietaire'::regrole
    ) autres;
    IF étrangers IS NOT NULL THEN
        RAISE EXCEPTION 'Owned by another role than cadrelia_proprietaire: %. Its code could run as this '
            'script''s superuser: look at it, drop it or give it to cadrelia_proprietaire, then run the '
            'script again.', étrangers;
    END IF;
END
$schema$;

-- cadrelia: schema
-- From here on, as the owner: nothing here touches an object a login owns.
SET LOCAL ROLE cadrelia_proprietaire;
REVOKE ALL ON SCHEMA cadrelia FROM PUBLIC;
GRANT USAGE ON SCHEMA cadrelia TO cadrelia_poste, cadrelia_enseignant;
-- The functions made here are for the roles they are granted to, not for anyone.
ALTER DEFAULT PRIVILEGES FOR ROLE cadrelia_proprietaire REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;
CREATE TABLE IF NOT EXISTS cadrelia.version_schema (version integer NOT NULL);
LOCK TABLE cadrelia.version_schema IN EXCLUSIVE MODE;
INSERT INTO cadrelia.version_schema SELECT 0 WHERE NOT EXISTS (SELECT FROM cadrelia.version_schema);
GRANT SELECT ON cadrelia.version_schema TO cadrelia_poste;

-- Each step below brings the schema to its version, and does nothing on a schema that has it already.
-- A new table goes into a step of its own at the end, "-- Version N:" (the tests make older servers by
-- cutting the text there), as a DO block like the others: the names in full (cadrelia.…, pg_catalog.…),
-- its grants beside it on the same rules (the classroom's INSERT of the columns it opens with, the
-- teacher's SELECT and DELETE, anything else through a SECURITY DEFINER function with
-- SET search_path = pg_catalog, cadrelia and EXECUTE granted to the role that needs it), then
-- UPDATE cadrelia.version_schema SET version = N. The program's statements on it go into
-- results/schemaserveur.cpp, and its rights into the table of tests/serveur/test_securite.cpp.

-- Version 3: the sets and their questions in the schema cadrelia, with the same names as in each computer's
-- own file, the login that sent each row and the server's time of its arrival; debut and quand on the
-- server's clock, the computer's own clock kept beside them. (Versions 1 and 2 lived in the schema public.)
DO $etape$
BEGIN
    IF (SELECT version FROM cadrelia.version_schema) >= 3 THEN
        RETURN;
    END IF;
    CREATE TABLE cadrelia.ensembles (
        cle text PRIMARY KEY,
        eleve text NOT NULL,
        ensemble text NOT NULL,
        debut text NOT NULL,
        fin text,
        etat integer NOT NULL DEFAULT 0,
        score double precision NOT NULL DEFAULT 0,
        poste text NOT NULL DEFAULT session_user,
        arrivee timestamptz NOT NULL DEFAULT pg_catalog.now(),
        debut_poste text);
    -- uid is made on the computer: a question sent twice is stored once.
    CREATE TABLE cadrelia.questions (
        id bigserial PRIMARY KEY,
        uid text NOT NULL UNIQUE,
        ensemble text NOT NULL REFERENCES cadrelia.ensembles (cle) ON DELETE CASCADE,
        quand text NOT NULL,
        niveau integer NOT NULL,
        heure_cible integer NOT NULL,
        minutes_cible integer NOT NULL,
        reponse text NOT NULL,
        reponse_heure integer,
        reponse_minutes integer,
        verdict text NOT NULL,
        message text NOT NULL DEFAULT '',
        juste integer NOT NULL,
        erreurs integer NOT NULL DEFAULT 0,
        poste text NOT NULL DEFAULT session_user,
        arrivee timestamptz NOT NULL DEFAULT pg_catalog.now(),
        quand_poste text);
    CREATE INDEX questions_ensemble ON cadrelia.questions (ensemble);
    CREATE INDEX ensembles_eleve ON cadrelia.ensembles (eleve);
END
$etape$;

-- Versions 1 and 2's tables, in public and owned by cadrelia_enseignant, whose logins could put anything on
-- them: read here by the superuser (which no row security stops and no trigger fires for) once the catalog
-- shows plain tables of the catalog's types with nothing the planner would evaluate (an index, a
-- constraint or statistics over an expression), then dropped with what hangs on them.
RESET ROLE;
DO $migration$
DECLARE
    t text;
    ancienne oid;
    colonnes text;
    manquants bigint;
BEGIN
    IF (SELECT version FROM cadrelia.version_schema) >= 3
            OR NOT EXISTS (SELECT FROM pg_catalog.pg_class
                           WHERE relnamespace = 'public'::regnamespace AND relname = 'ensembles') THEN
        RETURN;
    END IF;
    FOREACH t IN ARRAY ARRAY['ensembles', 'questions'] LOOP
        SELECT c.oid INTO ancienne FROM pg_catalog.pg_class c
            WHERE c.relnamespace = 'public'::regnamespace AND c.relname = t AND c.relkind = 'r';
        IF ancienne IS NULL THEN
            RAISE EXCEPTION 'public.% is no longer a table: the older tables cannot be moved safely; look at '
                'them, then run the script again.', t;
        END IF;
        IF EXISTS (SELECT FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_type y ON y.oid = a.atttypid
                   WHERE a.attrelid = ancienne AND a.attnum > 0 AND NOT a.attisdropped
                     AND y.typnamespace <> 'pg_catalog'::regnamespace) THEN
            RAISE EXCEPTION 'public.% has a column of a type made on this server: the older tables cannot be '
                'moved safely; look at them, then run the script again.', t;
        END IF;
        -- Reading a table plans over its indexes, constraints and statistics, whose expressions the planner
        -- may evaluate, a function of a login's among them, in this session.
        SELECT pg_catalog.string_agg(nom, ', ') INTO colonnes FROM (
            SELECT i.indexrelid::regclass::text AS nom FROM pg_catalog.pg_index i
                WHERE i.indrelid = ancienne AND (i.indexprs IS NOT NULL OR i.indpred IS NOT NULL)
            UNION ALL SELECT c.conname::text FROM pg_catalog.pg_constraint c
                WHERE c.conrelid = ancienne AND c.contype IN ('c', 'x')
            UNION ALL SELECT x.stxname::text FROM pg_catalog.pg_statistic_ext x
                WHERE x.stxrelid = ancienne AND x.stxexprs IS NOT NULL
        ) expressions;
        IF colonnes IS NOT NULL THEN
            RAISE EXCEPTION 'public.% has an index, a constraint or statistics over an expression (%): the older '
                'tables cannot be moved safely; drop them, then run the script again.', t, colonnes;
        END IF;
        -- The columns both have, as an older version may lack some.
        SELECT pg_catalog.string_agg(pg_catalog.quote_ident(n.attname), ', ' ORDER BY n.attnum) INTO colonnes
            FROM pg_catalog.pg_attribute n
            WHERE n.attrelid = pg_catalog.format('cadrelia.%I', t)::regclass AND n.attnum > 0 AND NOT n.attisdropped
              AND EXISTS (SELECT FROM pg_catalog.pg_attribute o
                          WHERE o.attrelid = ancienne AND o.attname = n.attname AND o.attnum > 0 AND NOT o.attisdropped);
        EXECUTE pg_catalog.format('INSERT INTO cadrelia.%I (%s) SELECT %s FROM ONLY public.%I ON CONFLICT DO NOTHING',
                                  t, colonnes, colonnes, t);
        EXECUTE pg_catalog.format('SELECT pg_catalog.count(*) FROM ONLY public.%1$I o WHERE NOT EXISTS '
                                  '(SELECT FROM cadrelia.%1$I n WHERE n.%2$I = o.%2$I)',
                                  t, CASE t WHEN 'ensembles' THEN 'cle' ELSE 'uid' END) INTO manquants;
        IF manquants > 0 THEN
            RAISE EXCEPTION '% rows of public.% could not be moved into cadrelia.%: nothing was changed.',
                manquants, t, t;
        END IF;
    END LOOP;
    PERFORM pg_catalog.setval('cadrelia.questions_id_seq', m) FROM (SELECT pg_catalog.max(id) AS m FROM cadrelia.questions) s
        WHERE m IS NOT NULL;
    FOR t, colonnes IN SELECT c.relname, CASE c.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW'
                                                        WHEN 'f' THEN 'FOREIGN TABLE' ELSE 'TABLE' END
                       FROM pg_catalog.pg_class c
                       WHERE c.relnamespace = 'public'::regnamespace
                         AND c.relname IN ('eleves', 'questions', 'ensembles', 'version_schema')
                         AND c.relkind IN ('r', 'v', 'm', 'f', 'p') LOOP
        EXECUTE pg_catalog.format('DROP %s IF EXISTS public.%I CASCADE', colonnes, t);
    END LOOP;
    DROP FUNCTION IF EXISTS public.clore_ensemble(text, text, integer, double precision);
END
$migration$;
SET LOCAL ROLE cadrelia_proprietaire;

DO $etape$
BEGIN
    IF (SELECT version FROM cadrelia.version_schema) >= 3 THEN
        RETURN;
    END IF;
    -- A name as the program keeps it: at most 40 characters, on one line, and read left to right as typed.
    -- Names moved from an older server that break it are kept, and only new ones are checked.
    ALTER TABLE cadrelia.ensembles ADD CONSTRAINT ensembles_eleve_lisible
        CHECK (pg_catalog.char_length(eleve) BETWEEN 1 AND 40
               AND eleve !~ '[\x01-\x1f\x7f-\x9f\u061c\u200e\u200f\u2028-\u202e\u2066-\u2069]') NOT VALID;
    BEGIN
        ALTER TABLE cadrelia.ensembles VALIDATE CONSTRAINT ensembles_eleve_lisible;
    EXCEPTION WHEN check_violation THEN
        RAISE WARNING 'Some children''s names moved from the older tables are longer than 40 characters or hold '
            'control characters; they are kept, and new names are checked.';
    END;
    -- The class list, so that a child picks her name; nothing else of the results. At most the 1,000 names
    -- with the most sets, in order: names added by the thousand with the classroom's password neither slow
    -- every computer's list down nor push the children's own out of it.
    CREATE VIEW cadrelia.eleves AS
        SELECT eleve FROM (SELECT eleve FROM cadrelia.ensembles GROUP BY eleve
                           ORDER BY pg_catalog.count(*) DESC, eleve LIMIT 1000) les_plus_joues
        ORDER BY eleve;
    -- A computer closes only the sets it started and that are still open, once: a grant on the columns
    -- would let it change any set's score, or insert a set already closed.
    CREATE FUNCTION cadrelia.clore_ensemble(p_cle text, p_fin text, p_etat integer, p_score double precision)
        RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, cadrelia
        AS $f$ UPDATE cadrelia.ensembles SET fin = p_fin, etat = p_etat, score = p_score
               WHERE cle = p_cle AND poste = session_user AND etat = 0 AND p_etat <> 0 $f$;
    REVOKE ALL ON FUNCTION cadrelia.clore_ensemble(text, text, integer, double precision) FROM PUBLIC;
    GRANT EXECUTE ON FUNCTION cadrelia.clore_ensemble(text, text, integer, double precision) TO cadrelia_poste;
    GRANT SELECT ON cadrelia.eleves TO cadrelia_poste;
    -- poste and arrivee are the server's; fin, etat and score come through clore_ensemble only.
    GRANT INSERT (cle, eleve, ensemble, debut, debut_poste) ON cadrelia.ensembles TO cadrelia_poste;
    GRANT INSERT (uid, ensemble, quand, niveau, heure_cible, minutes_cible, reponse, reponse_heure,
                  reponse_minutes, verdict, message, juste, erreurs, quand_poste) ON cadrelia.questions TO cadrelia_poste;
    GRANT USAGE ON SEQUENCE cadrelia.questions_id_seq TO cadrelia_poste;
    GRANT SELECT, DELETE ON cadrelia.ensembles, cadrelia.questions TO cadrelia_enseignant;
    UPDATE cadrelia.version_schema SET version = 3;
END
$etape$;

-- Version 4: the sets a teacher makes for the class and the class's review setting, each the text of its
-- file (NAME.exercice, revisions.conf) with its key, the teacher's login that wrote it and when. A teacher's
-- login writes them through ecrire_exercice and ecrire_reglage, which stamp the login and the server's time,
-- and erases them; a classroom computer's login only reads them. An older program never names these tables.
DO $etape$
BEGIN
    IF (SELECT version FROM cadrelia.version_schema) >= 4 THEN
        RETURN;
    END IF;
    CREATE TABLE cadrelia.exercices_classe (
        cle text PRIMARY KEY CHECK (cle ~ '^[A-Za-z0-9_.-]{1,64}$'),
        texte text NOT NULL CHECK (pg_catalog.octet_length(texte) <= 65536),
        auteur text NOT NULL DEFAULT session_user,
        quand timestamptz NOT NULL DEFAULT pg_catalog.now());
    CREATE TABLE cadrelia.reglages_classe (
        nom text PRIMARY KEY CHECK (nom = 'revisions'),
        texte text NOT NULL CHECK (pg_catalog.octet_length(texte) <= 65536),
        auteur text NOT NULL DEFAULT session_user,
        quand timestamptz NOT NULL DEFAULT pg_catalog.now());
    CREATE FUNCTION cadrelia.ecrire_exercice(p_cle text, p_texte text)
        RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, cadrelia
        AS $f$ INSERT INTO cadrelia.exercices_classe (cle, texte, auteur, quand)
                   VALUES (p_cle, p_texte, session_user, pg_catalog.now())
               ON CONFLICT (cle) DO UPDATE SET texte = excluded.texte, auteur = excluded.auteur,
                   quand = excluded.quand $f$;
    CREATE FUNCTION cadrelia.ecrire_reglage(p_nom text, p_texte text)
        RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, cadrelia
        AS $f$ INSERT INTO cadrelia.reglages_classe (nom, texte, auteur, quand)
                   VALUES (p_nom, p_texte, session_user, pg_catalog.now())
               ON CONFLICT (nom) DO UPDATE SET texte = excluded.texte, auteur = excluded.auteur,
                   quand = excluded.quand $f$;
    REVOKE ALL ON FUNCTION cadrelia.ecrire_exercice(text, text), cadrelia.ecrire_reglage(text, text) FROM PUBLIC;
    GRANT EXECUTE ON FUNCTION cadrelia.ecrire_exercice(text, text), cadrelia.ecrire_reglage(text, text)
        TO cadrelia_enseignant;
    GRANT SELECT ON cadrelia.exercices_classe, cadrelia.reglages_classe TO cadrelia_poste;
    GRANT DELETE ON cadrelia.exercices_classe, cadrelia.reglages_classe TO cadrelia_enseignant;
    UPDATE cadrelia.version_schema SET version = 4;
END
$etape$;

-- Version 5: classes. A class has its pupils (a first name, with an initial or a number where two of the class
-- share one, and "Sans prénom" for the results kept before a name was chosen), its teachers' logins and the
-- classroom logins that serve it, which IT enters, for instance:
--     INSERT INTO cadrelia.classes VALUES ('CE1 A');
--     INSERT INTO cadrelia.enseignants_classes VALUES ('CE1 A', 'mme_martin');
--     INSERT INTO cadrelia.postes_classes VALUES ('CE1 A', 'salle1');
-- The teachers enter their pupils from the program. A teacher's login reads and erases the results of its
-- own classes only, and those of no class (sent before there were classes, or by a login that serves none):
-- row level security, not the program, keeps the rest out of its reach. A set takes the class of its pupil
-- among the sending login's classes; a name none of them has (a pupil erased meanwhile) is refused, and so
-- are the questions of a set erased. A pupil erased takes her results with her; renamed, they follow.
DO $etape$
BEGIN
    IF (SELECT version FROM cadrelia.version_schema) >= 5 THEN
        RETURN;
    END IF;
    CREATE TABLE cadrelia.classes (
        nom text PRIMARY KEY CHECK (pg_catalog.char_length(nom) BETWEEN 1 AND 40 AND nom !~ '[\x01-\x1f\x7f-\x9f]'));
    CREATE TABLE cadrelia.enseignants_classes (
        classe text NOT NULL REFERENCES cadrelia.classes ON DELETE CASCADE ON UPDATE CASCADE,
        login name NOT NULL,
        PRIMARY KEY (classe, login));
    CREATE TABLE cadrelia.postes_classes (
        classe text NOT NULL REFERENCES cadrelia.classes ON DELETE CASCADE ON UPDATE CASCADE,
        login name NOT NULL,
        PRIMARY KEY (classe, login));
    CREATE TABLE cadrelia.inscrits (
        classe text NOT NULL REFERENCES cadrelia.classes ON DELETE CASCADE ON UPDATE CASCADE,
        prenom text NOT NULL CHECK (pg_catalog.char_length(prenom) BETWEEN 1 AND 40
            AND prenom !~ '[\x01-\x1f\x7f-\x9f\u061c\u200e\u200f\u2028-\u202e\u2066-\u2069]'),
        PRIMARY KEY (classe, prenom));
    CREATE INDEX enseignants_classes_login ON cadrelia.enseignants_classes (login);
    CREATE INDEX postes_classes_login ON cadrelia.postes_classes (login);

    -- The classes of the session's login: those it teaches and those it serves.
    CREATE FUNCTION cadrelia.classes_de_la_session() RETURNS SETOF text
        LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, cadrelia
        AS $f$ SELECT classe FROM cadrelia.enseignants_classes WHERE login = session_user
               UNION SELECT classe FROM cadrelia.postes_classes WHERE login = session_user $f$;
    CREATE FUNCTION cadrelia.classes_enseignees() RETURNS SETOF text
        LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, cadrelia
        AS $f$ SELECT classe FROM cadrelia.enseignants_classes WHERE login = session_user $f$;
    REVOKE ALL ON FUNCTION cadrelia.classes_de_la_session(), cadrelia.classes_enseignees() FROM PUBLIC;
    GRANT EXECUTE ON FUNCTION cadrelia.classes_de_la_session() TO cadrelia_poste;
    GRANT EXECUTE ON FUNCTION cadrelia.classes_enseignees() TO cadrelia_enseignant;

    -- Every class has its "Sans prénom".
    CREATE FUNCTION cadrelia.classe_ajoutee() RETURNS trigger
        LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, cadrelia
        AS $f$ BEGIN
            INSERT INTO cadrelia.inscrits VALUES (NEW.nom, 'Sans prénom') ON CONFLICT DO NOTHING;
            RETURN NEW;
        END $f$;
    REVOKE ALL ON FUNCTION cadrelia.classe_ajoutee() FROM PUBLIC;
    CREATE TRIGGER classe_ajoutee AFTER INSERT ON cadrelia.classes
        FOR EACH ROW EXECUTE FUNCTION cadrelia.classe_ajoutee();

    ALTER TABLE cadrelia.ensembles ADD COLUMN classe text;
    ALTER TABLE cadrelia.ensembles ADD CONSTRAINT ensembles_inscrit FOREIGN KEY (classe, eleve)
        REFERENCES cadrelia.inscrits (classe, prenom) ON DELETE CASCADE ON UPDATE CASCADE;
    ALTER TABLE cadrelia.questions ADD COLUMN classe text;
    CREATE INDEX ensembles_classe ON cadrelia.ensembles (classe);
    CREATE INDEX questions_classe ON cadrelia.questions (classe);
    CREATE INDEX inscrits_prenom ON cadrelia.inscrits (prenom);

    -- A set's class is the server's to say, from the pupil's name and the sending login.
    CREATE FUNCTION cadrelia.classe_de_l_ensemble() RETURNS trigger
        LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, cadrelia
        AS $f$
        DECLARE
            la_classe text;
        BEGIN
            -- A login of no class sends sets of no class (it cannot name one); the superuser's are kept as given.
            IF NOT EXISTS (SELECT FROM cadrelia.classes_de_la_session()) THEN
                RETURN NEW;
            END IF;
            SELECT i.classe INTO la_classe FROM cadrelia.inscrits i
                WHERE i.prenom = NEW.eleve AND i.classe IN (SELECT cadrelia.classes_de_la_session())
                ORDER BY i.classe LIMIT 1;
            IF la_classe IS NULL THEN
                RAISE EXCEPTION USING ERRCODE = 'foreign_key_violation',
                    MESSAGE = pg_catalog.format('%s is a pupil of none of the classes of %s', NEW.eleve, session_user);
            END IF;
            NEW.classe := la_classe;
            RETURN NEW;
        END $f$;
    CREATE FUNCTION cadrelia.classe_de_la_question() RETURNS trigger
        LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, cadrelia
        AS $f$ BEGIN
            NEW.classe := (SELECT e.classe FROM cadrelia.ensembles e WHERE e.cle = NEW.ensemble);
            RETURN NEW;
        END $f$;
    REVOKE ALL ON FUNCTION cadrelia.classe_de_l_ensemble(), cadrelia.classe_de_la_question() FROM PUBLIC;
    CREATE TRIGGER classe_de_l_ensemble BEFORE INSERT ON cadrelia.ensembles
        FOR EACH ROW EXECUTE FUNCTION cadrelia.classe_de_l_ensemble();
    CREATE TRIGGER classe_de_la_question BEFORE INSERT ON cadrelia.questions
        FOR EACH ROW EXECUTE FUNCTION cadrelia.classe_de_la_question();

    -- Who sees which row. The owner, which the functions above run as, sees them all. The teacher's classes are
    -- read once a statement, an array the indexes on classe can be searched with.
    ALTER TABLE cadrelia.ensembles ENABLE ROW LEVEL SECURITY;
    ALTER TABLE cadrelia.questions ENABLE ROW LEVEL SECURITY;
    ALTER TABLE cadrelia.inscrits ENABLE ROW LEVEL SECURITY;
    CREATE POLICY ajout ON cadrelia.ensembles FOR INSERT TO cadrelia_poste WITH CHECK (true);
    CREATE POLICY ajout ON cadrelia.questions FOR INSERT TO cadrelia_poste WITH CHECK (true);
    CREATE POLICY lecture ON cadrelia.ensembles FOR SELECT TO cadrelia_enseignant
        USING (classe IS NULL OR classe = ANY (ARRAY(SELECT cadrelia.classes_enseignees())));
    CREATE POLICY effacement ON cadrelia.ensembles FOR DELETE TO cadrelia_enseignant
        USING (classe IS NULL OR classe = ANY (ARRAY(SELECT cadrelia.classes_enseignees())));
    CREATE POLICY lecture ON cadrelia.questions FOR SELECT TO cadrelia_enseignant
        USING (classe IS NULL OR classe = ANY (ARRAY(SELECT cadrelia.classes_enseignees())));
    CREATE POLICY effacement ON cadrelia.questions FOR DELETE TO cadrelia_enseignant
        USING (classe IS NULL OR classe = ANY (ARRAY(SELECT cadrelia.classes_enseignees())));
    CREATE POLICY ses_classes ON cadrelia.inscrits FOR ALL TO cadrelia_enseignant
        USING (classe IN (SELECT cadrelia.classes_enseignees()))
        WITH CHECK (classe IN (SELECT cadrelia.classes_enseignees()));
    GRANT SELECT, INSERT, DELETE, UPDATE (prenom) ON cadrelia.inscrits TO cadrelia_enseignant;

    -- The names a computer offers: the pupils of its classes; a login of no class keeps the names played.
    CREATE OR REPLACE VIEW cadrelia.eleves AS
        SELECT eleve FROM (
            SELECT i.prenom AS eleve FROM cadrelia.inscrits i
                WHERE i.classe IN (SELECT cadrelia.classes_de_la_session())
            UNION
            SELECT eleve FROM (SELECT eleve FROM cadrelia.ensembles
                               WHERE NOT EXISTS (SELECT FROM cadrelia.classes_de_la_session())
                               GROUP BY eleve ORDER BY pg_catalog.count(*) DESC, eleve LIMIT 1000) les_plus_joues
        ) noms
        ORDER BY eleve LIMIT 1000;
    UPDATE cadrelia.version_schema SET version = 5;
END
$etape$;

-- Version 6: each set played keeps the stable key of the set it was (the eight sets' own, "matinsoirmin", or a
-- class set's) and, for a class set, its file as it was played, so that a teacher reads it right once the set
-- is changed or removed. The classroom sends both with the set's opening; an older program sends neither, and
-- they stay empty. A computer's file keeps a definition of at most 64 KiB, the server no more.
DO $etape$
BEGIN
    IF (SELECT version FROM cadrelia.version_schema) >= 6 THEN
        RETURN;
    END IF;
    ALTER TABLE cadrelia.ensembles
        ADD COLUMN exercice text NOT NULL DEFAULT '' CHECK (pg_catalog.char_length(exercice) <= 64),
        ADD COLUMN definition text NOT NULL DEFAULT '' CHECK (pg_catalog.octet_length(definition) <= 65536);
    GRANT INSERT (exercice, definition) ON cadrelia.ensembles TO cadrelia_poste;
    UPDATE cadrelia.version_schema SET version = 6;
END
$etape$;

-- Version 7: a child's review sees the times she missed on every computer of her class. A classroom login reads
-- no results; reponses_eleve gives it the judged questions of one pupil of its own classes, as the pupil its
-- sets are sent for (the first of its classes that has her name, as for the sets), of the last p_jours days
-- (at most a year), the latest first and at most 20,000: what a review is made of, and no answer given.
DO $etape$
BEGIN
    IF (SELECT version FROM cadrelia.version_schema) >= 7 THEN
        RETURN;
    END IF;
    CREATE FUNCTION cadrelia.reponses_eleve(p_eleve text, p_jours integer)
        RETURNS TABLE (uid text, ensemble text, quand text, niveau integer, heure_cible integer,
                       minutes_cible integer, verdict text, juste integer)
        LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, cadrelia
        -- Her sets first, then each set's questions by its index: never a scan of the whole school's questions.
        AS $f$ WITH siens AS MATERIALIZED (
                   SELECT e.cle, e.ensemble FROM cadrelia.ensembles e
                   WHERE e.eleve = p_eleve
                     AND e.classe = (SELECT i.classe FROM cadrelia.inscrits i
                                     WHERE i.prenom = p_eleve AND i.classe IN (SELECT cadrelia.classes_de_la_session())
                                     ORDER BY i.classe LIMIT 1))
               SELECT q.uid, s.ensemble, q.quand, q.niveau, q.heure_cible, q.minutes_cible, q.verdict, q.juste
               FROM siens s CROSS JOIN LATERAL (
                   SELECT * FROM cadrelia.questions q
                   WHERE q.ensemble = s.cle
                     AND q.arrivee >= pg_catalog.now()
                                      - pg_catalog.make_interval(days => LEAST(GREATEST(p_jours, 0), 366))) q
               ORDER BY q.id DESC LIMIT 20000 $f$;
    REVOKE ALL ON FUNCTION cadrelia.reponses_eleve(text, integer) FROM PUBLIC;
    GRANT EXECUTE ON FUNCTION cadrelia.reponses_eleve(text, integer) TO cadrelia_poste;
    UPDATE cadrelia.version_schema SET version = 7;
END
$etape$;

-- Version 8: a teacher gives the results kept under one name to a pupil of her class: another pupil's (two names
-- of one child), "Sans prénom"'s, or those of a name of no class (sent before there were classes). The name given
-- leaves the class, "Sans prénom" excepted. She may change no result herself: this function does it, for a
-- class she teaches only, and moves the questions' class with their sets'.
DO $etape$
BEGIN
    IF (SELECT version FROM cadrelia.version_schema) >= 8 THEN
        RETURN;
    END IF;
    CREATE FUNCTION cadrelia.fusionner_eleves(p_classe text, p_source text, p_cible text)
        RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, cadrelia
        AS $f$
        DECLARE
            n integer;
        BEGIN
            IF p_classe IS NULL OR NOT EXISTS (SELECT FROM cadrelia.classes_enseignees() c WHERE c = p_classe) THEN
                RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege',
                    MESSAGE = pg_catalog.format('%s does not teach the class %s', session_user, p_classe);
            END IF;
            -- The source's row locked first: a set a classroom sends under her name meanwhile waits, then is refused.
            PERFORM FROM cadrelia.inscrits WHERE classe = p_classe AND prenom = p_source FOR UPDATE;
            IF p_source IS NULL OR p_source = p_cible
                    OR NOT EXISTS (SELECT FROM cadrelia.inscrits WHERE classe = p_classe AND prenom = p_cible) THEN
                RAISE EXCEPTION USING ERRCODE = 'foreign_key_violation',
                    MESSAGE = pg_catalog.format('%s is not another pupil of the class %s than %s', p_cible, p_classe,
                                                p_source);
            END IF;
            WITH donnes AS (
                UPDATE cadrelia.ensembles SET classe = p_classe, eleve = p_cible
                    WHERE eleve = p_source AND (classe = p_classe OR classe IS NULL)
                    RETURNING cle),
            leurs_questions AS (
                UPDATE cadrelia.questions q SET classe = p_classe FROM donnes d
                    WHERE q.ensemble = d.cle AND q.classe IS DISTINCT FROM p_classe)
            SELECT pg_catalog.count(*) INTO n FROM donnes;
            IF p_source <> 'Sans prénom' THEN
                DELETE FROM cadrelia.inscrits WHERE classe = p_classe AND prenom = p_source;
            END IF;
            RETURN n;
        END $f$;
    REVOKE ALL ON FUNCTION cadrelia.fusionner_eleves(text, text, text) FROM PUBLIC;
    GRANT EXECUTE ON FUNCTION cadrelia.fusionner_eleves(text, text, text) TO cadrelia_enseignant;
    UPDATE cadrelia.version_schema SET version = 8;
END
$etape$;

-- Version 9: a pupil renamed, or whose results were given to another, keeps her former name in her class: the sets
-- a computer still sends under it (played before it read the new list, or kept while the server was out of
-- reach) go to her instead of being refused. A pupil of that name in the class, or added since, comes first.
DO $etape$
BEGIN
    IF (SELECT version FROM cadrelia.version_schema) >= 9 THEN
        RETURN;
    END IF;
    CREATE TABLE cadrelia.anciens_prenoms (
        classe text NOT NULL,
        ancien text NOT NULL,
        prenom text NOT NULL,
        PRIMARY KEY (classe, ancien),
        FOREIGN KEY (classe, prenom) REFERENCES cadrelia.inscrits (classe, prenom) ON DELETE CASCADE ON UPDATE CASCADE);
    CREATE FUNCTION cadrelia.prenom_change() RETURNS trigger
        LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, cadrelia
        AS $f$ BEGIN
            INSERT INTO cadrelia.anciens_prenoms VALUES (NEW.classe, OLD.prenom, NEW.prenom)
                ON CONFLICT (classe, ancien) DO UPDATE SET prenom = excluded.prenom;
            RETURN NEW;
        END $f$;
    REVOKE ALL ON FUNCTION cadrelia.prenom_change() FROM PUBLIC;
    CREATE TRIGGER prenom_change AFTER UPDATE OF prenom ON cadrelia.inscrits
        FOR EACH ROW WHEN (OLD.prenom IS DISTINCT FROM NEW.prenom AND OLD.classe = NEW.classe)
        EXECUTE FUNCTION cadrelia.prenom_change();
    CREATE OR REPLACE FUNCTION cadrelia.classe_de_l_ensemble() RETURNS trigger
        LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, cadrelia
        AS $f$
        DECLARE
            la_classe text;
            le_prenom text;
        BEGIN
            -- A login of no class sends sets of no class (it cannot name one); the superuser's are kept as given.
            IF NOT EXISTS (SELECT FROM cadrelia.classes_de_la_session()) THEN
                RETURN NEW;
            END IF;
            SELECT i.classe INTO la_classe FROM cadrelia.inscrits i
                WHERE i.prenom = NEW.eleve AND i.classe IN (SELECT cadrelia.classes_de_la_session())
                ORDER BY i.classe LIMIT 1;
            IF la_classe IS NULL THEN
                SELECT a.classe, a.prenom INTO la_classe, le_prenom FROM cadrelia.anciens_prenoms a
                    WHERE a.ancien = NEW.eleve AND a.classe IN (SELECT cadrelia.classes_de_la_session())
                    ORDER BY a.classe LIMIT 1;
                NEW.eleve := coalesce(le_prenom, NEW.eleve);
            END IF;
            IF la_classe IS NULL THEN
                RAISE EXCEPTION USING ERRCODE = 'foreign_key_violation',
                    MESSAGE = pg_catalog.format('%s is a pupil of none of the classes of %s', NEW.eleve, session_user);
            END IF;
            NEW.classe := la_classe;
            RETURN NEW;
        END $f$;
    -- A name given to another pupil is kept as hers too.
    CREATE OR REPLACE FUNCTION cadrelia.fusionner_eleves(p_classe text, p_source text, p_cible text)
        RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, cadrelia
        AS $f$
        DECLARE
            n integer;
        BEGIN
            IF p_classe IS NULL OR NOT EXISTS (SELECT FROM cadrelia.classes_enseignees() c WHERE c = p_classe) THEN
                RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege',
                    MESSAGE = pg_catalog.format('%s does not teach the class %s', session_user, p_classe);
            END IF;
            -- The source's row locked first: a set a classroom sends under her name meanwhile waits, then follows.
            PERFORM FROM cadrelia.inscrits WHERE classe = p_classe AND prenom = p_source FOR UPDATE;
            IF p_source IS NULL OR p_source = p_cible
                    OR NOT EXISTS (SELECT FROM cadrelia.inscrits WHERE classe = p_classe AND prenom = p_cible) THEN
                RAISE EXCEPTION USING ERRCODE = 'foreign_key_violation',
                    MESSAGE = pg_catalog.format('%s is not another pupil of the class %s than %s', p_cible, p_classe,
                                                p_source);
            END IF;
            WITH donnes AS (
                UPDATE cadrelia.ensembles SET classe = p_classe, eleve = p_cible
                    WHERE eleve = p_source AND (classe = p_classe OR classe IS NULL)
                    RETURNING cle),
            leurs_questions AS (
                UPDATE cadrelia.questions q SET classe = p_classe FROM donnes d
                    WHERE q.ensemble = d.cle AND q.classe IS DISTINCT FROM p_classe)
            SELECT pg_catalog.count(*) INTO n FROM donnes;
            IF p_source <> 'Sans prénom' THEN
                -- Her own former names, then hers, go to the pupil given her results.
                UPDATE cadrelia.anciens_prenoms SET prenom = p_cible WHERE classe = p_classe AND prenom = p_source;
                DELETE FROM cadrelia.inscrits WHERE classe = p_classe AND prenom = p_source;
                INSERT INTO cadrelia.anciens_prenoms VALUES (p_classe, p_source, p_cible)
                    ON CONFLICT (classe, ancien) DO UPDATE SET prenom = excluded.prenom;
            END IF;
            RETURN n;
        END $f$;
    UPDATE cadrelia.version_schema SET version = 9;
END
$etape$;

-- Version 10: each set keeps the counts of its questions that the class's lines read: how many, how many right,
-- the highest level, and how many wrong of each kind of mistake (the bits of erreurs: 1 the hour, 2 the minutes,
-- 4 the morning for the afternoon, 8 a "moins"). The server keeps them as its questions arrive or go, so that a
-- teacher's class is read from its sets alone, however many questions the school's other classes keep.
DO $etape$
BEGIN
    IF (SELECT version FROM cadrelia.version_schema) >= 10 THEN
        RETURN;
    END IF;
    ALTER TABLE cadrelia.ensembles
        ADD COLUMN nb_questions integer NOT NULL DEFAULT 0,
        ADD COLUMN nb_justes integer NOT NULL DEFAULT 0,
        ADD COLUMN niveau_max integer NOT NULL DEFAULT 0,
        ADD COLUMN fautes_heure integer NOT NULL DEFAULT 0,
        ADD COLUMN fautes_minutes integer NOT NULL DEFAULT 0,
        ADD COLUMN fautes_matin integer NOT NULL DEFAULT 0,
        ADD COLUMN fautes_moins integer NOT NULL DEFAULT 0;
    UPDATE cadrelia.ensembles e SET nb_questions = c.n, nb_justes = c.justes, niveau_max = c.niveau,
            fautes_heure = c.f1, fautes_minutes = c.f2, fautes_matin = c.f4, fautes_moins = c.f8
        FROM (SELECT q.ensemble, pg_catalog.count(*) AS n, pg_catalog.count(*) FILTER (WHERE q.juste = 1) AS justes,
                     pg_catalog.max(q.niveau) AS niveau,
                     pg_catalog.count(*) FILTER (WHERE q.juste = 0 AND q.erreurs & 1 <> 0) AS f1,
                     pg_catalog.count(*) FILTER (WHERE q.juste = 0 AND q.erreurs & 2 <> 0) AS f2,
                     pg_catalog.count(*) FILTER (WHERE q.juste = 0 AND q.erreurs & 4 <> 0) AS f4,
                     pg_catalog.count(*) FILTER (WHERE q.juste = 0 AND q.erreurs & 8 <> 0) AS f8
              FROM cadrelia.questions q GROUP BY q.ensemble) c
        WHERE e.cle = c.ensemble;
    -- Added to, or taken from, once a statement: sets sent at the same time by two computers each take their own.
    -- A set whose questions go with it is gone already.
    CREATE FUNCTION cadrelia.compter_questions() RETURNS trigger
        LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, cadrelia
        AS $f$
        DECLARE
            signe integer := CASE TG_OP WHEN 'INSERT' THEN 1 ELSE -1 END;
        BEGIN
            UPDATE cadrelia.ensembles e SET nb_questions = e.nb_questions + signe * c.n,
                    nb_justes = e.nb_justes + signe * c.justes,
                    niveau_max = CASE WHEN signe > 0 THEN GREATEST(e.niveau_max, c.niveau)
                                      ELSE COALESCE((SELECT pg_catalog.max(q.niveau) FROM cadrelia.questions q
                                                     WHERE q.ensemble = e.cle), 0) END,
                    fautes_heure = e.fautes_heure + signe * c.f1, fautes_minutes = e.fautes_minutes + signe * c.f2,
                    fautes_matin = e.fautes_matin + signe * c.f4, fautes_moins = e.fautes_moins + signe * c.f8
                FROM (SELECT t.ensemble, pg_catalog.count(*) AS n, pg_catalog.count(*) FILTER (WHERE t.juste = 1) AS justes,
                             pg_catalog.max(t.niveau) AS niveau,
                             pg_catalog.count(*) FILTER (WHERE t.juste = 0 AND t.erreurs & 1 <> 0) AS f1,
                             pg_catalog.count(*) FILTER (WHERE t.juste = 0 AND t.erreurs & 2 <> 0) AS f2,
                             pg_catalog.count(*) FILTER (WHERE t.juste = 0 AND t.erreurs & 4 <> 0) AS f4,
                             pg_catalog.count(*) FILTER (WHERE t.juste = 0 AND t.erreurs & 8 <> 0) AS f8
                      FROM touchees t GROUP BY t.ensemble) c
                WHERE e.cle = c.ensemble;
            RETURN NULL;
        END $f$;
    REVOKE ALL ON FUNCTION cadrelia.compter_questions() FROM PUBLIC;
    CREATE TRIGGER questions_arrivees AFTER INSERT ON cadrelia.questions REFERENCING NEW TABLE AS touchees
        FOR EACH STATEMENT EXECUTE FUNCTION cadrelia.compter_questions();
    CREATE TRIGGER questions_parties AFTER DELETE ON cadrelia.questions REFERENCING OLD TABLE AS touchees
        FOR EACH STATEMENT EXECUTE FUNCTION cadrelia.compter_questions();
    UPDATE cadrelia.version_schema SET version = 10;
END
$etape$;

COMMIT;
