#!/usr/bin/env bash
# Our renderer beside Cairo, both drawing the very same paths: those our renderer fills for
# every frame of an Explode build (render_peer_paths writes them out for Cairo), each frame a
# new 640 x 360 picture on the movie's background. Prints the median processor time a frame of
# several runs, taken in turn in one run (ours, the earlier build's, Cairo's), the ratios, and
# the floor: laying down one picture's bytes (a new buffer and a memset).
# Usage: bench/peers.sh BUILD [BEFORE [ROUNDS [COUNTS]]]
#   BUILD   a build of this tree with the benchmarks (VQ_BUILD_BENCH=ON)
#   BEFORE  the earlier renderer: a build directory holding bench/render/render_peer_timing, or
#           a git revision, whose files are built in BUILD/peer_before/REVISION with this
#           tree's bench/render (kept there for the next run); HEAD~1 unless given, "none" to
#           leave it out
#   ROUNDS  how many times each program runs (5); COUNTS  glyphs, one quoted list
#           ("9 100 1000 10000")
# Cairo's headers (libcairo2-dev) are needed by this script alone: it installs them when it
# runs as root, and otherwise asks for them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd) before=${2:-HEAD~1} rounds=${3:-5} counts=${4:-9 100 1000 10000}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! pkg-config --exists cairo; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "peers.sh: Cairo's headers are missing: apt-get install libcairo2-dev" >&2
    exit 1
  fi
  apt-get install -y libcairo2-dev >/dev/null
fi
# shellcheck disable=SC2046  # pkg-config's flags are words
cc -O2 -std=c11 "$root/bench/render/cairo_frames.c" $(pkg-config --cflags --libs cairo) \
  -o "$out/cairo_frames"

cmake --build "$build" -j2 --target render_peer_paths render_peer_timing >/dev/null 2>&1
ours=$build/bench/render/render_peer_timing
earlier=
if [[ $before != none ]]; then
  if [[ -x $before/bench/render/render_peer_timing ]]; then
    earlier=$before/bench/render/render_peer_timing
  else
    revision=$(git -C "$root" rev-parse --short "$before^{commit}")
    tree=$build/peer_before/$revision
    echo "building the renderer of $revision in $tree ..." >&2
    if [[ ! -f $tree/CMakeLists.txt ]]; then
      mkdir -p "$tree"
      git -C "$root" archive "$revision" | tar -x -C "$tree"
    fi
    rm -rf "$tree/bench/render"
    cp -r "$root/bench/render" "$tree/bench/render"
    launcher=()
    if command -v ccache >/dev/null; then
      launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_BUILD_WINDOW=OFF \
      -DVQ_BUILD_TESTS=OFF -DVQ_BUILD_BENCH=ON "${launcher[@]}" >/dev/null
    cmake --build "$tree/build" -j2 --target render_peer_timing >/dev/null
    earlier=$tree/build/bench/render/render_peer_timing
  fi
fi

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "") print "-"; else printf "%.2f", a / b }'; }
micro() { awk -v a="$1" 'BEGIN { if (a == "") print "-"; else printf "%.1f", a / 1000 }'; }

printf '%7s | %9s %9s %9s | %10s %10s %10s\n' glyphs "ours us" "before us" "Cairo us" \
  ours/Cairo before/Cairo ours/before
for n in $counts; do
  "$build/bench/render/render_peer_paths" "$n" >"$out/paths"
  : >"$out/ours" && : >"$out/earlier" && : >"$out/cairo"
  for _ in $(seq "$rounds"); do
    "$ours" "$n" >>"$out/ours"
    if [[ -n $earlier ]]; then "$earlier" "$n" >>"$out/earlier"; fi
    "$out/cairo_frames" "$out/paths" >>"$out/cairo"
    # The floor in the same turns as the first count, which it is set beside.
    if [[ $n == "${counts%% *}" ]]; then "$ours" floor >>"$out/floor"; fi
  done
  a=$(median <"$out/ours") b=$(median <"$out/earlier") c=$(median <"$out/cairo")
  printf '%7d | %9s %9s %9s | %10s %10s %10s\n' "$n" "$(micro "$a")" "$(micro "$b")" \
    "$(micro "$c")" "$(ratio "$a" "$c")" "$(ratio "$b" "$c")" "$(ratio "$a" "$b")"
  if [[ $n -eq ${counts%% *} ]]; then first=$a; fi
done
floor=$(median <"$out/floor")
echo "floor: one picture's bytes laid down in $(micro "$floor") us;" \
  "ours at ${counts%% *} glyphs takes $(ratio "$first" "$floor") times that"
