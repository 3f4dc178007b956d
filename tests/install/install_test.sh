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

if [ "$window" = 1 ]; then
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
