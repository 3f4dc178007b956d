#!/usr/bin/env bash
# Exports of a 1,000-character Explode at 640 x 360 (62 frames): wall time, peak memory and
# size of ours (make --export), beside the same export done by piping our PNG frames
# (make --frames) into the ffmpeg command with the same codec settings. Memory is measured
# again with a longer movie (--hold adds frames to the video formats) to show that it stays
# flat in the number of frames. Usage: bench/export_bench.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
bin="$build/app/velloran-quernel"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

text=$(printf 'Your Text %.0s' $(seq 1 100))
movie=(--text "$text" --effect Explode --width 640 --height 360 --seed 1)

# Runs a command, printing "seconds peak-MB".
measure() {
  /usr/bin/time -f '%e %M' -o "$out/time" "$@" >/dev/null 2>&1
  read -r seconds kb < "$out/time"
  printf '%s %.1f' "$seconds" "$(awk -v kb="$kb" 'BEGIN { print kb / 1024 }')"
}

row() {  # format, way, "seconds MB", file
  read -r seconds mb <<< "$3"
  printf '%-6s %-28s %8s %9s %10d\n' "$1" "$2" "$seconds" "$mb" "$(stat -c %s "$4")"
}

printf '%-6s %-28s %8s %9s %10s\n' format way seconds "peak MB" bytes
for format in mp4 gif webm webp png; do
  row "$format" "make --export" "$(measure "$bin" make "${movie[@]}" --export "$out/ours.$format")" \
    "$out/ours.$format"
done
row mp4 "make --export, 10 s hold" \
  "$(measure "$bin" make "${movie[@]}" --hold 10 --export "$out/held.mp4")" "$out/held.mp4"

# The same exports through the ffmpeg command: frames as PNG pictures, then piped in.
frames_time=$(measure "$bin" make "${movie[@]}" --frames "$out/frames")
row png "make --frames (62 pictures)" "$frames_time" "$out/frames/frame-00062.png"
pipe() {  # ffmpeg's output options...
  cat "$out"/frames/frame-*.png | ffmpeg -v error -y -f image2pipe -framerate 25 -c:v png -i - "$@"
}
row mp4 "  | ffmpeg (libx264)" "$(measure bash -c "$(declare -f pipe); out=$out; pipe \
  -c:v libx264 -preset faster -tune animation -crf 16 -pix_fmt yuv420p -movflags +faststart \
  $out/theirs.mp4")" "$out/theirs.mp4"
row gif "  | ffmpeg (palettegen)" "$(measure bash -c "$(declare -f pipe); out=$out; pipe \
  -filter_complex '[0:v]split[a][b];[a]palettegen=reserve_transparent=0[p];[b][p]paletteuse=dither=bayer:bayer_scale=4:diff_mode=rectangle' \
  $out/theirs.gif")" "$out/theirs.gif"
