#!/usr/bin/env bash
# Whole `make` runs: wall time, peak memory and movie size for texts of 9 to 10,000
# characters ("Your Text " repeated), per effect. Usage: bench/make_bench.sh [BUILD_DIR] [EFFECT...]
set -euo pipefail
build=${1:-build}
shift || true
effects=("$@")
[ ${#effects[@]} -gt 0 ] || effects=(Explode Assemble Roller Typewriter Randomizer Wave "Wave Two" "Wave Three")
bin="$build/app/velloran-quernel"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

printf '%-11s %7s %9s %10s %12s\n' effect chars seconds "peak MB" "movie bytes"
for effect in "${effects[@]}"; do
  for n in 9 100 1000 10000; do
    text=$(printf 'Your Text %.0s' $(seq 1 $(( (n + 9) / 10 ))))
    text=${text:0:n}
    # Wide enough for the whole line at 24 points (about 15 pixels a character).
    width=$(( n * 15 > 300 ? n * 15 : 300 ))
    /usr/bin/time -f '%e %M' -o "$out/time" \
      "$bin" make --text "$text" --effect "$effect" --width "$width" --seed 1 -o "$out/m" >/dev/null
    read -r seconds kb < "$out/time"
    printf '%-11s %7d %9s %10.1f %12d\n' "$effect" "$n" "$seconds" "$(awk -v kb="$kb" 'BEGIN { print kb / 1024 }')" \
      "$(stat -c %s "$out/m.swf")"
  done
done
