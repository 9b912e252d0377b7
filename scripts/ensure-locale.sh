#!/usr/bin/env bash
# Usage: scripts/ensure-locale.sh en_US.UTF-8 [more...]
# Generates each named locale that `locale -a` does not list yet (Debian's
# locales package: /etc/locale.gen and locale-gen).
set -euo pipefail
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
missing=()
for name in "$@"; do
  # `locale -a` spells "en_US.UTF-8" as "en_US.utf8".
  listed=$(echo "$name" | sed 's/\.UTF-8$/.utf8/I')
  locale -a 2>/dev/null | grep -qix "$listed" || missing+=("$name")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if ! command -v locale-gen >/dev/null; then
  echo "locale-gen not found: install the locales package (scripts/deps.sh)" >&2
  exit 1
fi
for name in "${missing[@]}"; do
  charset=${name#*.}
  if grep -q "^# *$name $charset" /etc/locale.gen; then
    $SUDO sed -i "s/^# *\($name $charset\)/\1/" /etc/locale.gen
  elif ! grep -q "^$name $charset" /etc/locale.gen; then
    echo "$name $charset" | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
done
$SUDO locale-gen >/dev/null
for name in "${missing[@]}"; do
  listed=$(echo "$name" | sed 's/\.UTF-8$/.utf8/I')
  locale -a | grep -qix "$listed" || { echo "The locale $name could not be generated." >&2; exit 1; }
done
