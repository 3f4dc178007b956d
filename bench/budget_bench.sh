#!/usr/bin/env bash
# A size cap against one plain encode: a 3 s 512 x 512 transparent sticker to WebP, WebM, GIF
# and APNG, with a cap at 60 % of the plain file (80 % for GIF, whose steps are fewer), so that the
# search runs. Capped and plain runs alternate; prints the medians and their ratio.
# Usage: bench/budget_bench.sh [PROGRAM] [RUNS]
set -euo pipefail
program=${1:-build/app/velloran-quernel}
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sticker=(make --text "Sticker" --seed 1 --width 512 --height 512 --fps 30 --effect Wave
  --duration 3 --transparent)

seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1; end=$(date +%s.%N)
  echo "$end - $start" | bc; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for format in ${FORMATS:-webp webm gif png}; do
  "$program" "${sticker[@]}" --export "$work/plain.$format" >/dev/null
  share=60; [ "$format" = gif ] && share=80
  cap=$(( $(stat -c %s "$work/plain.$format") * share / 100 ))
  plain=() capped=()
  for ((run = 0; run < runs; run++)); do
    plain+=("$(seconds "$program" "${sticker[@]}" --export "$work/plain.$format")")
    capped+=("$(seconds "$program" "${sticker[@]}" --export "$work/capped.$format" --max-bytes "$cap")")
  done
  p=$(printf '%s\n' "${plain[@]}" | median)
  c=$(printf '%s\n' "${capped[@]}" | median)
  "$program" "${sticker[@]}" --export "$work/capped.$format" --max-bytes "$cap" 2>&1 >/dev/null |
    sed 's/^/  /'
  printf '%s: plain %.2f s, capped at %d bytes %.2f s, ratio %.2f\n' "$format" "$p" "$cap" "$c" \
    "$(echo "$c / $p" | bc -l)"
done
