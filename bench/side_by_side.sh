#!/usr/bin/env bash
# Two builds' `make` side by side in one run: processor time (user + system, the median of
# several runs, which other load inflates less than the clock), peak memory and movie size,
# and the after/before ratios.
# Usage: bench/side_by_side.sh BEFORE_BUILD AFTER_BUILD [RUNS [LENGTHS]]
# LENGTHS: the text lengths to run, one quoted list; "9 1000 10000 60000" unless given.
set -euo pipefail
before="$1/app/velloran-quernel" after="$2/app/velloran-quernel" runs=${3:-5}
lengths=${4:-9 1000 10000 60000}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One make: prints "cpu_seconds peak_kb bytes". The shell's `times` gives the make's
# processor time to the millisecond; the peak is that of the make (the shell is smaller).
measure() {
  local bin=$1 effect=$2 n=$3 text width
  text=$(printf 'Your Text %.0s' $(seq 1 $(( (n + 9) / 10 ))))
  text=${text:0:n}
  width=$(( n * 15 > 300 ? n * 15 : 300 ))
  /usr/bin/time -f '%M' -o "$out/peak" bash -c '"$@" >/dev/null; times' _ \
    "$bin" make --text "$text" --effect "$effect" --width "$width" --seed 1 -o "$out/m" |
    tail -1 | sed 's/[ms]/ /g' | awk '{ printf "%.4f ", $1 * 60 + $2 + $3 * 60 + $4 }'
  echo "$(cat "$out/peak") $(stat -c %s "$out/m.swf")"
}

# The median processor time of several runs, the largest peak, the bytes.
median_of_runs() {
  for _ in $(seq "$runs"); do measure "$@"; done |
    sort -n | awk '{ cpu[NR] = $1; if ($2 > peak) peak = $2; bytes = $3 }
      END { printf "%.4f %.1f %d\n", cpu[int((NR + 1) / 2)], peak / 1024, bytes }'
}

printf '%-10s %6s | %8s %8s %5s | %8s %8s | %9s %9s %5s\n' effect chars "cpu ms" "cpu ms" \
  ratio "peak MB" "peak MB" bytes bytes ratio
printf '%-10s %6s | %8s %8s %5s | %8s %8s | %9s %9s %5s\n' "" "" before after "" before after \
  before after ""
for effect in Explode Assemble "Wave Three"; do
  for n in $lengths; do
    read -r cpu0 peak0 bytes0 < <(median_of_runs "$before" "$effect" "$n")
    read -r cpu1 peak1 bytes1 < <(median_of_runs "$after" "$effect" "$n")
    printf '%-10s %6d | %8.1f %8.1f %5.2f | %8.1f %8.1f | %9d %9d %5.3f\n' "$effect" "$n" \
      "$(awk -v a="$cpu0" 'BEGIN { print a * 1000 }')" "$(awk -v b="$cpu1" 'BEGIN { print b * 1000 }')" \
      "$(awk -v a="$cpu0" -v b="$cpu1" 'BEGIN { print (a > 0) ? b / a : 0 }')" \
      "$peak0" "$peak1" "$bytes0" "$bytes1" \
      "$(awk -v a="$bytes0" -v b="$bytes1" 'BEGIN { print b / a }')"
  done
done
