#!/usr/bin/env bash
# Takes the README's screenshot of the wizard with its preview, on a virtual display with a
# plain window manager: scripts/screenshot.sh BUILD_DIR OUT.png
# Needs xvfb-run, openbox, xdotool and ffmpeg (not needed to build or test).
set -euo pipefail
if [ -z "${INSIDE_XVFB:-}" ]; then
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x600x24" "$0" "$@"
fi
build=$(realpath "$1")
out=$(realpath -m "$2")
cd "$(mktemp -d)"

openbox >/dev/null 2>&1 &
sleep 1
"$build/app/velloran-quernel" >/dev/null 2>&1 &
app=$!
trap 'kill $app 2>/dev/null' EXIT
sleep 2
wizard=$(xdotool search --sync --onlyvisible --name '^Velloran Quernel$' | head -1)
xdotool windowactivate --sync "$wizard"
xdotool windowmove --sync "$wizard" 24 28
sleep 0.5

# A text of our own, then F5: the preview opens beside the wizard and plays the Explode.
xdotool mousemove --window "$wizard" 160 166 click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 60 'Hello, world!'
xdotool mousemove 260 520
xdotool key F5
# Paused on frame 30: the text at rest has gone, the letters fly apart.
preview=$(xdotool search --sync --onlyvisible --name '^Preview' | head -1)
sleep 1
xdotool mousemove --window "$preview" 21 179 click 1   # pause
xdotool mousemove --window "$preview" 130 179 click 1  # the frame slider
xdotool key Home
xdotool key --repeat 29 --delay 20 Right
xdotool mousemove 260 520
sleep 0.5
ffmpeg -loglevel error -y -f x11grab -video_size 1024x600 -i "$DISPLAY" -frames:v 1 \
  -vf "crop=632:440:12:0" "$out"
