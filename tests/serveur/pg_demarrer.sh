#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a private PostgreSQL for the server tests: a new cluster in a temporary folder, owned by an
# unprivileged account (PostgreSQL refuses to run as root), on a free local port. Writes what the
# tests need to know into the file given, as shell assignments; pg_arreter.sh stops it.
# Usage: pg_demarrer.sh <state file>
set -eu
etat=$1
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/initdb" ] || { echo "PostgreSQL server not installed (tools/paquets.sh)" >&2; exit 1; }

if [ "$(id -u)" -eq 0 ]; then
  compte=nobody
  en() { runuser -u "$compte" -- "$@"; }
else
  compte=$(id -un)
  en() { "$@"; }
fi
dossier=$(mktemp -d /tmp/cadrelia-pg.XXXXXX)
chmod 755 "$dossier"
chown "$compte" "$dossier"
en "$bin/initdb" -D "$dossier/donnees" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$dossier/initdb.log"
# Children log in over TCP with a password, as in a school; the superuser uses the private socket.
cat >"$dossier/donnees/pg_hba.conf" <<HBA
local all postgres trust
host all all 127.0.0.1/32 scram-sha-256
HBA
for essai in 1 2 3 4 5 6 7 8; do
  port=$((20000 + RANDOM % 20000))
  if en "$bin/pg_ctl" -D "$dossier/donnees" -l "$dossier/serveur.log" -w -t 30 \
       -o "-p $port -k $dossier -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=100" start >/dev/null; then
    cat >"$etat" <<ETAT
PG_BIN=$bin
PG_DOSSIER=$dossier
PG_DONNEES=$dossier/donnees
PG_PORT=$port
PG_COMPTE=$compte
ETAT
    exit 0
  fi
done
echo "PostgreSQL did not start:" >&2
cat "$dossier/serveur.log" >&2
rm -rf "$dossier"
exit 1
