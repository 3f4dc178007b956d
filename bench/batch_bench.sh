#!/usr/bin/env bash
# batch_bench.sh [BUILD_DIR [GIF_ROWS [SWF_ROWS]]]: `velloran-quernel batch` against one `make`
# per row, and how it scales.
#  (a) GIF_ROWS (1,000) rows of 15-character titles, each an SWF and a 480 x 120 GIF: one
#      batch on every core beside GNU parallel running one `make` per row, as many at once as
#      there are cores;
#  (b) SWF_ROWS (10,000) rows, SWF only: rows per second with --jobs 1 and --jobs 2, and the
#      batch's peak memory for GIF_ROWS and SWF_ROWS rows.
# Times are wall clock (the processor time, user + system, beside them), from /usr/bin/time.
set -euo pipefail
build=${1:-build}
gif_rows=${2:-1000}
swf_rows=${3:-10000}
bin=$(realpath "${VQ_BIN:-$build/app/velloran-quernel}")
cores=$(nproc)
command -v parallel >/dev/null || { echo "needs GNU parallel (apt-get install parallel)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# table ROWS [EXPORT]: a title per row ("Customer 000001"), a seed, a folder per row.
table() {
  local rows=$1 export=${2:-}
  echo "text,seed,o${export:+,export}"
  seq 1 "$rows" | awk -v gif="$export" '{
    printf "Customer %06d,%d,out/{row}/title", $1, $1
    if (gif != "") printf ",out/{row}/title.gif"
    print ""
  }'
}

# fresh DIR ROWS: an empty folder with a folder for each row's files.
fresh() {
  rm -rf "$1"
  mkdir -p "$1/out"
  (cd "$1/out" && seq 1 "$2" | xargs mkdir)
}

# timed DIR COMMAND...: runs it in DIR; sets seconds, cpu and peak_mb.
timed() {
  local dir=$1
  shift
  (cd "$dir" && /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null 2>"$work/stderr") || {
    echo "failed: $*" >&2
    tail -n 5 "$work/stderr" >&2
    exit 1
  }
  local user system kb
  read -r seconds user system kb <"$work/time"
  cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.1f", u + s }')
  peak_mb=$(awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }')
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "(a) $gif_rows rows, SWF and a 480 x 120 GIF each, $cores cores"
table "$gif_rows" gif >"$work/gif.csv"
size=(--width 480 --height 120)
fresh "$work/run" "$gif_rows"
timed "$work/run" "$bin" batch "$work/gif.csv" "${size[@]}" --manifest "$work/gif.manifest.jsonl"
batch_seconds=$seconds batch_cpu=$cpu gif_peak=$peak_mb
fresh "$work/run" "$gif_rows"
# The same rows as `make` arguments, one line each.
seq 1 "$gif_rows" | awk '{ printf "Customer %06d\t%d\tout/%d/title\tout/%d/title.gif\n", $1, $1, $1, $1 }' \
  >"$work/gif.tsv"
timed "$work/run" parallel --will-cite --jobs "$cores" --colsep '\t' -a "$work/gif.tsv" \
  "$bin" make --text '{1}' --seed '{2}' -o '{3}' --export '{4}' "${size[@]}"
printf '%-32s %9s %9s\n' "" "seconds" "CPU s"
printf '%-32s %9s %9s\n' "batch, --jobs $cores" "$batch_seconds" "$batch_cpu"
printf '%-32s %9s %9s\n' "parallel -j $cores, a make per row" "$seconds" "$cpu"
echo "batch / parallel: $(ratio "$batch_seconds" "$seconds") (wall), $(ratio "$batch_cpu" "$cpu") (CPU)"

echo
echo "(b) $swf_rows rows, SWF only"
table "$swf_rows" >"$work/swf.csv"
declare -A rate
for jobs in 1 2; do
  fresh "$work/run" "$swf_rows"
  timed "$work/run" "$bin" batch "$work/swf.csv" --jobs "$jobs" --manifest "$work/swf.manifest.jsonl"
  rm -f "$work/swf.manifest.jsonl"
  rate[$jobs]=$(awk -v n="$swf_rows" -v s="$seconds" 'BEGIN { printf "%.0f", n / s }')
  printf '%-32s %9s s %9s CPU s %7s rows/s %7s peak MB\n' "--jobs $jobs" "$seconds" "$cpu" "${rate[$jobs]}" "$peak_mb"
  swf_peak=$peak_mb
done
echo "rows per second, --jobs 2 / --jobs 1: $(ratio "${rate[2]}" "${rate[1]}")"
table "$gif_rows" >"$work/short.csv"
fresh "$work/run" "$gif_rows"
timed "$work/run" "$bin" batch "$work/short.csv" --jobs 2 --manifest "$work/short.manifest.jsonl"
echo "peak MB, --jobs 2: $gif_rows rows $peak_mb, $swf_rows rows $swf_peak ($(ratio "$swf_peak" "$peak_mb")x)"
echo "(the GIF batch of (a) peaked at $gif_peak MB)"
