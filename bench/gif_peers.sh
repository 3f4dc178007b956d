#!/usr/bin/env bash
# Our GIF beside FFmpeg's own palettegen + paletteuse (default settings) on the very same
# frames, and beside that output packed by gifsicle -O3: bytes and SSIM against the frames
# drawn (FFmpeg's ssim filter, over a grey ground so that a transparent title counts), for a
# plain, a coloured and a transparent title of 15 characters at 480 x 120, with Explode and
# Wave; and the same for the build before.
# Usage: bench/gif_peers.sh BUILD [BEFORE]
#   BUILD   a build of this tree (its app/velloran-quernel)
#   BEFORE  the earlier build: a build directory holding app/velloran-quernel, or a git
#           revision, built in BUILD/gif_before/REVISION (kept there for the next run);
#           HEAD~1 unless given, "none" to leave it out
# The ffmpeg command line and gifsicle are needed by this script alone: it installs them when
# it runs as root, and otherwise asks for them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd) before=${2:-HEAD~1}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for tool in ffmpeg gifsicle; do
  if ! command -v "$tool" >/dev/null; then
    if [[ $(id -u) -ne 0 ]]; then
      echo "gif_peers.sh: $tool is missing: apt-get install $tool" >&2
      exit 1
    fi
    apt-get install -y "$tool" >/dev/null
  fi
done

cmake --build "$build" -j2 --target velloran-quernel >/dev/null
ours=$build/app/velloran-quernel
earlier=
if [[ $before != none ]]; then
  if [[ -x $before/app/velloran-quernel ]]; then
    earlier=$before/app/velloran-quernel
  else
    revision=$(git -C "$root" rev-parse --short "$before^{commit}")
    tree=$build/gif_before/$revision
    echo "building $revision in $tree ..." >&2
    if [[ ! -f $tree/CMakeLists.txt ]]; then
      mkdir -p "$tree"
      git -C "$root" archive "$revision" | tar -x -C "$tree"
    fi
    launcher=()
    if command -v ccache >/dev/null; then
      launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_BUILD_WINDOW=OFF \
      -DVQ_BUILD_TESTS=OFF -DVQ_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
    cmake --build "$tree/build" -j2 --target velloran-quernel >/dev/null
    earlier=$tree/build/app/velloran-quernel
  fi
fi

# The mean SSIM of a GIF's frames against the PNG frames in a folder, both laid over grey.
ssim() {
  local grey='format=rgba,split[p][g];[g]drawbox=c=gray:t=fill[ground];[ground][p]overlay=format=rgb'
  ffmpeg -i "$1" -framerate 25 -i "$2/frame-%05d.png" -lavfi \
    "[0:v]$grey,format=rgb24[a];[1:v]$grey,format=rgb24[b];[a][b]ssim" -f null - 2>&1 |
    sed -n 's/.*All:\([0-9.]*\).*/\1/p'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-") print "-"; else printf "%.3f", a / b }'; }

text="Happy Birthday!"
titles=(
  "plain-explode|--effect Explode"
  "plain-wave|--effect Wave"
  "coloured-explode|--effect Explode --color 1F4E79 --bg FFD966"
  "transparent-explode|--effect Explode --color C00000 --transparent"
)
printf '%-20s | %8s %8s %8s %8s | %6s %6s %6s %6s | %6s %6s %6s\n' title ours before \
  theirs "-O3" "ours" before theirs "-O3" "o/thr" "o/-O3" "o/bef"
printf '%-20s | %35s | %27s | %20s\n' "" "bytes" "SSIM" "byte ratios"
for title in "${titles[@]}"; do
  name=${title%%|*} options=${title#*|}
  # shellcheck disable=SC2086  # the options are words
  "$ours" make --text "$text" --width 480 --height 120 --seed 1 $options \
    --frames "$out/$name" --export "$out/$name-ours.gif" >/dev/null 2>&1
  if [[ -n $earlier ]]; then
    # shellcheck disable=SC2086
    "$earlier" make --text "$text" --width 480 --height 120 --seed 1 $options \
      --export "$out/$name-before.gif" >/dev/null 2>&1
  fi
  ffmpeg -v error -y -framerate 25 -i "$out/$name/frame-%05d.png" \
    -vf "split[a][b];[a]palettegen[p];[b][p]paletteuse" "$out/$name-theirs.gif"
  gifsicle -O3 "$out/$name-theirs.gif" -o "$out/$name-O3.gif"
  bytes=() scores=()
  for kind in ours before theirs O3; do
    if [[ -f $out/$name-$kind.gif ]]; then
      bytes+=("$(stat -c %s "$out/$name-$kind.gif")")
      scores+=("$(ssim "$out/$name-$kind.gif" "$out/$name")")
    else
      bytes+=(-) scores+=(-)
    fi
  done
  printf '%-20s | %8s %8s %8s %8s | %6.4f %6s %6.4f %6.4f | %6s %6s %6s\n' "$name" "${bytes[@]}" \
    "${scores[0]}" "${scores[1]:0:6}" "${scores[2]}" "${scores[3]}" \
    "$(ratio "${bytes[0]}" "${bytes[2]}")" "$(ratio "${bytes[0]}" "${bytes[3]}")" \
    "$(ratio "${bytes[0]}" "${bytes[1]}")"
done
