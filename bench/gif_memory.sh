#!/usr/bin/env bash
# The GIF export's peak memory against the number of frames: "Wave" on a 1000 x 1000 stage,
# with 28 and with 208 frames (Wave gives a text of n characters n + 8 frames), for each build
# given, so that two builds stand side by side. The GIF draws the movie twice, once for its
# palette and once to write it; neither pass may hold the movie's frames, so the peak must
# not grow with them. Usage: bench/gif_memory.sh [BUILD_DIR ...]
set -euo pipefail
builds=("${@:-build}")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

printf '%-32s %7s %8s %9s %10s\n' build frames seconds "peak MB" bytes
for build in "${builds[@]}"; do
  for frames in 28 208; do
    text=$(printf 'Hello World %.0s' $(seq 1 $(( frames / 12 + 1 ))))
    text=${text:0:$(( frames - 8 ))}
    /usr/bin/time -f '%e %M' -o "$out/time" "$build/app/velloran-quernel" make --text "$text" \
      --effect Wave --width 1000 --height 1000 --seed 1 --export "$out/wave.gif" >/dev/null 2>&1
    read -r seconds kb < "$out/time"
    printf '%-32s %7d %8s %9.1f %10d\n' "$build" "$frames" "$seconds" \
      "$(awk -v kb="$kb" 'BEGIN { print kb / 1024 }')" "$(stat -c %s "$out/wave.gif")"
  done
done
