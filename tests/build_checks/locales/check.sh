#!/usr/bin/env bash
# Every locale a test asks for by name is one test.sh makes, so the suite
# finds it on a fresh machine as under CI.
set -euo pipefail
cd "$1"
made=$(grep -E '^[[:space:]]*scripts/ensure-locale\.sh' test.sh || true)
status=0
for name in $(grep -rhoE '"[a-z]{2}_[A-Z]{2}\.UTF-8"' tests --include='*.cpp' --include='*.h' | tr -d '"' | sort -u); do
  if ! grep -qF -- " $name" <<<"$made"; then
    echo "test.sh does not make $name, which a test asks for (scripts/ensure-locale.sh)"
    status=1
  fi
done
[ $status -eq 0 ] && echo "test.sh makes every locale the tests ask for"
exit $status
