#!/usr/bin/env bash
# Configures and builds Orvan into build/: the targets given (e.g. orvan
# orvan-admin), or everything with its tests and benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
# Under CI every compiler warning is an error.
# CI keeps no binary to debug, so it builds without debug information.
werror=OFF debuginfo=ON
[ "${CI:-}" = "true" ] && werror=ON debuginfo=OFF
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVAN_WERROR="$werror" \
  -DORVAN_DEBUG_INFO="$debuginfo" >/dev/null
ninja -C build "$@"
