#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program: the wizard window, or with
# arguments `make ...` a movie without a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/app/velloran-quernel "$@"
