#!/usr/bin/env bash
# Configures and builds Orvan into build/: the targets given (e.g. orvan
# orvan-admin), or everything with its tests and benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build "$@"
