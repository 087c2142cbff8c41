#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's paints while the path to the school's server freezes: a private PostgreSQL with a class's
# names, a proxy in between (coupure.py) stopped with SIGSTOP for 10 s while the window plays and presses
# "Élève…", for a classroom login and a teacher's; then the teacher's results window opened, "Actualiser"
# pressed and the class exported while it is stopped.
# Usage: bench/gel_bench.sh [build folder]   (after building it, e.g. build-dev)
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build-dev}" && pwd)
. "$racine/bench/serveur_prive.sh"
login salle craie cadrelia_poste
login maitresse tableau cadrelia_enseignant
su_psql -d cadrelia -c "INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut)
                        SELECT 'k' || i, 'Enfant ' || i, 'x', '2026-03-02' FROM generate_series(1, 30) i;"
port_proxy=$((PG_PORT + 1))
python3 "$racine/bench/coupure.py" "$port_proxy" "$PG_PORT" & proxy=$!
sleep 0.5
for login in salle maitresse; do
  echo "== $login"
  HOME=$temp QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
    "$construction/bench/gel" "host=127.0.0.1 port=$port_proxy dbname=cadrelia user=$login" "$proxy" ${GEL_SECONDES:-10}
done
# GEL_AVANT: another build folder (an older commit's), whose results window is measured after this one's.
for vue in "$construction" ${GEL_AVANT:+"$GEL_AVANT"}; do
  echo "== maitresse, the results window ($vue)"
  HOME=$temp QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
    "$vue/bench/gel_vue" "host=127.0.0.1 port=$port_proxy dbname=cadrelia user=maitresse" "$proxy" ${GEL_SECONDES:-10}
done
