#!/usr/bin/env bash
# Installs what is missing, builds the two programs, creates the demo
# databases when the chosen databases hold no schema yet (printing the demo
# log-in) and starts Orvan.  Give --db TEXT (or set ORVAN_DB) to use other
# databases.  A --db without its value (the last word, followed by another
# option, or blank) is refused before anything is installed, built or made.
set -euo pipefail
cd "$(dirname "$0")"
db="${ORVAN_DB:-sqlite:${XDG_DATA_HOME:-$HOME/.local/share}/orvan/db}"
given=""
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  value=""
  case "${args[$i]}" in
    --db)
      # An option after it is not its value: it stays a word of its own.
      next="${args[$((i + 1))]:-}"
      if [[ "$next" != -* ]]; then
        value="$next"
        i=$((i + 1))
      fi
      ;;
    --db=*) value="${args[$i]#--db=}" ;;
    *) continue ;;
  esac
  if [ -z "${value//[[:space:]]/}" ]; then
    echo "The database address is missing: give it with --db TEXT." >&2
    echo "usage: $0 [--db TEXT]" >&2
    exit 2
  fi
  if [ -z "$given" ]; then
    db="$value"
    given=1
  fi
done
scripts/deps.sh
scripts/build.sh orvan orvan-admin
status=0
build/orvan-admin --db "$db" has-schema || status=$?
if [ "$status" -eq 3 ]; then
  build/orvan-admin --db "$db" demo
elif [ "$status" -ne 0 ]; then
  exit "$status"
fi
exec build/orvan --db "$db" "$@"
