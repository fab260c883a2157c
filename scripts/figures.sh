#!/usr/bin/env bash
# The program's figures: builds in release mode, measures the real program in
# a real window under Xvfb, in a terminal, and numerology-card, and prints
# tables in which each figure is the median of several runs: first
# those that have no reference to stand beside, then each figure beside a
# reference measured in the same run.
#
#   bash scripts/figures.sh            (RUNS=5 runs of each; the release preset's build in build/release)
#
# The figures beside references come from scripts/bench_floor.sh (idle time,
# key to pixels), bench_start.sh (start to the first frame), bench_card.sh
# (numerology-card's whole process), bench_memory.sh (peak memory) and the
# Google Benchmark targets in benchmarks/ (the calculation, the audio callback).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${RUNS:-5}
build_dir=build/release

bash scripts/setup.sh test

echo "== building in release mode in $build_dir"
cmake --preset release >/dev/null
cmake --build --preset release \
  --target numerology numerology-card calculation_benchmark audio_benchmark quit_latency >/dev/null
program=$build_dir/app/numerology
card=$build_dir/app/numerology-card

work=$(mktemp -d)
source scripts/virtual_display.sh
cleanup() {
  stop_virtual_run
  rm -rf "$work"
}
trap cleanup EXIT

source scripts/bench_stats.sh

# An 800x600 display fits the window at scale 1, so that its pixels are the
# screen's and can be compared with numerology-card's pictures.
start_virtual_display 800x600
export DISPLAY=$display

# Starts the program in a window and sets program_pid and window.
start_program() {
  SDL_AUDIODRIVER=dummy "$program" </dev/null >"$work/program.log" 2>&1 &
  program_pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$program_pid" | head -1)
}

stop_program() {
  kill -TERM "$program_pid"
  wait "$program_pid" || true
  program_pid=""
}

# Waits until the window shows the picture, but for the cursor's cell.
wait_for_picture() {
  local differing
  for _ in $(seq 100); do
    import -window "$1" "$work/window.png"
    differing=$(compare -metric AE "$work/window.png" "$2" null: 2>&1 || true)
    if [ "$differing" -le 128 ] 2>/dev/null; then return 0; fi
    sleep 0.05
  done
  echo "the window never showed $2" >&2
  return 1
}

echo "== the real window: processor time while the phrase plays (SDL's dummy sound driver)"
# 01.06.1961 holds three sixes: the summary screen plays the phrase, 65/18 s long.
"$card" --name Anna --png "$work/three_sixes" 01.06.1961
for run in $(seq "$runs"); do
  start_program
  xdotool windowfocus "$window"
  for line in Anna 0 1 0 6 1 9 6 1 y; do
    xdotool type --delay 5 "$line"
    xdotool key Return
  done
  wait_for_picture "$window" "$work/three_sixes/summary_screen.png"
  before=$(cpu_ns "$program_pid")
  sleep 3
  after=$(cpu_ns "$program_pid")
  awk -v ns=$((after - before)) 'BEGIN { printf "%.3f\n", 100 * ns / 3e9 }' | tee -a "$work/phrase_cpu"
  stop_program
done

echo "== benchmarks"
# The median of the repetitions; a single run reports no aggregates, only itself.
benchmark_median() {
  "$build_dir/benchmarks/$1" --benchmark_filter="^$2\$" --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, -v median="\"$2_median\"" -v single="\"$2\"" '$1 == median || $1 == single { print $3, $5 }'
}
read -r audio_time audio_unit <<<"$(benchmark_median audio_benchmark threeSixesPhrase)"

phrase_cpu=$(median <"$work/phrase_cpu")

cat <<TABLE

Figures with no reference beside them, each the median of $runs runs ($(nproc) cores, $(uname -r)):

| Figure | Ours |
|---|---|
| Processor time while the phrase plays, window (Xvfb, SDL's dummy sound driver), over 3 s | ${phrase_cpu} % of a core |
| Audio callback, 10 ms of the phrase | ${audio_time} ${audio_unit} |
TABLE

echo
echo "== beside their references, measured in the same run"
echo "-- the window and the terminal at rest, a key to the window's pixels, against minimal SDL2 programs and cat"
bash scripts/bench_floor.sh "$runs" | sed -n '/^| /p'
echo "-- start to the first title frame, seen from outside, against a minimal SDL2 window and cat"
bash scripts/bench_start.sh "$runs" | sed -n '/^| /p'
echo "-- numerology-card's whole process, against /bin/true"
bash scripts/bench_card.sh $((runs * 4)) | sed -n '/^| /p'
echo "-- peak memory of a whole run in the window, against a minimal SDL2 window"
bash scripts/bench_memory.sh "$runs" | sed -n '/^| /p'
echo "-- all 3,720,000 whole-digit dates, against a plain single-precision loop"
"$build_dir/benchmarks/calculation_benchmark" --benchmark_repetitions="$runs" \
  --benchmark_display_aggregates_only=true 2>/dev/null | sed -n '/^processor time per iteration/,$p'
echo "-- from a closed window, SIGINT or SIGTERM to the program's end, in every phase"
"$build_dir/tests/e2e/quit_latency" 1
