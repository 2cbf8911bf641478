#!/bin/bash
# Builds Vistrel alone (no tests, benchmarks or fuzz targets) into build-run/
# and starts it; arguments are handed to the program. Only the packages that
# building and running need are installed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export VISTREL_BUILD_DIR="${VISTREL_BUILD_DIR:-$root/build-run}"
export VISTREL_CMAKE_ARGS="${VISTREL_CMAKE_ARGS:-} -DBUILD_TESTING=OFF"
export VISTREL_PACKAGE_LISTS="build run"
bash "$root/scripts/build.sh"
exec "$VISTREL_BUILD_DIR/bin/Vistrel" "$@"
