#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's class view over a school's server of 30 classes x 30 children x 200 sets x 24 questions, on a
# private PostgreSQL: the teacher's login teaching 2 classes, which the server's row security policies
# keep to, then teaching all 30, then a server holding those 2 classes only.
# Usage: bench/vue_serveur_bench.sh [build folder] [runs]
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build}" && pwd)
essais=${2:-7}
. "$racine/bench/serveur_prive.sh"
login maitresse tableau cadrelia_enseignant
enseignant="host=127.0.0.1 port=$PG_PORT dbname=cadrelia user=maitresse"

# Classes C1 to Cn of 30 pupils each, 200 sets of 24 questions a pupil; loaded as the superuser, each row's
# class given here rather than by the class triggers, row by row, the sets' counts kept by the server as they
# are in a school; times in UTC, as the program writes them.
remplir() { # classes
  su_psql -d cadrelia -c "TRUNCATE classes CASCADE;
    INSERT INTO classes SELECT 'C' || k FROM generate_series(1, $1) k;
    INSERT INTO inscrits SELECT 'C' || k, 'Élève ' || c FROM generate_series(1, $1) k, generate_series(1, 30) c;
    INSERT INTO enseignants_classes VALUES ('C1', 'maitresse'), ('C2', 'maitresse');
    ALTER TABLE ensembles DISABLE TRIGGER classe_de_l_ensemble; ALTER TABLE questions DISABLE TRIGGER classe_de_la_question;
    INSERT INTO ensembles (cle, eleve, classe, ensemble, debut, fin, etat, score)
      SELECT k || '-' || c || '-' || s, 'Élève ' || c, 'C' || k,
             (ARRAY['Heures entières, de 0h à 12h', 'Heures et minutes, simples, de 0h à 12h', 'Quarts et demies'])[1 + s % 3],
             to_char(timestamp '2026-09-01 09:00' + s * interval '13 hours', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'),
             NULL, 1, 15
      FROM generate_series(1, $1) k, generate_series(1, 30) c, generate_series(1, 200) s;
    INSERT INTO questions (uid, ensemble, classe, quand, niveau, heure_cible, minutes_cible, reponse, reponse_heure,
                           reponse_minutes, verdict, message, juste, erreurs)
      SELECT e.cle || '-' || n, e.cle, e.classe, e.debut, 1 + n % 3, n % 24, (n * 5) % 60, 'x', n % 24, 0,
             'HmatinetMinutes 1', '', (n % 5 > 0)::int, (n % 5 = 0)::int * (1 + n % 4)
      FROM ensembles e, generate_series(1, 24) n;
    ALTER TABLE ensembles ENABLE TRIGGER classe_de_l_ensemble; ALTER TABLE questions ENABLE TRIGGER classe_de_la_question;"
  su_psql -d cadrelia -c "VACUUM ANALYZE"
}

vue() { (cd "$construction/bench" && QT_QPA_PLATFORM=offscreen "$construction/bench/vue_serveur" "$enseignant" "$essais" 2>/dev/null); }

echo "== 30 classes x 30 children x 200 sets x 24 questions, loading"
debut=$(date +%s.%N)
remplir 30
printf 'loaded in %.1f s: %s questions\n' "$(echo "$(date +%s.%N) - $debut" | bc)" "$(su_psql -d cadrelia -c 'SELECT count(*) FROM questions')"
echo "== the teacher of 2 classes of the 30, by the server's policies"
vue
echo "== the same server, the teacher of all 30 classes"
su_psql -d cadrelia -c "INSERT INTO enseignants_classes SELECT nom, 'maitresse' FROM classes ON CONFLICT DO NOTHING;"
vue
echo "== a server holding those 2 classes only"
remplir 2
vue
