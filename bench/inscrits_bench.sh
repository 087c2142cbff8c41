#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "Classe…" with a teacher's login on a private PostgreSQL of 30 classes of 30 pupils, 200 sets of 24 questions
# each: the time of each change the editor sends, the class read back with it.
# Usage: bench/inscrits_bench.sh [build folder] [runs]
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build}" && pwd)
essais=${2:-9}
. "$racine/bench/serveur_prive.sh"
login maitresse tableau cadrelia_enseignant

# Loaded as the superuser, each row's class given here rather than by the triggers.
debut=$(date +%s.%N)
su_psql -d cadrelia -c "INSERT INTO classes SELECT 'C' || c FROM generate_series(1, 30) c;
  INSERT INTO enseignants_classes VALUES ('C1', 'maitresse'), ('C2', 'maitresse');
  INSERT INTO inscrits SELECT 'C' || c, 'Élève ' || p FROM generate_series(1, 30) c, generate_series(1, 30) p;
  ALTER TABLE ensembles DISABLE TRIGGER USER; ALTER TABLE questions DISABLE TRIGGER USER;
  INSERT INTO ensembles (cle, eleve, classe, ensemble, debut, etat, score)
    SELECT i.classe || '-' || i.prenom || '-' || s, i.prenom, i.classe, 'x', '2026-09-01', 1, 15
    FROM inscrits i, generate_series(1, 200) s WHERE i.prenom <> 'Sans prénom';
  INSERT INTO questions (uid, ensemble, classe, quand, niveau, heure_cible, minutes_cible, reponse, verdict, juste)
    SELECT e.cle || '-' || n, e.cle, e.classe, e.debut, 1, n % 12, 0, 'x', 'Hmatin 1', 1
    FROM ensembles e, generate_series(0, 23) n;
  ALTER TABLE ensembles ENABLE TRIGGER USER; ALTER TABLE questions ENABLE TRIGGER USER;
  ANALYZE;"
echo "server loaded in $(echo "$(date +%s.%N) - $debut" | bc) s: $(su_psql -d cadrelia -c 'SELECT count(*) FROM ensembles') sets, $(su_psql -d cadrelia -c 'SELECT count(*) FROM questions') questions"
"$construction/bench/inscrits" "host=127.0.0.1 port=$PG_PORT dbname=cadrelia user=maitresse" C1 "$essais"
