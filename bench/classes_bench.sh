#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A school's server of 30 classes x 30 pupils x 200 sets x 24 questions, and the class view of a teacher of
# 2 of them, which row level security limits to her classes' rows.
# Usage: bench/classes_bench.sh [build folder]   (after building it)
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build}" && pwd)
. "$racine/bench/serveur_prive.sh"
login maitresse tableau cadrelia_enseignant
debut=$(date +%s.%N)
su_psql -d cadrelia <<'SQL'
INSERT INTO cadrelia.classes SELECT 'Classe ' || c FROM generate_series(1, 30) c;
INSERT INTO cadrelia.enseignants_classes VALUES ('Classe 7', 'maitresse'), ('Classe 21', 'maitresse');
INSERT INTO cadrelia.inscrits SELECT 'Classe ' || c, 'Élève ' || p FROM generate_series(1, 30) c, generate_series(1, 30) p;
-- Loaded as the rows the computers would send, without the per-row triggers that name their class.
ALTER TABLE cadrelia.ensembles DISABLE TRIGGER USER;
ALTER TABLE cadrelia.questions DISABLE TRIGGER USER;
INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut, fin, etat, score, classe)
    SELECT c || '-' || p || '-' || s, 'Élève ' || p, 'Heures entières, de 0h à 12h',
           to_char(timestamp '2026-09-01' + s * interval '1 hour', 'YYYY-MM-DD"T"HH24:MI:SS.MS'), '', 1, 15, 'Classe ' || c
    FROM generate_series(1, 30) c, generate_series(1, 30) p, generate_series(1, 200) s;
INSERT INTO cadrelia.questions (uid, ensemble, quand, niveau, heure_cible, minutes_cible, reponse, verdict, juste,
                                erreurs, classe)
    SELECT e.cle || '-' || n, e.cle, e.debut, 1 + (n - 1) / 9, n % 12, 0, '3 h 00', 'Hmatin 1', (n % 4 <> 0)::int,
           CASE WHEN n % 4 = 0 THEN 1 ELSE 0 END, e.classe
    FROM cadrelia.ensembles e, generate_series(1, 24) n;
ALTER TABLE cadrelia.ensembles ENABLE TRIGGER USER;
ALTER TABLE cadrelia.questions ENABLE TRIGGER USER;
VACUUM ANALYZE cadrelia.ensembles;
VACUUM ANALYZE cadrelia.questions;
SQL
fin=$(date +%s.%N)
printf 'loaded %s sets and %s questions in %.0f s\n' "$(su_psql -d cadrelia -c 'SELECT count(*) FROM cadrelia.ensembles')" \
  "$(su_psql -d cadrelia -c 'SELECT count(*) FROM cadrelia.questions')" "$(echo "$fin - $debut" | bc)"
"$construction/bench/vue_classes" "host=127.0.0.1 port=$PG_PORT dbname=cadrelia user=maitresse"
