#!/usr/bin/env bash
# Configures and builds Orvan into build/: the targets given (e.g. orvan
# orvan-admin), or everything with its tests and benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
# Under CI every compiler warning is an error.
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVAN_WERROR="$werror" >/dev/null
ninja -C build "$@"
