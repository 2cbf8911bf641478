#!/bin/bash
# Builds Vistrel and starts it; arguments are handed to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
exec "${VISTREL_BUILD_DIR:-$root/build}/bin/Vistrel" "$@"
