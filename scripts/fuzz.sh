#!/usr/bin/env bash
# Runs every fuzz target from its seed corpus in tests/fuzz/corpus/ within a bounded time (60 s
# in all by default; give another number of seconds as the first argument), shared out by how
# long a target's runs take: the exports write files through FFmpeg and libwebp and get half,
# the embed page's names are quick and get a sixth. Any finding (a crash, a sanitizer report,
# a broken invariant, a leak, an input that hangs) fails the run; the input that caused it is
# left in build-asan/fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
total="${1:-60}"

scripts/test-sanitizers.sh --build
findings="$PWD/build-asan/fuzz-findings"
mkdir -p "$findings"
source tests/sanitizers/options.sh
for share in library_calls:2 embed_page:1 movie_exports:3; do
  target="${share%:*}"
  seconds=$((total * ${share#*:} / 6))
  # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
  scratch="$(mktemp -d)"
  echo "fuzzing $target for ${seconds} s"
  if ! ASAN_OPTIONS="$sanitizers_common" "build-asan/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=20 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/${target}-" \
      "$scratch" "tests/fuzz/corpus/$target" 2>"build-asan/fuzz-$target.log"; then
    tail -n 60 "build-asan/fuzz-$target.log"
    rm -rf "$scratch"
    echo "fuzz target $target found a fault; its input is in $findings" >&2
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "build-asan/fuzz-$target.log" || true
  rm -rf "$scratch"
done
