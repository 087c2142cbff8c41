#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Stops the private PostgreSQL that pg_demarrer.sh started and removes its folder.
# Usage: pg_arreter.sh <state file>
set -u
etat=$1
[ -f "$etat" ] || exit 0
. "$etat"
if [ "$(id -u)" -eq 0 ]; then
  runuser -u "$PG_COMPTE" -- "$PG_BIN/pg_ctl" -D "$PG_DONNEES" -m immediate -w stop >/dev/null 2>&1
else
  "$PG_BIN/pg_ctl" -D "$PG_DONNEES" -m immediate -w stop >/dev/null 2>&1
fi
case "$PG_DOSSIER" in /tmp/cadrelia-pg.*) rm -rf "$PG_DOSSIER" ;; esac
rm -f "$etat"
