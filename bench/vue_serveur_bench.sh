#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's class view over a school's server of 30 classes x 30 children x 200 sets x 24 questions, on a
# private PostgreSQL: the teacher's login sees 2 classes by row security policies made here for the
# measure (the class of each child in a table, the teacher's classes in another), then every class when the
# policies are off, then a server holding those 2 classes only.
# Usage: bench/vue_serveur_bench.sh [build folder] [runs]
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build}" && pwd)
essais=${2:-7}
etat=$(mktemp)
temp=$(mktemp -d)
trap '"$racine/tests/serveur/pg_arreter.sh" "$etat"; rm -rf "$temp" "$etat"' EXIT
"$racine/tests/serveur/pg_demarrer.sh" "$etat"
. "$etat"
su_psql() { PGOPTIONS="-c search_path=cadrelia" psql -X -q -A -t -v ON_ERROR_STOP=1 -h "$PG_DOSSIER" -p "$PG_PORT" -U postgres "$@"; }
su_psql -d postgres -c "CREATE DATABASE cadrelia"
su_psql -d cadrelia -f "$racine/packaging/cadrelia-serveur.sql" >/dev/null
su_psql -d cadrelia -c "CREATE ROLE maitresse LOGIN PASSWORD 'tableau' IN ROLE cadrelia_enseignant;"
printf '127.0.0.1:*:*:maitresse:tableau\n' >"$temp/pgpass"
chmod 600 "$temp/pgpass"
export PGPASSFILE=$temp/pgpass
enseignant="host=127.0.0.1 port=$PG_PORT dbname=cadrelia user=maitresse"

remplir() { # classes
  su_psql -d cadrelia -c "TRUNCATE ensembles CASCADE;
    INSERT INTO ensembles (cle, eleve, ensemble, debut, fin, etat, score)
      SELECT k || '-' || c || '-' || s, 'C' || k || ' Élève ' || c,
             (ARRAY['Heures entières, de 0h à 12h', 'Heures et minutes, simples, de 0h à 12h', 'Quarts et demies'])[1 + s % 3],
             to_char(timestamp '2026-09-01 09:00' + s * interval '13 hours', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS'),
             NULL, 1, 15
      FROM generate_series(1, $1) k, generate_series(1, 30) c, generate_series(1, 200) s;
    INSERT INTO questions (uid, ensemble, quand, niveau, heure_cible, minutes_cible, reponse, reponse_heure,
                           reponse_minutes, verdict, message, juste, erreurs)
      SELECT e.cle || '-' || n, e.cle, e.debut, 1 + n % 3, n % 24, (n * 5) % 60, 'x', n % 24, 0, 'HmatinetMinutes 1', '',
             (n % 5 > 0)::int, (n % 5 = 0)::int * (1 + n % 4)
      FROM ensembles e, generate_series(1, 24) n;
    ANALYZE;"
}

# A stand-in for the classes' policies: each child's class, the teacher's classes.
su_psql -d cadrelia -c "CREATE TABLE cadrelia.mesure_eleves (eleve text PRIMARY KEY, classe int NOT NULL);
  CREATE TABLE cadrelia.mesure_acces (classe int, login name, PRIMARY KEY (login, classe));
  GRANT SELECT ON cadrelia.mesure_eleves, cadrelia.mesure_acces TO cadrelia_enseignant;
  CREATE INDEX ensembles_eleve_debut ON cadrelia.ensembles (eleve, debut);
  CREATE POLICY mesure ON cadrelia.ensembles USING (eleve IN (SELECT m.eleve FROM cadrelia.mesure_eleves m
    JOIN cadrelia.mesure_acces a ON a.classe = m.classe WHERE a.login = current_user));
  CREATE POLICY mesure ON cadrelia.questions USING (ensemble IN (SELECT cle FROM cadrelia.ensembles));"

echo "== 30 classes x 30 children x 200 sets x 24 questions, loading"
debut=$(date +%s.%N)
remplir 30
su_psql -d cadrelia -c "INSERT INTO mesure_eleves SELECT DISTINCT eleve, substr(eleve, 2, strpos(eleve, ' ') - 2)::int FROM ensembles;
  INSERT INTO mesure_acces VALUES (3, 'maitresse'), (17, 'maitresse'); ANALYZE;"
printf 'loaded in %.1f s: %s questions\n' "$(echo "$(date +%s.%N) - $debut" | bc)" "$(su_psql -d cadrelia -c 'SELECT count(*) FROM questions')"

vue() { (cd "$construction/bench" && QT_QPA_PLATFORM=offscreen "$construction/bench/vue_serveur" "$enseignant" "$essais" 2>/dev/null); }
echo "== the teacher sees 2 classes of 30, by the policies"
su_psql -d cadrelia -c "ALTER TABLE ensembles ENABLE ROW LEVEL SECURITY; ALTER TABLE questions ENABLE ROW LEVEL SECURITY;"
vue
echo "== the same server, policies off: the teacher sees the 30 classes"
su_psql -d cadrelia -c "ALTER TABLE ensembles DISABLE ROW LEVEL SECURITY; ALTER TABLE questions DISABLE ROW LEVEL SECURITY;"
vue
echo "== a server holding those 2 classes only"
remplir 2
vue
