#!/usr/bin/env bash
# The program's figures: builds in release mode, measures the real program in
# a real window under Xvfb and the headless backend, and prints a table in
# which each figure is the median of several runs.
#
#   bash scripts/figures.sh            (RUNS=5 runs of each; the release preset's build in build/release)
#
# The figures of the real window's start, idle time and memory come from
# scripts/bench_real_window.sh; the audio callback and the calculation from the
# Google Benchmark targets in benchmarks/.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${RUNS:-5}
build_dir=build/release

bash scripts/setup.sh test

echo "== building in release mode in $build_dir"
cmake --preset release >/dev/null
cmake --build --preset release \
  --target numerology numerology-card calculation_benchmark audio_benchmark key_to_frame quit_latency \
  sdl_idle_window sdl_cell_repaint sdl_blinking_window >/dev/null
program=$build_dir/app/numerology
card=$build_dir/app/numerology-card

work=$(mktemp -d)
source scripts/virtual_display.sh
cleanup() {
  stop_virtual_run
  rm -rf "$work"
}
trap cleanup EXIT

median() { sort -n | awk '{ value[NR] = $1 } END { if (NR) print value[int((NR + 1) / 2)]; else print "-" }'; }

echo "== the real window: start, idle at the name prompt, memory"
bash scripts/bench_real_window.sh "$runs" | tee "$work/real_window.txt"
from_real_window() { sed -n "s/^  $1: *\([0-9.]*\).*/\1/p" "$work/real_window.txt"; }
first_frame_ms=$(from_real_window "start to first frame")
idle_percent=$(from_real_window "idle at the name prompt")
window_rss_kb=$(from_real_window "peak resident memory")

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

# Nanoseconds on a processor, every thread of the process together.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { print sum }'; }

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

echo "== the real window: from a key to the changed pixels"
for run in $(seq "$runs"); do
  start_program
  "$card" --name "" --png "$work/title" 01.01.1985
  wait_for_picture "$window" "$work/title/title_screen.png"
  "$build_dir/tools/key_to_frame" "$window" 20 >"$work/keys$run"
  median <"$work/keys$run" | tee -a "$work/key_latency"
  stop_program
done

echo "== headless: a whole scripted typical run"
# numerology-card runs the real phases once for --json: title, name, date,
# confirmation, summary, graph, report, end questions, with pauses simulated.
for run in $(seq $((runs * 4))); do
  start=$EPOCHREALTIME
  "$card" --name Anna --json 15.07.1985 >/dev/null
  end=$EPOCHREALTIME
  awk -v start="$start" -v end="$end" 'BEGIN { printf "%.3f\n", 1000 * (end - start) }' >>"$work/headless_run"
done
for run in $(seq "$runs"); do
  /usr/bin/time -f %M -o "$work/rss_one" "$card" --name Anna --json 15.07.1985 >/dev/null
  cat "$work/rss_one" >>"$work/headless_rss"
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
key_latency=$(median <"$work/key_latency")
headless_run=$(median <"$work/headless_run")
headless_rss=$(median <"$work/headless_rss")

cat <<TABLE

Figures, each the median of $runs runs ($(nproc) cores, $(uname -r)):

| Figure | Real window (Xvfb) | Headless backend | Target |
|---|---|---|---|
| Idle processor time at the name prompt, over 10 s | ${idle_percent} % of a core | - (never waits: its clock jumps) | < 0.5 % |
| Processor time while the phrase plays, over 3 s | ${phrase_cpu} % of a core | - | |
| Start to the first presented frame | ${first_frame_ms} ms | within the whole run below | < 150 ms |
| Peak resident memory | ${window_rss_kb} kB | ${headless_rss} kB (numerology-card) | |
| Key event to changed pixels (XTest key, polled screenshot) | ${key_latency} ms | - | < 16.7 ms |
| A whole scripted typical run, pauses simulated | - | ${headless_run} ms (numerology-card --json, whole process) | < 50 ms |
| Audio callback, 10 ms of the phrase | ${audio_time} ${audio_unit} | | |
TABLE

echo
echo "== beside their references, measured in the same run"
echo "-- the window at rest and a key to its pixels, against minimal SDL2 programs"
bash scripts/bench_floor.sh "$runs" | sed -n '/^| /p'
echo "-- all 3,720,000 whole-digit dates, against a plain single-precision loop"
"$build_dir/benchmarks/calculation_benchmark" --benchmark_repetitions="$runs" \
  --benchmark_display_aggregates_only=true 2>/dev/null | sed -n '/^processor time per iteration/,$p'
echo "-- from a closed window, SIGINT or SIGTERM to the program's end, in every phase"
"$build_dir/tests/e2e/quit_latency" 1
