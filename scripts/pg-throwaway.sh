#!/usr/bin/env bash
# Usage: source scripts/pg-throwaway.sh  — starts a PostgreSQL server of its own
# on 127.0.0.1 in a temporary folder, exports ORVAN_TEST_PG and stops the
# server when the calling shell exits.  Returns non-zero when it cannot start,
# after printing what initdb, pg_ctl and the server said.
#
# The port is one no socket holds, outside the kernel's range of ports for
# client connections (a connection may hold any port of that range when the
# server binds it); a start that fails all the same is tried on another port.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  # Run as a program, the server would stop as it ends, and the variable
  # would never reach the calling shell.
  echo "Source it, so the server and ORVAN_TEST_PG stay with your shell: source scripts/pg-throwaway.sh" >&2
  exit 2
fi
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

# A free TCP port outside the client range, or nothing.
orvan_pg_free_port() {
  local low=32768 high=60999 from=20000 to=39999 port used tries
  read -r low high </proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || true
  if [ $((low - 1 - 10000)) -ge 2000 ]; then
    from=10000 to=$((low - 1))
  elif [ $((65535 - high)) -ge 2000 ]; then
    from=$((high + 1)) to=65535
  fi
  # Every local port a TCP socket holds (listening or connected), in decimal.
  used=" $(awk 'FNR > 1 { split($2, a, ":"); print a[2] }' /proc/net/tcp /proc/net/tcp6 2>/dev/null |
           while read -r hex; do printf '%d ' "0x$hex"; done)"
  for tries in $(seq 1 200); do
    port=$((from + (RANDOM * 32768 + RANDOM) % (to - from + 1)))
    case "$used" in *" $port "*) continue ;; esac
    echo "$port"
    return 0
  done
  return 1
}

"${as_pg[@]}" "$pg_bin/initdb" -D "$ORVAN_PG_DIR/data" -A trust -U postgres --no-locale -E UTF8 >"$ORVAN_PG_DIR/initdb.log" 2>&1 || {
  echo "initdb failed:" >&2
  cat "$ORVAN_PG_DIR/initdb.log" >&2
  rm -rf "$ORVAN_PG_DIR"
  return 1
}
orvan_pg_started=""
for attempt in 1 2 3 4 5; do
  port=$(orvan_pg_free_port) || continue
  if "${as_pg[@]}" "$pg_bin/pg_ctl" -D "$ORVAN_PG_DIR/data" -w -t 120 -l "$ORVAN_PG_DIR/server.log" \
    -o "-p $port -k $ORVAN_PG_DIR -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=400" \
    start >>"$ORVAN_PG_DIR/pg_ctl.log" 2>&1; then
    orvan_pg_started=1
    break
  fi
done
if [ -z "$orvan_pg_started" ]; then
  echo "PostgreSQL did not start; pg_ctl said:" >&2
  cat "$ORVAN_PG_DIR/pg_ctl.log" >&2
  echo "--- the server's log:" >&2
  cat "$ORVAN_PG_DIR/server.log" >&2 2>/dev/null
  rm -rf "$ORVAN_PG_DIR"
  return 1
fi
ORVAN_PG_STOP="${as_pg[*]} $pg_bin/pg_ctl -D $ORVAN_PG_DIR/data -m immediate stop"
trap 'eval "$ORVAN_PG_STOP" >/dev/null 2>&1; rm -rf "$ORVAN_PG_DIR"' EXIT
export ORVAN_TEST_PG="postgresql://postgres@127.0.0.1:$port/postgres"
echo "Throwaway PostgreSQL on 127.0.0.1:$port"
