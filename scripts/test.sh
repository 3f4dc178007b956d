#!/usr/bin/env bash
# Installs what is missing (with the player tests' browser and npm packages), builds, and
# runs every test: unit, window (offscreen) and player tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
tests/player/install.sh
scripts/build.sh
scripts/test-sanitizers.sh
scripts/fuzz.sh
cd build
ctest --output-on-failure -j"$(nproc)"
