#!/usr/bin/env bash
# Configures and builds into build/ (warnings are errors). Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
# Tests on, whatever a run of scripts/run.sh left in the cache.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_BUILD_TESTS=ON "$@" >/dev/null
cmake --build build -j"$(nproc)"
