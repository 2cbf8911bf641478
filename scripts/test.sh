#!/bin/bash
# Builds everything and runs every test in parallel; fails when a test fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
cd "${VISTREL_BUILD_DIR:-$root/build}"
ctest -j "$(nproc)" --output-on-failure --timeout 600 "$@"
