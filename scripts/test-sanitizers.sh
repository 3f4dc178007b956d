#!/usr/bin/env bash
# Builds the unit and window tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (clang, -O1 -g, any finding ends the test) and runs them, each under a time limit.
# The player tests and the benchmarks are left out: they test the browser and the clock, not
# our memory. The fuzz targets are built here too (scripts/fuzz.sh runs them).
#   scripts/test-sanitizers.sh            configure, build, run the tests
#   scripts/test-sanitizers.sh --build    configure and build only
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
sanitize+=" -fsanitize-ignorelist=$PWD/tests/sanitizers/ubsan.ignore"
# Coverage for the fuzz targets, which link the same libraries.
coverage="-fsanitize=fuzzer-no-link"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g $sanitize $coverage" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g $sanitize $coverage" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
  -DVQ_BUILD_BENCH=OFF -DVQ_FUZZ=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
[ "${1:-}" = "--build" ] && exit 0

source tests/sanitizers/options.sh
# Allocation stacks by frame pointers: whole ones walk the unwind tables of every library loaded
# (FFmpeg's among them), seconds for each movie a test makes in a process of its own.
export ASAN_OPTIONS="$sanitizers_common:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
# No test may hang the run: each gets two minutes at most. The cluster tests (whole batches
# split across processes and a Slurm cluster) check how shards fit together, not memory: the
# batch's own tests cover its code here.
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" --timeout 120 \
  -E '^(player_.*|clang_format|cluster_.*)$'
