#!/usr/bin/env bash
# The cost of a frame of a retimed movie: processor time (user + system, the median of several
# runs) of a whole `make` of a 1,000-character Explode, divided by its frames, in its own 62
# frames and stretched to 10 seconds (250 frames at 25 per second) with --duration; an older
# build, which has no --duration, runs its own 62 frames alone.
# Usage: bench/timing_bench.sh BEFORE_BUILD AFTER_BUILD [RUNS]
set -euo pipefail
before="$1/app/velloran-quernel" after="$2/app/velloran-quernel" runs=${3:-5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
text=$(printf 'Your Text %.0s' $(seq 1 100))

# The median processor time in seconds of `BIN make ... EXTRA...` over the runs.
median_cpu() {
  local bin=$1
  shift
  for _ in $(seq "$runs"); do
    bash -c '"$@" >/dev/null; times' _ "$bin" make --text "$text" --effect Explode \
      --width 15000 --seed 1 -o "$out/m" "$@" |
      tail -1 | sed 's/[ms]/ /g' | awk '{ printf "%.4f\n", $1 * 60 + $2 + $3 * 60 + $4 }'
  done | sort -n | awk '{ cpu[NR] = $1 } END { print cpu[int((NR + 1) / 2)] }'
}

printf '%-28s %7s %9s %12s\n' build frames "cpu ms" "ms a frame"
row() {
  local name=$1 frames=$2 cpu
  shift 2
  cpu=$(median_cpu "$@")
  printf '%-28s %7d %9.1f %12.2f\n' "$name" "$frames" "$(awk -v c="$cpu" 'BEGIN { print c * 1000 }')" \
    "$(awk -v c="$cpu" -v f="$frames" 'BEGIN { print c * 1000 / f }')"
}
row "before, its own length" 62 "$before"
row "after, its own length" 62 "$after"
row "after, --duration 10" 250 "$after" --duration 10
