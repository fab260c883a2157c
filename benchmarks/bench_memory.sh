#!/usr/bin/env bash
# The peak resident memory of a whole typical run in the real window, beside
# a minimal SDL2 window of the same size (benchmarks/sdl_idle_window.cpp: SDL's
# video, one 1280x960 window drawn through its surface, nothing else), each
# run in turn under the same Xvfb of the script's own. The display is
# 1280x1024, so our window opens at scale 2, 1280x960, as the reference does.
#
# The run: Anna, born 01.06.1961 (three sixes, so the summary plays the phrase
# and opens the sound device), the graph, the final report, no new
# calculation, no repeat. Sound goes to SDL's dummy driver
# (SDL_AUDIODRIVER=dummy), which opens and plays on a machine without a card.
# The keys wait for the pictures numerology-card draws of the same screens,
# and the summary's answer waits for the phrase to end.
#
# The peak is the kernel's high-water mark of the resident set (VmHWM) over
# the whole life of each process, exit included, as GNU time reads it from
# wait4 (ru_maxrss). Prints min/median/max and the ratio of the medians.
#
#   benchmarks/bench_memory.sh [runs]        (default 5 runs; benchmarks/figures.sh memory runs it)
#
# It runs the release preset's build, in build/release; PROGRAM measures
# another binary in its place (one built before a change, say).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
build_dir=build/release

cmake --preset release >/dev/null
cmake --build --preset release --target numerology numerology-card sdl_idle_window window_tool >/dev/null
program=${PROGRAM:-$build_dir/app/numerology}
card=$build_dir/app/numerology-card
reference=$build_dir/benchmarks/sdl_idle_window

work=$(mktemp -d)
source scripts/virtual_display.sh
# GNU time's PID while a measured program runs; the program is its child.
timer_pid=""
cleanup() {
  if [ -n "$timer_pid" ]; then kill "$timer_pid" 2>/dev/null || true; fi
  stop_virtual_run
  rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display 1280x1024
export DISPLAY=$display

"$card" --name Anna --png "$work/screens" 01.06.1961

# Starts a program under GNU time, which writes its peak in kB to the file
# given first, and sets program_pid and window once its window shows.
start_measured() {
  local peak_file=$1
  shift
  /usr/bin/time -f %M -o "$peak_file" "$@" </dev/null >>"$work/programs.log" 2>&1 &
  timer_pid=$!
  program_pid=""
  for _ in $(seq 200); do
    program_pid=$(pgrep -P "$timer_pid" || true)
    if [ -n "$program_pid" ]; then break; fi
    sleep 0.01
  done
  window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$program_pid" | head -1)
}

# Waits for the measured program to end and appends its peak to a column.
finish_measured() {
  wait "$timer_pid" || true
  timer_pid=""
  program_pid=""
  # GNU time puts a line about a failed exit status before the figure.
  tail -1 "$1" >>"$2"
}

# Waits until the window shows the picture but for the cursor's cell.
wait_for_picture() {
  if "$build_dir/benchmarks/window_tool" shows "$window" "$work/screens/$1"; then return 0; fi
  echo "the programs said:" >&2
  cat "$work/programs.log" >&2
  exit 1
}

# SDL names the thread of a playing sound device SDLAudioP and a number.
plays_sound() { cat /proc/"$program_pid"/task/*/comm 2>/dev/null | grep -q '^SDLAudioP'; }

# Waits, up to 15 s, until the program plays sound (1) or has closed its
# sound device (0).
wait_for_playing() {
  for _ in $(seq 300); do
    if [ "$1" = 1 ] && plays_sound; then return 0; fi
    if [ "$1" = 0 ] && ! plays_sound; then return 0; fi
    sleep 0.05
  done
  echo "the sound device never $([ "$1" = 1 ] && echo opened || echo closed)" >&2
  exit 1
}

type_lines() {
  for line in "$@"; do
    if [ -n "$line" ]; then xdotool type --delay 5 "$line"; fi
    xdotool key Return
  done
}

whole_run() {
  start_measured "$work/peak" env SDL_AUDIODRIVER=dummy "$program"
  xdotool windowfocus "$window"
  wait_for_picture title_screen.png
  type_lines Anna 0 1 0 6 1 9 6 1 y
  wait_for_picture summary_screen.png
  wait_for_playing 1
  wait_for_playing 0
  type_lines y
  wait_for_picture life_graph.png
  type_lines ""
  wait_for_picture final_report.png
  type_lines n n
  finish_measured "$work/peak" "$work/ours"
}

reference_window() {
  start_measured "$work/peak" "$reference"
  sleep 1
  kill -TERM "$program_pid"
  finish_measured "$work/peak" "$work/reference"
}

source benchmarks/bench_stats.sh

mebibytes() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }

echo "== peak resident memory, $runs runs (SDL_AUDIODRIVER=dummy for ours; the reference opens no sound device)"
for run in $(seq "$runs"); do
  whole_run
  reference_window
  echo "run $run: ours $(tail -1 "$work/ours") kB, reference $(tail -1 "$work/reference") kB"
done

read -r ours_min ours_median ours_max <<<"$(spread <"$work/ours")"
read -r reference_min reference_median reference_max <<<"$(spread <"$work/reference")"
ratio=$(awk -v ours="$ours_median" -v reference="$reference_median" 'BEGIN { printf "%.2f", ours / reference }')

cat <<TABLE

Median (min–max) in MiB ($(nproc) cores, $(uname -r), load $(cut -d' ' -f1-3 /proc/loadavg)); ours with SDL's dummy sound driver:

| measure | ours | reference (same run) | ratio of medians |
|---|---|---|---|
| Peak resident memory, a whole run, window at scale 2 | $(mebibytes "$ours_median") ($(mebibytes "$ours_min")–$(mebibytes "$ours_max")) | $(mebibytes "$reference_median") ($(mebibytes "$reference_min")–$(mebibytes "$reference_max")) | ${ratio}× |
TABLE
