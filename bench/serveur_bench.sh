#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The school's server under a class: a private PostgreSQL, 30 computers (processes of tests/serveur/joueur,
# playing through the real results store) of 200 questions each, the server stopped with
# "pg_ctl stop -m immediate" and started again twice during the run, one computer's network cut for 30 s
# (a proxy stopped); then every row is counted. Then the latency of one question to the server, the
# "Vérification" handler with the server up and down, and the teacher's class view over 30 x 200 x 24.
# Usage: bench/serveur_bench.sh [build folder]   (after building it, e.g. build-dev)
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build-dev}" && pwd)
. "$racine/bench/serveur_prive.sh"
login salle craie cadrelia_poste
login maitresse tableau cadrelia_enseignant
en() { if [ "$(id -u)" -eq 0 ]; then runuser -u "$PG_COMPTE" -- "$@"; else "$@"; fi; }
redemarrer() {
  en "$PG_BIN/pg_ctl" -D "$PG_DONNEES" -m immediate -w stop >/dev/null
  sleep 1
  en "$PG_BIN/pg_ctl" -D "$PG_DONNEES" -l "$PG_DOSSIER/serveur.log" -w \
    -o "-p $PG_PORT -k $PG_DOSSIER -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=100" start >/dev/null
}
poste="host=127.0.0.1 port=$PG_PORT dbname=cadrelia user=salle"
enseignant="host=127.0.0.1 port=$PG_PORT dbname=cadrelia user=maitresse"
port_proxy=$((PG_PORT + 1))
python3 "$racine/bench/coupure.py" "$port_proxy" "$PG_PORT" & proxy=$!
sleep 0.5

echo "== 30 computers x 200 questions, two crashes of the server, one computer's network cut for 30 s"
debut=$(date +%s.%N)
pids=()
for i in $(seq 1 30); do
  connexion=$poste
  [ "$i" -eq 1 ] && connexion="host=127.0.0.1 port=$port_proxy dbname=cadrelia user=salle"
  "$construction/tests/serveur/joueur" "$temp/poste$i" "$connexion" "Élève $i" 200 150 >/dev/null 2>"$temp/joueur$i.log" &
  pids+=($!)
done
sleep 5; kill "$proxy"; proxy=; echo "network of computer 1 cut"
sleep 5; redemarrer; echo "server crashed and started again"
sleep 10; redemarrer; echo "server crashed and started again"
sleep 15; python3 "$racine/bench/coupure.py" "$port_proxy" "$PG_PORT" & proxy=$!; echo "network of computer 1 back"
echecs=0
for p in "${pids[@]}"; do wait "$p" || echecs=$((echecs + 1)); done
fin=$(date +%s.%N)
lignes=$(su_psql -d cadrelia -c "SELECT count(*) FROM questions")
distinctes=$(su_psql -d cadrelia -c "SELECT count(DISTINCT uid) FROM questions")
par_ordi=$(su_psql -d cadrelia -c "SELECT min(n) || '..' || max(n) FROM (SELECT count(*) n FROM questions q JOIN ensembles e ON e.cle = q.ensemble GROUP BY e.eleve) t")
printf 'rows on the server: %s (expected 6000), distinct identifiers: %s, per computer: %s, computers that failed: %d, run %.1f s\n' \
  "$lignes" "$distinctes" "$par_ordi" "$echecs" "$(echo "$fin - $debut" | bc)"

echo "== one question to the server, and the teacher's class view over 30 x 200 x 24"
su_psql -d cadrelia -c "DELETE FROM ensembles;
  INSERT INTO ensembles (cle, eleve, ensemble, debut, fin, etat, score)
    SELECT 'e' || c || '-' || s, 'Élève ' || c, 'Heures entières, de 0h à 12h',
           to_char(timestamp '2026-01-05 09:00' + s * interval '1 hour', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS'),
           NULL, 1, 15 FROM generate_series(1, 30) c, generate_series(1, 200) s;
  INSERT INTO questions (uid, ensemble, quand, niveau, heure_cible, minutes_cible, reponse, reponse_heure,
                         reponse_minutes, verdict, message, juste)
    SELECT 'q' || c || '-' || s || '-' || n, 'e' || c || '-' || s, '2026-01-05T09:00:00.000', 1 + n % 3, n % 12, 0,
           (n % 12) || ' h 00', n % 12, 0, 'Hmatin 1', 'Super !', (n % 5 > 0)::int
    FROM generate_series(1, 30) c, generate_series(1, 200) s, generate_series(1, 24) n;
  ANALYZE;"
"$construction/bench/serveur" "$poste" "$enseignant" 200

echo "== the \"Vérification\" handler with the server up, then down"
mkdir -p "$temp/config/cadrelia"
echo "connexion=$poste" >"$temp/config/cadrelia/serveur.conf"
(cd "$construction/bench" && XDG_CONFIG_HOME=$temp/config QT_QPA_PLATFORM=offscreen ./verification 400) | sed 's/^/server up: /'
en "$PG_BIN/pg_ctl" -D "$PG_DONNEES" -m immediate -w stop >/dev/null
(cd "$construction/bench" && XDG_CONFIG_HOME=$temp/config QT_QPA_PLATFORM=offscreen ./verification 400 2>/dev/null) | sed 's/^/server down: /'
(cd "$construction/bench" && QT_QPA_PLATFORM=offscreen ./verification 400) | sed 's/^/no server: /'
