#!/bin/sh
# Builds every fuzz target with clang and libFuzzer into build-fuzz (every library instrumented,
# AddressSanitizer and UBSan on), replays each seed corpus and fuzzes each target for
# QUILLMOOR_FUZZ_SECONDS seconds (default 5). What a run finds is kept in
# build-fuzz/tests/fuzz/found/<target>/; a crash leaves its input in the current folder.
# QUILLMOOR_JOBS bounds the build's and the tests' parallel jobs (default: every core).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
QUILLMOOR_FUZZ=1 sh "$root/scripts/setup.sh"
jobs="${QUILLMOOR_JOBS:-$(nproc 2>/dev/null || echo 2)}"
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMOOR_FUZZ=ON \
    -DQUILLMOOR_TESTS=OFF -DQUILLMOOR_BENCH=OFF -DQUILLMOOR_ASSETS=OFF \
    -DQUILLMOOR_FUZZ_SECONDS="${QUILLMOOR_FUZZ_SECONDS:-5}" >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
