#!/usr/bin/env bash
# Installs the Debian packages Orvan needs to build, run and test, when missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config mold
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  libsqlite3-dev libsodium-dev libxlsxwriter-dev libpq-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  postgresql poppler-utils unzip fonts-dejavu-core locales
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
