#!/usr/bin/env bash
# The program's figures, the one way to measure them: builds in release mode
# and prints tables in which each figure is the median of several runs,
# first those that have no reference to stand beside, then each figure
# beside a reference measured in the same run (benchmarks/README.md says
# what each means).
#
#   bash benchmarks/figures.sh [PART...]      (RUNS=5 runs of each by default)
#
# The parts, all but web when none is named:
#   phrase       processor time while the phrase plays, and the audio callback
#   floor        idle time in a window and in a terminal, a key to the pixels (bench_floor.sh)
#   start        start to the first title frame, window and terminal (bench_start.sh)
#   card         numerology-card's whole process (bench_card.sh)
#   memory       peak memory of a whole run in the window (bench_memory.sh)
#   calculation  all 3,720,000 whole-digit dates (calculation_benchmark)
#   quit         a closed window or a signal to the program's end (bench_quit.sh)
#   web          the page in headless Chromium (bench_web.sh), which builds the web preset
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${RUNS:-5}
build_dir=build/release
parts=("$@")
if [ ${#parts[@]} -eq 0 ]; then parts=(phrase floor start card memory calculation quit); fi

bash scripts/setup.sh test

echo "== building in release mode in $build_dir"
cmake --preset release >/dev/null
cmake --build --preset release \
  --target numerology numerology-card calculation_benchmark audio_benchmark window_tool >/dev/null
program=$build_dir/app/numerology
card=$build_dir/app/numerology-card

work=$(mktemp -d)
source scripts/virtual_display.sh
cleanup() {
  stop_virtual_run
  rm -rf "$work"
}
trap cleanup EXIT

source benchmarks/bench_stats.sh

# The median of the repetitions; a single run reports no aggregates, only itself.
benchmark_median() {
  "$build_dir/benchmarks/$1" --benchmark_filter="^$2\$" --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, -v median="\"$2_median\"" -v single="\"$2\"" '$1 == median || $1 == single { print $3, $5 }'
}

# Processor time of the real window while the phrase plays, and the audio
# callback's cost: figures with no reference beside them.
phrase_figures() {
  local window before after
  # An 800x600 display fits the window at scale 1.
  start_virtual_display 800x600
  echo "== the real window: processor time while the phrase plays (SDL's dummy sound driver)"
  # 01.06.1961 holds three sixes: the summary screen plays the phrase, 65/18 s long.
  "$card" --name Anna --png "$work/three_sixes" 01.06.1961
  for _ in $(seq "$runs"); do
    DISPLAY=$display SDL_AUDIODRIVER=dummy "$program" </dev/null >"$work/program.log" 2>&1 &
    program_pid=$!
    window=$(DISPLAY=$display timeout 10 xdotool search --sync --onlyvisible --pid "$program_pid" | head -1)
    DISPLAY=$display xdotool windowfocus "$window"
    for line in Anna 0 1 0 6 1 9 6 1 y; do
      DISPLAY=$display xdotool type --delay 5 "$line"
      DISPLAY=$display xdotool key Return
    done
    DISPLAY=$display "$build_dir/benchmarks/window_tool" shows "$window" "$work/three_sixes/summary_screen.png"
    before=$(cpu_ns "$program_pid")
    sleep 3
    after=$(cpu_ns "$program_pid")
    awk -v ns=$((after - before)) 'BEGIN { printf "%.3f\n", 100 * ns / 3e9 }' >>"$work/phrase_cpu"
    kill -TERM "$program_pid"
    wait "$program_pid" || true
    program_pid=""
  done
  local audio_time audio_unit
  read -r audio_time audio_unit <<<"$(benchmark_median audio_benchmark threeSixesPhrase)"
  cat <<TABLE

Figures with no reference beside them, each the median of $runs runs ($(nproc) cores, $(uname -r)):

| Figure | Ours |
|---|---|
| Processor time while the phrase plays, window (Xvfb, SDL's dummy sound driver), over 3 s | $(median <"$work/phrase_cpu") % of a core |
| Audio callback, 10 ms of the phrase | ${audio_time} ${audio_unit} |
TABLE
}

for part in "${parts[@]}"; do
  echo
  case $part in
    phrase) phrase_figures ;;
    floor)
      echo "-- the window and the terminal at rest, a key to the window's pixels, against minimal SDL2 programs and cat"
      bash benchmarks/bench_floor.sh "$runs" | sed -n '/^| /p' ;;
    start)
      echo "-- start to the first title frame, seen from outside, against a minimal SDL2 window and cat"
      bash benchmarks/bench_start.sh "$runs" | sed -n '/^| /p' ;;
    card)
      echo "-- numerology-card's whole process, against /bin/true"
      bash benchmarks/bench_card.sh $((runs * 4)) | sed -n '/^| /p' ;;
    memory)
      echo "-- peak memory of a whole run in the window, against a minimal SDL2 window"
      bash benchmarks/bench_memory.sh "$runs" | sed -n '/^| /p' ;;
    calculation)
      echo "-- all 3,720,000 whole-digit dates, against a plain single-precision loop"
      # The ratio needs two repetitions at least.
      "$build_dir/benchmarks/calculation_benchmark" --benchmark_repetitions="$((runs > 1 ? runs : 2))" \
        --benchmark_display_aggregates_only=true 2>/dev/null | sed -n '/^processor time per iteration/,$p' ;;
    quit)
      echo "-- from a closed window, SIGINT or SIGTERM to the program's end, in every phase"
      bash benchmarks/bench_quit.sh "$runs" | sed -n '/^| /p' ;;
    web)
      echo "-- the page in headless Chromium, served as the README serves it, against a minimal Emscripten page"
      bash benchmarks/bench_web.sh "$runs" ;;
    *) echo "figures.sh: no part named $part" >&2; exit 2 ;;
  esac
done
