#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A child's review built from the school's server beside the same from the computer's file, in one run: on a
# private PostgreSQL, two classes of 30 pupils, each with a Léa, of 200 sets x 24 questions each, read by the
# classroom login that serves the first class.
# Usage: bench/revision_serveur_bench.sh [build folder] [runs]
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build}" && pwd)
essais=${2:-11}
. "$racine/bench/serveur_prive.sh"
login salle1 craie cadrelia_poste

# Loaded as the superuser, each row's class given here rather than by the triggers; the questions of the last
# 100 days, one set every 12 hours, a quarter of the answers wrong.
debut=$(date +%s.%N)
su_psql -d cadrelia -c "INSERT INTO classes VALUES ('C1'), ('C2');
  INSERT INTO postes_classes VALUES ('C1', 'salle1');
  INSERT INTO inscrits SELECT k, CASE c WHEN 1 THEN 'Léa' ELSE 'Élève ' || c END
    FROM unnest(ARRAY['C1', 'C2']) k, generate_series(1, 30) c;
  ALTER TABLE ensembles DISABLE TRIGGER USER; ALTER TABLE questions DISABLE TRIGGER USER;
  INSERT INTO ensembles (cle, eleve, classe, ensemble, debut, fin, etat, score)
    SELECT i.classe || '-' || i.prenom || '-' || s, i.prenom, i.classe, 'x',
           to_char(now() - interval '100 days' + s * interval '12 hours', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'), NULL, 1, 15
    FROM inscrits i, generate_series(1, 200) s WHERE i.prenom <> 'Sans prénom';
  INSERT INTO questions (uid, ensemble, classe, quand, niveau, heure_cible, minutes_cible, reponse, verdict, juste)
    SELECT e.cle || '-' || n, e.cle, e.classe, e.debut, 1 + n / 9, (n * 7 + length(e.cle)) % 24,
           CASE s % 3 WHEN 1 THEN 15 * (1 + n % 3) WHEN 2 THEN 0 ELSE 5 * (n % 12) END, 'x',
           (ARRAY['HmatinsoirMinutes 1', 'QuartDemie 1', 'Haprèsmidi 1'])[1 + s % 3], (n % 4 <> 0)::int
    FROM ensembles e, LATERAL (SELECT split_part(e.cle, '-', 3)::int AS s) p, generate_series(0, 23) n;
  ALTER TABLE ensembles ENABLE TRIGGER USER; ALTER TABLE questions ENABLE TRIGGER USER;
  ANALYZE;"
printf 'loaded in %.1f s: %s questions, %s of them the first class'"'"'s Léa'"'"'s\n' \
  "$(echo "$(date +%s.%N) - $debut" | bc)" "$(su_psql -d cadrelia -c 'SELECT count(*) FROM questions')" \
  "$(su_psql -d cadrelia -c "SELECT count(*) FROM questions WHERE ensemble LIKE 'C1-Léa-%'")"
"$construction/bench/revision" "$essais" "host=127.0.0.1 port=$PG_PORT dbname=cadrelia user=salle1"
