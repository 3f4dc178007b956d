#!/usr/bin/env bash
# slurm-test.sh [PROGRAM]: a batch as a Slurm job array on a one-node cluster of this machine.
# Starts munged, slurmctld and slurmd of its own (configuration, state, logs and sockets in a
# scratch folder; stopped on exit, whatever happens), submits `sbatch --array=0-3 --wait` of a
# script running `velloran-quernel batch TABLE` (each task's shard from the array's variables),
# and checks that the four shards wrote exactly the files of the same batch in one process.
# Needs root (the daemons run jobs as their users); installs slurm-wlm and munge when missing.
# Exit status: 0 passed, 1 failed, 77 skipped (not root).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/cluster/shards.sh"
VQ_BIN=$(realpath "${1:-${VQ_BIN:-$here/../build/app/velloran-quernel}}")
export VQ_BIN
[ -x "$VQ_BIN" ] || fail "no program at $VQ_BIN: build it first (scripts/build.sh)"

if [ "$(id -u)" -ne 0 ]; then
  command -v slurmctld >/dev/null && command -v munged >/dev/null ||
    echo "slurm-test: needs Debian's slurm-wlm and munge (as root: apt-get install slurm-wlm munge)" >&2
  echo "slurm-test: skipped: starting slurmd and munged needs root" >&2
  exit 77
fi
if ! command -v slurmctld >/dev/null || ! command -v munged >/dev/null || ! command -v jq >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends slurm-wlm munge jq
fi

scratch=$(mktemp -d /tmp/vq-slurm.XXXXXX)
daemons=()
waiting_on=""
stop_all() {
  local status=$?
  [ -z "$waiting_on" ] || kill "$waiting_on" 2>/dev/null || true
  if [ ${#daemons[@]} -gt 0 ]; then
    scancel --quiet --user=root 2>/dev/null || true
    kill "${daemons[@]}" 2>/dev/null || true
    wait "${daemons[@]}" 2>/dev/null || true
  fi
  if [ "$status" -ne 0 ]; then
    local log
    for log in "$scratch"/*.log "$scratch"/job-*.out; do
      [ -f "$log" ] && { echo "--- $log" >&2; tail -n 15 "$log" >&2; }
    done
  fi
  rm -rf "$scratch"
}
trap stop_all EXIT
trap 'exit 130' INT TERM
# await COMMAND...: runs it in the background and waits, so that a signal to this script stops
# everything at once rather than when the command ends.
await() {
  "$@" &
  waiting_on=$!
  local status=0
  wait "$waiting_on" || status=$?
  waiting_on=""
  return "$status"
}

# munge: a key of our own and a socket that no system munged uses.
dd if=/dev/urandom of="$scratch/munge.key" bs=1024 count=1 status=none
chmod 400 "$scratch/munge.key"
munged --foreground --force --key-file="$scratch/munge.key" --socket="$scratch/munge.socket" \
  --pid-file="$scratch/munged.pid" --log-file="$scratch/munged.log" \
  --seed-file="$scratch/munged.seed" 2>/dev/null &
daemons+=($!)

# One node, this host, with its cores and memory; no cgroups, so that it runs in a container.
host=$(hostname -s)
memory_mb=$(($(awk '/^MemTotal:/ { print $2 }' /proc/meminfo) / 1024 - 256))
mkdir -p "$scratch/state" "$scratch/spool"
export SLURM_CONF="$scratch/slurm.conf"
cat >"$SLURM_CONF" <<CONF
ClusterName=vqtest
SlurmctldHost=$host
SlurmUser=root
SlurmctldPort=16817
SlurmdPort=16818
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$scratch/munge.socket
StateSaveLocation=$scratch/state
SlurmdSpoolDir=$scratch/spool
SlurmctldPidFile=$scratch/slurmctld.pid
SlurmdPidFile=$scratch/slurmd.pid
SlurmctldLogFile=$scratch/slurmctld.log
SlurmdLogFile=$scratch/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
MpiDefault=none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
# sbatch --wait asks the controller every 2 seconds while MinJobAge is under 6 (else after
# 8 and then 32 seconds more): a short array is told done soon after it ends.
MinJobAge=5
NodeName=$host CPUs=$(nproc) RealMemory=$memory_mb State=UNKNOWN
PartitionName=batch Nodes=$host Default=YES MaxTime=30 State=UP
CONF
slurmctld -D -f "$SLURM_CONF" 2>/dev/null &
daemons+=($!)
slurmd -D -f "$SLURM_CONF" 2>/dev/null &
daemons+=($!)

for _ in $(seq 1 60); do
  [ "$(sinfo --noheader --nodes="$host" --format=%t 2>/dev/null)" = idle ] && break
  sleep 1
done
[ "$(sinfo --noheader --nodes="$host" --format=%t)" = idle ] || fail "the node $host never became idle"

work="$scratch/work"
size=(--width 240 --height 60)
mkdir -p "$work/shared"
write_table "$work/shared/table.csv"
mkdir "$work/whole"
await env --chdir="$work/whole" "$VQ_BIN" batch ../shared/table.csv "${size[@]}" --manifest ../whole.jsonl >/dev/null ||
  fail "the one-process batch failed"

# Every task in one shared folder, as on a cluster's shared file system: the batch takes its
# shard from SLURM_ARRAY_TASK_ID and SLURM_ARRAY_TASK_COUNT, and names its manifest after it.
cat >"$work/shard.sh" <<JOB
#!/bin/bash
cd "$work/shared" && exec "\$VQ_BIN" batch table.csv --jobs 1 ${size[*]}
JOB
await sbatch --quiet --wait --array=0-3 --time=10 --output="$scratch/job-%a.out" "$work/shard.sh" ||
  fail "a task of the job array failed"

same_files "$work/whole" "$work/shared"
manifests=("$work"/shared/*.jsonl)
[ ${#manifests[@]} -eq 4 ] || fail "the 4 tasks wrote ${#manifests[@]} manifests, not one each"
rows_once 12 "${manifests[@]}"
echo "a Slurm array of 4 tasks wrote the one-process batch's $(cd "$work/whole" && find out -type f | wc -l) files"
