#!/usr/bin/env bash
# Installs what is missing (packages and the locales the tests use), builds,
# starts a throwaway PostgreSQL on 127.0.0.1 and runs every test on SQLite and
# on PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
# The locales the tests ask for: a workstation whose numbers take a decimal comma.
scripts/ensure-locale.sh de_DE.UTF-8
scripts/build.sh
if ! source scripts/pg-throwaway.sh; then
  if [ "${CI:-}" = "true" ]; then
    echo "PostgreSQL did not start: the run fails under CI." >&2
    exit 1
  fi
  echo "PostgreSQL did not start: its tests are skipped." >&2
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build -j "$(nproc)" --timeout 600 --output-on-failure
