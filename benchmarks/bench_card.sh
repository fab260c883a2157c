#!/usr/bin/env bash
# numerology-card's whole process, from its start to its exit as the shell
# waits for it, beside /bin/true run the same way in the same session, the
# three taking turns run by run:
#   - --png DIR for the typical reading: the run, then its five pictures, in
#     a directory that is not there yet;
#   - --json for the same reading: the run alone.
# Prints a markdown row for each, with the median and (min–max) in ms and
# the ratio of the medians.
#
#   benchmarks/bench_card.sh [runs]        (default 20 runs; benchmarks/figures.sh card runs it)
#
# It runs the release preset's build, in build/release; PROGRAM measures
# another binary in its place (one built before a change, say).
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C

runs=${1:-20}

cmake --preset release >/dev/null
cmake --build --preset release --target numerology-card >/dev/null
program=${PROGRAM:-build/release/app/numerology-card}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Appends to the file the milliseconds that the command after it takes.
time_into() {
  local file=$1
  shift
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  awk -v start="$start" -v end="$end" 'BEGIN { printf "%.3f\n", 1000 * (end - start) }' >>"$work/$file"
}

for _ in $(seq "$runs"); do
  rm -rf "$work/new"
  time_into png "$program" --name Anna --png "$work/new" 15.07.1985
  time_into json "$program" --name Anna --json 15.07.1985
  time_into reference /bin/true
done

source benchmarks/bench_stats.sh

# "median (min–max)" in ms.
figure() { awk -v min="$1" -v median="$2" -v max="$3" 'BEGIN { printf "%.1f ms (%.1f–%.1f)", median, min, max }'; }

row() {
  local name=$1 ours_file=$2
  read -r ours_min ours_median ours_max <<<"$(spread <"$work/$ours_file")"
  read -r reference_min reference_median reference_max <<<"$(spread <"$work/reference")"
  echo "| $name | $(figure "$ours_min" "$ours_median" "$ours_max")" \
    "| $(figure "$reference_min" "$reference_median" "$reference_max")" \
    "| $(awk -v ours="$ours_median" -v reference="$reference_median" 'BEGIN { printf "%.1f×", ours / reference }') |"
}

cat <<TABLE
$runs runs ($(nproc) cores, $(uname -r), load $(cut -d' ' -f1-3 /proc/loadavg)):

| measure | ours | /bin/true (same run) | ratio of medians |
|---|---|---|---|
$(row "numerology-card --png, whole process" png)
$(row "numerology-card --json, whole process" json)
TABLE
