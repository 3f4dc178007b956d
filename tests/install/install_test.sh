#!/usr/bin/env bash
# install_test.sh BUILD_DIR LIBDIR WITH_WINDOW: installs the build into a scratch prefix and
# checks what a user gets there.
set -euo pipefail
build="$1" libdir="$2" window="$3"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

program="$prefix/bin/velloran-quernel"
library="$prefix/$libdir/velloran-quernel/libvelloranflash.so"
[ -x "$program" ] || fail "no program at $program"
[ -f "$library" ] || fail "no library at $library"

# The program finds its own installed library, not the one in the build folder.
loaded="$(ldd "$program" | awk '$1 == "libvelloranflash.so" { print $3 }')"
[ -n "$loaded" ] && [ "$(realpath "$loaded")" = "$(realpath "$library")" ] ||
  fail "the program loads \"$loaded\" instead of $library"
(cd "$prefix" && "$program" make --text Hi -o hi --seed 1 >/dev/null) || fail "make failed"
[ -s "$prefix/hi.swf" ] && [ -s "$prefix/temp.html" ] || fail "make wrote no movie and page"

# make needs none of the window's libraries, nor the raster and video encoders': the program
# itself links no Qt, FFmpeg or libwebp, and loads the raster library only to export with it.
! ldd "$program" | grep -Eq 'libQt|libav|libwebp' || fail "the program links libraries it may not need"
(cd "$prefix" && "$program" make --text Hi -o hi --seed 1 --export hi.gif >/dev/null) ||
  fail "make could not export a GIF"
[ "$(head -c 6 "$prefix/hi.gif")" = "GIF89a" ] || fail "the GIF export wrote no GIF"
# Without its raster library the program still builds movies, and an export it cannot make
# fails with the loader's reason and writes nothing.
rm "$prefix/$libdir/velloran-quernel/libvelloran-quernel-raster.so"
said="$(cd "$prefix" && "$program" make --text Hi -o lone --seed 1 --export lone.webp 2>&1)" &&
  fail "an export without the raster library succeeded"
grep -q 'lone.webp: the raster and video exports cannot be loaded' <<<"$said" ||
  fail "the missing raster library was not named: $said"
[ ! -e "$prefix/lone.webp" ] && [ ! -e "$prefix/lone.swf" ] || fail "a failed export left files"
(cd "$prefix" && "$program" make --text Hi -o lone --seed 1 >/dev/null) ||
  fail "make without the raster library failed"

if [ "$window" = 1 ]; then
  module="$prefix/$libdir/velloran-quernel/libvelloran-quernel-window.so"
  [ -f "$module" ] || fail "no window module at $module"
  # Without a display the installed program loads its module, which says there is none.
  said="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME=/nonexistent "$program" 2>&1)" &&
    fail "the program opened a window without a display"
  grep -q 'no display to open the window on' <<<"$said" ||
    fail "the window module was not loaded: $said"
  entry="$prefix/share/applications/velloran-quernel.desktop"
  desktop-file-validate "$entry" || fail "the desktop entry is not valid"
  grep -qx 'Exec=velloran-quernel' "$entry" || fail "the entry does not start the program"
  grep -qx 'Icon=velloran-quernel' "$entry" || fail "the entry names no icon"
  for size in 48 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/velloran-quernel.png"
    [ -f "$icon" ] || fail "no $size-pixel icon"
    report="$(pngcheck -v "$icon")" || fail "pngcheck refuses $icon: $report"
    grep -q " ${size} x ${size} image, " <<<"$report" || fail "$icon is not $size x $size: $report"
  done
fi
echo "install: everything in place under a scratch prefix"
