#!/bin/bash
# Builds everything and runs every test in parallel; fails when a test fails.
# In CI (VISTREL_CI=1), after the suite, the Debian package is made,
# installed with apt-get, its /usr/bin/Vistrel started on a desktop, and
# removed, with a check that nothing of it stays.
# --sanitize: the same with AddressSanitizer and UBSan, in build-asan/; any
# report fails its test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ "${1:-}" = "--sanitize" ]; then
    shift
    export VISTREL_BUILD_DIR="${VISTREL_BUILD_DIR:-$root/build-asan}"
    export VISTREL_CMAKE_ARGS="${VISTREL_CMAKE_ARGS:-} -DVISTREL_SANITIZE=ON"
    # The libFuzzer run builds its own sanitized copy; leaks at exit belong to
    # the libraries' caches, not to our use of memory.
    export VISTREL_FUZZ=0
    # The package is made of the ordinary build only.
    export VISTREL_SANITIZE_RUN=1
    # The X keyboard library hands strndup() a counted, unterminated buffer,
    # which the strict string check takes for an overflow.
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1:suppressions=$root/scripts/asan.supp}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
fi
bash "$root/scripts/build.sh"
cd "${VISTREL_BUILD_DIR:-$root/build}"
status=0
# Stacks a desktop check writes when the program stops answering.
started="$(mktemp)"
ctest -j "$(nproc)" --output-on-failure --timeout 600 "$@" || status=$?
if [ "${VISTREL_CI:-0}" = 1 ] && [ "${VISTREL_SANITIZE_RUN:-0}" != 1 ]; then
    # After the suite, so that no other test meets the installed program.
    bash "$root/scripts/package.sh" make || status=1
    if bash "$root/scripts/package.sh" install; then
        VISTREL_INSTALLED_CHECK=1 ctest --output-on-failure --timeout 600 -R '^tst_desktop_installed$' || status=$?
        bash "$root/scripts/package.sh" remove || status=1
    else
        status=1
    fi
fi
if [ "$status" -ne 0 ] && [ -f Testing/Temporary/LastTest.log ]; then
    # A long log is cut where it is shown: repeat what failed and where.
    echo "=== failures ==="
    grep -E -A2 '^(FAIL!|XPASS|QFATAL)' Testing/Temporary/LastTest.log | cut -c1-600 | head -80 || true
    find tests -name 'desktop-*stacks.txt' -newer "$started" 2>/dev/null | head -6 | while read -r f; do
        echo "=== $f: the main thread ==="
        sed -n '/^Thread 1 /,/^$/p' "$f" | cut -c1-300 | head -40
    done
    find tests \( -name 'desktop-*.output.txt' -o -name 'desktop-*.program.log' -o -name 'desktop-*.openbox.log' \) \
        -size +0 -newer "$started" 2>/dev/null | head -9 | while read -r f; do
        echo "=== $f: the last lines ==="
        tail -n 30 "$f" | cut -c1-300
    done
fi
rm -f "$started"
exit "$status"
