#!/usr/bin/env bash
# parallel_shards.sh PROGRAM: a batch of 12 rows split into 3 shards run by GNU parallel writes
# exactly the files of the same batch in one process, and the shards' manifests tell of every
# row once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/shards.sh"
VQ_BIN=$(realpath "${1:-${VQ_BIN:?give the program}}")
export VQ_BIN
command -v parallel >/dev/null || fail "GNU parallel is missing: scripts/install-deps.sh --test installs it"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
write_table table.csv
size=(--width 240 --height 60)

mkdir whole
(cd whole && "$VQ_BIN" batch ../table.csv "${size[@]}" --manifest ../whole.jsonl >/dev/null) ||
  fail "the one-process batch failed"
rows_once 12 whole.jsonl

# Each shard in a folder of its own, so that a file written by two shards shows.
mkdir shard0 shard1 shard2
parallel --will-cite --halt now,fail=1 --jobs 3 \
  'cd shard{} && "$VQ_BIN" batch ../table.csv --shard {}/3 --jobs 1 '"${size[*]}"' --manifest ../shard{}.jsonl >/dev/null' \
  ::: 0 1 2 || fail "a shard failed"
same_files whole shard0 shard1 shard2
rows_once 12 shard0.jsonl shard1.jsonl shard2.jsonl
echo "3 shards by GNU parallel wrote the one-process batch's $(cd whole && find out -type f | wc -l) files"
