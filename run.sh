#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo databases on the first
# run (printing the demo log-in) and starts Orvan on the embedded databases.
# Give --db TEXT (or set ORVAN_DB) to use other databases.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
db="${ORVAN_DB:-sqlite:${XDG_DATA_HOME:-$HOME/.local/share}/orvan/db}"
folder="${db#sqlite:}"
if [ "$db" != "$folder" ] && [ ! -f "$folder/CLINICAL_AREA.db" ]; then
  build/orvan-admin --db "$db" demo
fi
exec build/orvan --db "$db" "$@"
