#!/usr/bin/env bash
# A short title's `make` beside its floor: a small C program that starts fontconfig and finds
# one font ("Arial"), as every make does before it draws anything. Beside it the same floor
# linked to every shared object BUILD's program names: what loading the program's libraries
# costs before it does anything of its own. The floors, OLD_BUILD's make and BUILD's make run
# in turn, round after round, each make a 9-character Explode and Wave Three (-o x.swf: the
# movie and its page). Printed: the medians of processor time (user + system) and wall time,
# the median page faults, and the ratios to the floor; then, from one run each, what the
# dynamic loader did (LD_DEBUG=statistics: its cycles and relocations, and the shared objects
# loaded) and, where strace is installed, the fsync calls.
# Usage: bench/startup_peers.sh BUILD [OLD_BUILD [ROUNDS]]
#   BUILD, OLD_BUILD  build folders holding app/velloran-quernel; ROUNDS  runs of each (21)
# Needs a C compiler, readelf and fontconfig's headers (libfontconfig-dev).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd) old=${2:+$(cd "$2" && pwd)} rounds=${3:-21}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# shellcheck disable=SC2046  # pkg-config's flags are words
cc -O2 -std=c11 "$root/bench/startup/fontconfig_floor.c" $(pkg-config --cflags --libs fontconfig) \
  -o "$out/floor"
mapfile -t needed < <(readelf -d "$build/app/velloran-quernel" |
  sed -n 's/.*(NEEDED).*\[\(.*\)\]/-l:\1/p')
ours="$build/lib/velloran-quernel"
# shellcheck disable=SC2046  # as above
cc -O2 -std=c11 "$root/bench/startup/fontconfig_floor.c" $(pkg-config --cflags --libs fontconfig) \
  -L"$ours" -Wl,-rpath,"$ours" -Wl,--no-as-needed "${needed[@]}" -o "$out/floor_linked"
cc -O2 -std=c11 "$root/bench/startup/run_timed.c" -o "$out/run_timed"
mkdir "$out/movies"

# The contenders, run in this order in every round: a name, then a floor's program or the
# build folder whose make runs with an effect.
names=(floor "floor, linked") builds=("$out/floor" "$out/floor_linked") effects=("" "")
for effect in Explode "Wave Three"; do
  if [[ -n $old ]]; then names+=("old $effect") builds+=("$old") effects+=("$effect"); fi
  names+=("new $effect") builds+=("$build") effects+=("$effect")
done

command_of() {  # command_of INDEX: the contender's command line, one word per line
  if [[ -z ${effects[$1]} ]]; then
    printf '%s\n' "${builds[$1]}"
  else
    printf '%s\n' "${builds[$1]}/app/velloran-quernel" make --text "Your Text" \
      --effect "${effects[$1]}" --seed 1 -o x.swf
  fi
}

for _ in $(seq "$rounds"); do
  for i in "${!names[@]}"; do
    mapfile -t command < <(command_of "$i")
    (cd "$out/movies" && "$out/run_timed" "${command[@]}") >>"$out/$i.times"
  done
done

median() {  # median COLUMN FILE
  awk -v c="$1" '{ print $c }' "$2" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
milli() { awk -v a="$1" 'BEGIN { printf "%.1f", a / 1000 }'; }

echo "medians of $rounds runs in turn; ratios to the floor"
printf '%-16s | %7s %5s | %8s %5s | %6s\n' "" "cpu ms" ratio "wall ms" ratio faults
floor_cpu=$(median 1 "$out/0.times") floor_wall=$(median 2 "$out/0.times")
for i in "${!names[@]}"; do
  cpu=$(median 1 "$out/$i.times") wall=$(median 2 "$out/$i.times")
  printf '%-16s | %7s %5s | %8s %5s | %6s\n' "${names[$i]}" "$(milli "$cpu")" \
    "$(ratio "$cpu" "$floor_cpu")" "$(milli "$wall")" "$(ratio "$wall" "$floor_wall")" \
    "$(median 3 "$out/$i.times")"
done

echo
echo "one run each: the dynamic loader (LD_DEBUG=statistics), shared objects, fsync calls"
printf '%-16s | %13s %11s %9s | %7s | %5s\n' "" "loader cycles" relocations relative \
  objects fsync
for i in "${!names[@]}"; do
  mapfile -t command < <(command_of "$i")
  stats=$(cd "$out/movies" && LD_DEBUG=statistics "${command[@]}" 2>&1 >/dev/null)
  field() { grep -m1 "$1" <<<"$stats" | sed 's/.*: *//; s/ .*//'; }
  objects=$(LD_TRACE_LOADED_OBJECTS=1 "${command[0]}" | awk '/=>|ld-linux/ { n++ } END { print n }')
  syncs=-
  if command -v strace >/dev/null; then
    syncs=$(cd "$out/movies" && strace -f -e trace=fsync,fdatasync,syncfs "${command[@]}" 2>&1 \
      >/dev/null | awk '/^(\[pid +[0-9]+\] )?(fsync|fdatasync|syncfs)\(/ { n++ } END { print n + 0 }')
  fi
  printf '%-16s | %13s %11s %9s | %7s | %5s\n' "${names[$i]}" \
    "$(field 'total startup time')" "$(field 'number of relocations:')" \
    "$(field 'relative relocations')" "$objects" "$syncs"
done
