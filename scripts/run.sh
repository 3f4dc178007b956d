#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no tests, no benchmarks), and runs it
# where the caller stands: the wizard window, or with arguments `make ...` a movie without a
# window, whose relative paths are taken from the caller's folder.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/install-deps.sh"
# The tests need packages of their own (scripts/install-deps.sh --test), so none are configured.
cmake -S "$repo" -B "$repo/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_BUILD_TESTS=OFF >/dev/null
cmake --build "$repo/build" -j"$(nproc)" --target velloran-quernel
exec "$repo/build/app/velloran-quernel" "$@"
