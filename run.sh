#!/usr/bin/env bash
# Installs what is missing, builds the two programs, creates the demo
# databases when the chosen databases hold no schema yet (printing the demo
# log-in) and starts Orvan.  Give --db TEXT (or set ORVAN_DB) to use other
# databases.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh orvan orvan-admin
db="${ORVAN_DB:-sqlite:${XDG_DATA_HOME:-$HOME/.local/share}/orvan/db}"
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[$i]}" in
    --db) db="${args[$((i + 1))]:-$db}" ;;
    --db=*) db="${args[$i]#--db=}" ;;
  esac
done
status=0
build/orvan-admin --db "$db" has-schema || status=$?
if [ "$status" -eq 3 ]; then
  build/orvan-admin --db "$db" demo
elif [ "$status" -ne 0 ]; then
  exit "$status"
fi
exec build/orvan --db "$db" "$@"
