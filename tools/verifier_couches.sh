#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each folder is a library and includes only from itself and the layers below it, so that the lesson's rules
# and the element layer never come to depend on the window. Prints every include that breaks this.
set -eu
racine=${1:-$(cd "$(dirname "$0")/.." && pwd)}

declare -A permis=(
  [core]="core"
  [sound]="core sound"
  [results]="core results"
  [elements]="core elements"
  [reports]="core results elements reports"
  [window]="core sound results elements reports window"
  [app]="core sound results elements reports window app"
)

fautes=0
for couche in "${!permis[@]}"; do
  while IFS=: read -r fichier ligne inclus; do
    dossier=${inclus#*\"}
    dossier=${dossier%%/*}
    if [[ " ${permis[$couche]} " != *" $dossier "* ]]; then
      echo "$fichier:$ligne: the $couche layer includes from $dossier/"
      fautes=$((fautes + 1))
    fi
  done < <(grep -n '#include "[^"]*/' "$racine/$couche"/*.cpp "$racine/$couche"/*.h 2>/dev/null || true)
done
[ "$fautes" -eq 0 ]
