# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmarks of the school's server, once racine is set: a private PostgreSQL for the run,
# stopped and removed on exit whatever happened, its database made by the shipped script; su_psql as its
# superuser, and `login NAME PASSWORD ROLE` for a login that libpq finds in the run's own password file. A
# proxy the script starts (its pid in proxy) is stopped with it, even if left frozen.
etat=$(mktemp)
temp=$(mktemp -d)
proxy=
trap '[ -z "$proxy" ] || { kill -CONT "$proxy"; kill "$proxy"; } 2>/dev/null; "$racine/tests/serveur/pg_arreter.sh" "$etat"; rm -rf "$temp" "$etat"' EXIT
"$racine/tests/serveur/pg_demarrer.sh" "$etat"
. "$etat"
su_psql() { PGOPTIONS="-c search_path=cadrelia" psql -X -q -A -t -v ON_ERROR_STOP=1 -h "$PG_DOSSIER" -p "$PG_PORT" -U postgres "$@"; }
su_psql -d postgres -c "CREATE DATABASE cadrelia"
su_psql -d cadrelia -f "$racine/packaging/cadrelia-serveur.sql" >/dev/null
export PGPASSFILE=$temp/pgpass
install -m 600 /dev/null "$PGPASSFILE"
login() {
  su_psql -d cadrelia -c "CREATE ROLE $1 LOGIN PASSWORD '$2' IN ROLE $3;"
  printf '127.0.0.1:*:*:%s:%s\n' "$1" "$2" >>"$PGPASSFILE"
}
