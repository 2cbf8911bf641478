#!/bin/bash
# Installs what is missing, then configures and builds with Ninja into build/.
# VISTREL_PACKAGE_LISTS names the package lists to install (default: all).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck disable=SC2086
bash "$root/scripts/install-deps.sh" ${VISTREL_PACKAGE_LISTS:-}
build="${VISTREL_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
    # shellcheck disable=SC2086
    cmake -S "$root" -B "$build" -G Ninja ${VISTREL_CMAKE_ARGS:-}
fi
cmake --build "$build" -j "$(nproc)"
