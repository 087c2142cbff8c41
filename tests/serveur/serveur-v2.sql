-- SPDX-License-Identifier: GPL-3.0-or-later
-- The script as schools ran it before the schema cadrelia, kept as it was: the tests make older servers with it.
-- Cadrelia's results on a school's PostgreSQL server: the two roles, the tables and their rights.
--
-- Run by the IT person, as a role that may create roles (postgres), in the database made for Cadrelia:
--     createdb cadrelia
--     psql -d cadrelia -f /usr/share/cadrelia/cadrelia-serveur.sql
-- then one login per classroom computer (or room) and per teacher:
--     CREATE ROLE salle1 LOGIN PASSWORD '...' IN ROLE cadrelia_poste;
--     CREATE ROLE mme_martin LOGIN PASSWORD '...' IN ROLE cadrelia_enseignant;
-- Running it again changes nothing; a newer copy brings an older schema up to date, as the program
-- does when a teacher's login connects.
--
-- cadrelia_poste (a classroom computer) adds sets and questions, closes the sets it started, and reads
-- nothing back but the list of the children's names and the schema's version.
-- cadrelia_enseignant (a teacher) owns the tables: reads everything and erases.

\set ON_ERROR_STOP on

DO $roles$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'cadrelia_poste') THEN
        CREATE ROLE cadrelia_poste NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'cadrelia_enseignant') THEN
        CREATE ROLE cadrelia_enseignant NOLOGIN;
    END IF;
END
$roles$;
-- A teacher's computer is also played on.
GRANT cadrelia_poste TO cadrelia_enseignant;
GRANT CREATE ON SCHEMA public TO cadrelia_enseignant;

-- cadrelia: schema
-- From here on the program runs this text itself when a teacher's login finds an older schema.
BEGIN;
SET LOCAL ROLE cadrelia_enseignant;
SET LOCAL client_min_messages = warning;
CREATE TABLE IF NOT EXISTS version_schema (version integer NOT NULL);
LOCK TABLE version_schema IN EXCLUSIVE MODE;
INSERT INTO version_schema SELECT 0 WHERE NOT EXISTS (SELECT FROM version_schema);
GRANT SELECT ON version_schema TO cadrelia_poste;

-- Version 1: the sets and their questions, with the same names as in each computer's own file,
-- the login that sent each row and the server's time of its arrival.
DO $etape$
BEGIN
    IF (SELECT version FROM version_schema) >= 1 THEN
        RETURN;
    END IF;
    CREATE TABLE ensembles (
        cle text PRIMARY KEY,
        eleve text NOT NULL,
        ensemble text NOT NULL,
        debut text NOT NULL,
        fin text,
        etat integer NOT NULL DEFAULT 0,
        score double precision NOT NULL DEFAULT 0,
        poste text NOT NULL DEFAULT session_user,
        arrivee timestamptz NOT NULL DEFAULT now());
    -- uid is made on the computer: a question sent twice is stored once.
    CREATE TABLE questions (
        id bigserial PRIMARY KEY,
        uid text NOT NULL UNIQUE,
        ensemble text NOT NULL REFERENCES ensembles (cle) ON DELETE CASCADE,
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
        arrivee timestamptz NOT NULL DEFAULT now());
    CREATE INDEX questions_ensemble ON questions (ensemble);
    CREATE INDEX ensembles_eleve ON ensembles (eleve);
    -- The class list, so that a child picks her name; nothing else of the results.
    CREATE VIEW eleves AS SELECT DISTINCT eleve FROM ensembles;
    -- A computer closes only the sets it started and that are still open: a grant on the column
    -- would let it change any set's score.
    CREATE FUNCTION clore_ensemble(p_cle text, p_fin text, p_etat integer, p_score double precision)
        RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
        AS $f$ UPDATE ensembles SET fin = p_fin, etat = p_etat, score = p_score
               WHERE cle = p_cle AND poste = session_user AND etat = 0 $f$;
    REVOKE ALL ON FUNCTION clore_ensemble(text, text, integer, double precision) FROM PUBLIC;
    GRANT EXECUTE ON FUNCTION clore_ensemble(text, text, integer, double precision) TO cadrelia_poste;
    GRANT SELECT ON eleves TO cadrelia_poste;
    -- poste and arrivee are the server's: no computer writes them.
    GRANT INSERT (cle, eleve, ensemble, debut, fin, etat, score) ON ensembles TO cadrelia_poste;
    GRANT INSERT (uid, ensemble, quand, niveau, heure_cible, minutes_cible, reponse, reponse_heure,
                  reponse_minutes, verdict, message, juste, erreurs) ON questions TO cadrelia_poste;
    GRANT USAGE ON SEQUENCE questions_id_seq TO cadrelia_poste;
    UPDATE version_schema SET version = 1;
END
$etape$;

-- Version 2: debut and quand on the server's clock, the computer's own clock kept beside them, so that
-- a computer whose clock is wrong does not put a child's sets out of order.
DO $etape$
BEGIN
    IF (SELECT version FROM version_schema) >= 2 THEN
        RETURN;
    END IF;
    ALTER TABLE ensembles ADD COLUMN debut_poste text;
    ALTER TABLE questions ADD COLUMN quand_poste text;
    GRANT INSERT (debut_poste) ON ensembles TO cadrelia_poste;
    GRANT INSERT (quand_poste) ON questions TO cadrelia_poste;
    UPDATE version_schema SET version = 2;
END
$etape$;

COMMIT;
