#!/usr/bin/env bash
# A `make` that writes the movie, every frame as a picture and a GIF (-o, --frames, --export),
# for two builds side by side in one run: wall and processor time (user + system; the median
# of several runs), peak memory, and how often the run lays the glyphs out, plays the effect's
# choreography and makes a glyph shape (in process or in libvelloranflash), counted with gdb's
# breakpoints in a run of its own.
# Usage: bench/make_outputs_bench.sh BEFORE_BUILD AFTER_BUILD [RUNS [LENGTHS [SCALE]]]
# LENGTHS: the text lengths to run, one quoted list; "9 1000" unless given. SCALE: the
# pictures' --scale, 1 unless given; a small one leaves the build a larger share of the run.
set -euo pipefail
before="$1/app/velloran-quernel" after="$2/app/velloran-quernel" runs=${3:-5}
lengths=${4:-9 1000} scale=${5:-1}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The make's arguments for a text of n characters ("Your Text " repeated), wide enough for the
# whole line at 24 points (about 15 pixels a character).
make_args() {
  local n=$1 text
  text=$(printf 'Your Text %.0s' $(seq 1 $(( (n + 9) / 10 ))))
  printf '%s\n' make --text "${text:0:n}" --width $(( n * 15 > 300 ? n * 15 : 300 )) --seed 1 \
    -o "$out/m" --frames "$out/f" --export "$out/a.gif" --scale "$scale"
}

# One make: prints "wall_seconds cpu_seconds peak_kb".
measure() {
  local bin=$1 n=$2
  rm -rf "$out/f"
  mapfile -t args < <(make_args "$n")
  /usr/bin/time -f '%e %U %S %M' -o "$out/time" "$bin" "${args[@]}" >/dev/null
  awk '{ printf "%.3f %.3f %d\n", $1, $2 + $3, $4 }' "$out/time"
}

# The median wall and processor times of several runs, the largest peak in MB.
median_of_runs() {
  for _ in $(seq "$runs"); do measure "$@"; done >"$out/runs"
  median() { sort -n -k"$1" "$out/runs" | awk -v k="$1" '{ v[NR] = $k } END { print v[int((NR + 1) / 2)] }'; }
  echo "$(median 1) $(median 2) $(sort -n -k3 "$out/runs" | tail -1 | awk '{ printf "%.1f", $3 / 1024 }')"
}

# "layouts choreographies shapes": how often the run reaches each, by gdb's breakpoint counts.
count_passes() {
  local bin=$1 n=$2
  rm -rf "$out/f"
  mapfile -t args < <(make_args "$n")
  gdb -q -batch -x "$out/count.gdb" --args "$bin" "${args[@]}" 2>/dev/null |
    awk '/^[0-9]+ +breakpoint/ { id = $1 } /already hit/ { hits[id] = $4 }
      END { printf "%d %d %d\n", hits[1], hits[2], hits[3] }'
}

# Each breakpoint counts its hits and lets the run go on.
{
  echo 'set pagination off'
  echo 'set breakpoint pending on'
  for function in vq::engine::MakeGlyphShapes vq::engine::PlayChoreography \
    vq::calls::MovieCalls::MakeShape; do
    printf 'break %s\ncommands\nsilent\ncontinue\nend\n' "$function"
  done
  echo 'run'
  echo 'info breakpoints'
} >"$out/count.gdb"

printf '%6s | %7s %7s %5s | %7s %7s %5s | %7s %7s | %-11s %-11s\n' chars "wall s" "wall s" ratio \
  "cpu s" "cpu s" ratio "peak MB" "peak MB" "layouts," "layouts,"
printf '%6s | %7s %7s %5s | %7s %7s %5s | %7s %7s | %-11s %-11s\n' "" before after "" before \
  after "" before after "plays, shapes" "plays, shapes"
for n in $lengths; do
  read -r wall0 cpu0 peak0 < <(median_of_runs "$before" "$n")
  read -r wall1 cpu1 peak1 < <(median_of_runs "$after" "$n")
  read -r layouts0 plays0 shapes0 < <(count_passes "$before" "$n")
  read -r layouts1 plays1 shapes1 < <(count_passes "$after" "$n")
  printf '%6d | %7.3f %7.3f %5.2f | %7.3f %7.3f %5.2f | %7.1f %7.1f | %-11s %-11s\n' "$n" \
    "$wall0" "$wall1" "$(awk -v a="$wall0" -v b="$wall1" 'BEGIN { print (a > 0) ? b / a : 0 }')" \
    "$cpu0" "$cpu1" "$(awk -v a="$cpu0" -v b="$cpu1" 'BEGIN { print (a > 0) ? b / a : 0 }')" \
    "$peak0" "$peak1" "$layouts0,$plays0,$shapes0" "$layouts1,$plays1,$shapes1"
done
