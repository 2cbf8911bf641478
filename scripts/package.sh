#!/bin/bash
# The Debian package of a build (build/, or VISTREL_BUILD_DIR):
#   package.sh make      writes build/package/vistrel_<version>_<arch>.deb
#   package.sh install   installs it with apt-get, as a user would
#   package.sh remove    purges it and fails if anything of it stays
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VISTREL_BUILD_DIR:-$root/build}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
case "${1:-}" in
make)
    rm -rf "$build/package"
    (cd "$build" && cpack -G DEB -B "$build/package" >"$build/package.log" 2>&1) || {
        tail -40 "$build/package.log" >&2
        exit 1
    }
    ls "$build"/package/vistrel_*.deb
    ;;
install)
    deb="$(ls "$build"/package/vistrel_*.deb)"
    $SUDO apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
    dpkg-query -W -f='${Package} ${Version} ${Status}\n' vistrel
    ;;
remove)
    $SUDO apt-get purge -y -qq vistrel >/dev/null
    left=()
    for p in /usr/bin/Vistrel /usr/bin/Renewel /usr/bin/eventconv /usr/lib/vistrel /usr/share/vistrel \
        /usr/share/doc/vistrel /usr/share/man/man1/Vistrel.1.gz /usr/share/mime/packages/vistrel.xml \
        /usr/share/applications/example.vistrel.Vistrel.desktop \
        /usr/share/metainfo/example.vistrel.Vistrel.metainfo.xml; do
        [ ! -e "$p" ] || left+=("$p")
    done
    # The triggers refreshed the MIME and desktop caches.
    grep -qs 'vistrel' /usr/share/mime/globs2 && left+=("/usr/share/mime/globs2 still names vistrel")
    grep -qs 'example.vistrel' /usr/share/applications/mimeinfo.cache &&
        left+=("/usr/share/applications/mimeinfo.cache still names Vistrel")
    if dpkg-query -W -f='${Status}' vistrel 2>/dev/null | grep -qv 'not-installed'; then
        left+=("dpkg still knows vistrel: $(dpkg-query -W -f='${Status}' vistrel)")
    fi
    if ((${#left[@]})); then
        printf 'left behind by apt-get remove: %s\n' "${left[@]}" >&2
        exit 1
    fi
    echo "vistrel removed; nothing of it stays"
    ;;
*)
    echo "usage: package.sh make | install | remove" >&2
    exit 2
    ;;
esac
