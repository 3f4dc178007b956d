# shellcheck shell=bash
# Helpers the shard tests share (sourced): a small table, and the checks that a batch split
# into shards wrote what one process writes.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# write_table FILE: 12 rows, each an SWF and a GIF in a folder of its own (a movie's embed
# page is named temp.html whatever the movie, so rows sharing a folder would share it), every
# effect, fixed seeds. The size comes from the command line, common to all rows.
write_table() {
  local effects=(Explode Assemble Roller Typewriter Randomizer Wave "Wave Two" "Wave Three")
  {
    echo 'text,effect,seed,o,export'
    for row in $(seq 1 12); do
      printf '"Title %d, Zoë",%s,%d,out/{row}/title,out/{row}/title.gif\n' \
        "$row" "${effects[$(((row - 1) % 8))]}" "$((row * 7))"
    done
  } >"$1"
}

# same_files WHOLE SHARD...: the shards' files, together, are the one-process batch's files:
# the same paths, none written by two shards, byte for byte.
same_files() {
  local whole=$1 shard path
  shift
  local listed
  listed=$(for shard in "$@"; do (cd "$shard" && find out -type f); done | sort)
  [ -n "$listed" ] || fail "the shards wrote no file"
  [ -z "$(uniq -d <<<"$listed")" ] || fail "files written by two shards: $(uniq -d <<<"$listed" | head -3 | tr '\n' ' ')..."
  [ "$listed" = "$(cd "$whole" && find out -type f | sort)" ] ||
    fail "the shards' files differ from the whole batch's: $(diff <(echo "$listed") <(cd "$whole" && find out -type f | sort) | head -5)"
  for shard in "$@"; do
    while IFS= read -r path; do
      cmp -s "$shard/$path" "$whole/$path" || fail "$path differs between $shard and $whole"
    done < <(cd "$shard" && find out -type f)
  done
}

# rows_once ROWS MANIFEST...: the manifests, concatenated, tell of rows 1 to ROWS once each,
# every one written.
rows_once() {
  local rows=$1
  shift
  local told
  told=$(cat "$@" | jq -r '"\(.row) \(.status)"' | sort -n) || fail "a manifest line is not JSON"
  [ "$told" = "$(for row in $(seq 1 "$rows"); do echo "$row written"; done)" ] ||
    fail "the manifests do not tell of every row once, written: $(tr '\n' ' ' <<<"$told")"
}
