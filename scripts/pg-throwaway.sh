#!/usr/bin/env bash
# Usage: source scripts/pg-throwaway.sh  — starts a PostgreSQL server of its own
# on 127.0.0.1 in a temporary folder, exports ORVAN_TEST_PG and stops the
# server when the calling shell exits.  Returns non-zero when it cannot start.
pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$pg_bin" ]; then
  echo "PostgreSQL server binaries not found" >&2
  return 1
fi
ORVAN_PG_DIR=$(mktemp -d /tmp/orvan-pg.XXXXXX)
as_pg=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres:postgres "$ORVAN_PG_DIR"
  as_pg=(runuser -u postgres --)
fi
port=$(( 20000 + RANDOM % 20000 ))
"${as_pg[@]}" "$pg_bin/initdb" -D "$ORVAN_PG_DIR/data" -A trust -U postgres --no-locale -E UTF8 >"$ORVAN_PG_DIR/initdb.log" 2>&1 || { cat "$ORVAN_PG_DIR/initdb.log" >&2; return 1; }
"${as_pg[@]}" "$pg_bin/pg_ctl" -D "$ORVAN_PG_DIR/data" -w -t 60 -l "$ORVAN_PG_DIR/server.log" \
  -o "-p $port -k $ORVAN_PG_DIR -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=400" \
  start >/dev/null || { cat "$ORVAN_PG_DIR/server.log" >&2; return 1; }
ORVAN_PG_STOP="${as_pg[*]} $pg_bin/pg_ctl -D $ORVAN_PG_DIR/data -m immediate stop"
trap 'eval "$ORVAN_PG_STOP" >/dev/null 2>&1; rm -rf "$ORVAN_PG_DIR"' EXIT
export ORVAN_TEST_PG="postgresql://postgres@127.0.0.1:$port/postgres"
echo "Throwaway PostgreSQL on 127.0.0.1:$port"
