#!/bin/sh
# Builds Quillmoor with its tests (installing what is missing) and runs every test.
# QUILLMOOR_SANITIZE=1 builds into build-sanitize with AddressSanitizer and UBSan instead.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
sh "$root/scripts/setup.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
if [ "${QUILLMOOR_SANITIZE:-0}" = 1 ]; then
    build="$root/build-sanitize"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLMOOR_SANITIZE=ON \
        -DQUILLMOOR_BENCH=OFF -DQUILLMOOR_ASSETS=OFF >/dev/null
    export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
    build="$root/build"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$jobs"
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
