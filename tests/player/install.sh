#!/usr/bin/env bash
# Installs the player tests' npm packages exactly as package-lock.json pins them.
# No package here downloads a browser: the tests drive the system's Chromium.
set -euo pipefail
cd "$(dirname "$0")"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund
