#!/bin/bash
# The parser fuzz targets (fuzz/) in a clang build of their own with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/fuzz.sh [--build-dir DIR] [--seconds N] [--jobs N] [--parallel N] [build | run] [target...]
# With no command: builds, then runs every target (or the ones named) for
# --seconds (default 600), --parallel at once (default half the cores), and
# prints each target's executions and findings. "build" only builds; "run"
# only runs. New inputs go to DIR/corpus/<target>, findings to
# DIR/findings/<target>/; keep a crashing input in fuzz/regressions/<target>/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
seconds=600
jobs="$(nproc)"
parallel=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))
command=all
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --build-dir) build="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --parallel) parallel="$2"; shift 2 ;;
        build|run) command="$1"; shift ;;
        -*) echo "unknown option $1" >&2; exit 2 ;;
        *) targets+=("$1"); shift ;;
    esac
done

clangxx="$(command -v clang++ || command -v clang++-14 || true)"
clangc="$(command -v clang || command -v clang-14 || true)"
if [ -z "$clangxx" ] || [ -z "$clangc" ]; then
    echo "clang is not installed (scripts/packages-test.txt lists it)" >&2
    exit 1
fi

do_build() {
    if [ ! -f "$build/build.ninja" ]; then
        local flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
        local launcher=()
        if command -v ccache >/dev/null; then
            launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
        fi
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_C_COMPILER="$clangc" -DCMAKE_CXX_COMPILER="$clangxx" \
            -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "${launcher[@]}" \
            -DVISTREL_ONLY="platform;core;storage;updater;eventconv;fuzz" -DVISTREL_FUZZ_ENGINE=ON
    fi
    cmake --build "$build" --target fuzz_targets -j "$jobs"
}

run_one() {
    local t="$1" exe="$build/fuzz/fuzz_$1"
    mkdir -p "$build/corpus/$t" "$build/findings/$t"
    local dirs=("$build/corpus/$t")
    for d in "$root/fuzz/regressions/$t" "$root/fuzz/seeds/$t" "$build/fuzz/seeds/$t"; do
        [ -d "$d" ] && dirs+=("$d")
    done
    local dict=()
    [ -f "$root/fuzz/dicts/$t.dict" ] && dict=(-dict="$root/fuzz/dicts/$t.dict")
    # Every input is a folder of files: a private scratch folder in memory
    # where there is one, removed afterwards.
    local base=/dev/shm
    [ -d "$base" ] && [ -w "$base" ] || base="$build"
    local scratch
    scratch="$(mktemp -d "$base/vistrel-fuzz-$t.XXXXXX")"
    # An interrupted run leaves no folder behind in memory either.
    trap 'rm -rf "$scratch"' EXIT
    trap 'exit 130' INT TERM
    # Leaks are looked for as well; a finding makes the run fail.
    local rc=0
    TMPDIR="$scratch" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
        "$exe" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 "${dict[@]}" \
        -artifact_prefix="$build/findings/$t/" "${dirs[@]}" || rc=$?
    rm -rf "$scratch"
    return $rc
}

all_targets() {
    sed -n 's/^set(vistrel_fuzz_targets \(.*\))$/\1/p' "$root/fuzz/CMakeLists.txt"
}

[ ${#targets[@]} -gt 0 ] || read -r -a targets <<<"$(all_targets)"
if [ "$command" != run ]; then
    do_build
fi
if [ "$command" = run ]; then
    for t in "${targets[@]}"; do run_one "$t"; done
elif [ "$command" = all ]; then
    # Each target logs to DIR/findings/<target>.log.
    failed=0
    pids=()
    names=()
    for t in "${targets[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 1; done
        mkdir -p "$build/findings"
        run_one "$t" >"$build/findings/$t.log" 2>&1 &
        pids+=($!)
        names+=("$t")
    done
    for i in "${!pids[@]}"; do
        t="${names[$i]}"
        rc=0
        wait "${pids[$i]}" || rc=$?
        runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/findings/$t.log" | tail -n 1)"
        found="$(find "$build/findings/$t" -type f | wc -l)"
        if [ "$rc" -eq 0 ]; then
            echo "fuzz_$t: ${runs:-?} executions, no finding"
        else
            echo "fuzz_$t: ${runs:-?} executions, FINDING ($found inputs in $build/findings/$t/), see $build/findings/$t.log"
            failed=1
        fi
    done
    exit $failed
fi
