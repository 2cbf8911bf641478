#!/bin/bash
# Installs what is missing, then configures and builds with Ninja into build/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="${VISTREL_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja ${VISTREL_CMAKE_ARGS:-}
fi
cmake --build "$build" -j "$(nproc)"
