#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev
  libfreetype-dev libfontconfig-dev zlib1g-dev libdeflate-dev libglib2.0-dev libcli11-dev
  libavcodec-dev libavformat-dev libavfilter-dev libswscale-dev libavutil-dev libwebp-dev
  libpng-dev rapidjson-dev libharfbuzz-dev libfribidi-dev libunibreak-dev
  # Latin, Greek, Cyrillic, Hebrew and Arabic (DejaVu), Devanagari (Lohit), Chinese (WenQuanYi)
  fonts-liberation2 fonts-dejavu-core fonts-lohit-deva fonts-wqy-microhei
  xdg-utils
)
if [ "${1:-}" = "--test" ]; then
  # The player tests: a headless browser, a virtual display for the window.
  packages+=(chromium xvfb xauth)
  # The install test: the desktop's own checks of the menu entry and the icon files.
  packages+=(desktop-file-utils pngcheck)
  # The sanitizer build and the fuzz targets: clang with its run-time libraries (libFuzzer).
  packages+=(clang libclang-rt-14-dev llvm-14)
  # Exported movies read back by decoders that are not ours: ffprobe and ffmpeg.
  packages+=(ffmpeg)
  # An independent Lottie player for the Lottie files, and libzip to open the dotLottie ones.
  packages+=(librlottie-dev libzip-dev)
  # A batch split into shards: GNU parallel, a one-node Slurm cluster (scripts/slurm-test.sh)
  # and jq to read the shards' manifests.
  packages+=(parallel slurm-wlm munge jq)
  # Any Node.js with npm serves; Debian's is the fallback.
  command -v npm >/dev/null || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
