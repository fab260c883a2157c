#!/usr/bin/env bash
# How soon a fault ends the real program: the window closed (WM_DELETE_WINDOW,
# as a window manager's close button sends it), SIGINT and SIGTERM, each at
# every kind of place a run can stand (a prompt, a pause, the phrase
# sounding), in a window under an Xvfb of the script's own. The time runs from
# just before the fault is sent (for a closed window, before window_tool
# starts, about a millisecond) to the moment the shell sees the program end.
# Prints the least, the median and the most, for each fault and over all.
#
#   benchmarks/bench_quit.sh [rounds]   (default 1; each round meets every place with each fault once;
#                                         benchmarks/figures.sh quit runs it)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-1}
build_dir=build/release

cmake --preset release >/dev/null
cmake --build --preset release --target numerology numerology-card window_tool >/dev/null
program=$build_dir/app/numerology
window_tool=$build_dir/benchmarks/window_tool

work=$(mktemp -d)
source scripts/virtual_display.sh
cleanup() {
  stop_virtual_run
  rm -rf "$work"
}
trap cleanup EXIT

# An 800x600 display fits the window at scale 1.
start_virtual_display 800x600
export DISPLAY=$display

# 01.06.1961 holds three sixes: the summary screen plays the phrase.
"$build_dir/app/numerology-card" --name Anna --png "$work/screens" 01.06.1961 >/dev/null
entry=(Anna 0 1 0 6 1 9 6 1 y)

type_lines() {
  for line in "$@"; do
    if [ -n "$line" ]; then xdotool type --delay 5 "$line"; fi
    xdotool key Return
  done
}

shows() { "$window_tool" shows "$window" "$work/screens/$1" 20; }

# SDL names the thread of a playing sound device SDLAudioP and a number.
wait_for_sound() {
  for _ in $(seq 300); do
    if cat /proc/"$program_pid"/task/*/comm 2>/dev/null | grep -q '^SDLAudioP'; then return 0; fi
    sleep 0.05
  done
  echo "the phrase never sounded" >&2
  exit 1
}

# Brings a new run of the program to the place named.
# A script's background command starts with SIGINT ignored, which the
# program keeps, as Unix programs do; env gives it the default disposition a
# terminal's foreground program has.
bring_to() {
  env --default-signal=INT SDL_AUDIODRIVER=dummy "$program" </dev/null >"$work/program.log" 2>&1 &
  program_pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$program_pid" | head -1)
  xdotool windowfocus "$window"
  shows title_screen.png
  case $1 in
    name_prompt) ;;
    pause_after_name) type_lines Anna; sleep 0.3 ;;
    phrase_sounding) type_lines "${entry[@]}"; shows summary_screen.png; wait_for_sound ;;
    graph) type_lines "${entry[@]}" y; shows life_graph.png ;;
    final_report_pause) type_lines "${entry[@]}" y ""; sleep 0.3 ;;
    new_calculation_question) type_lines "${entry[@]}" y ""; shows final_report.png ;;
  esac
}

inflict() {
  case $1 in
    window_closed) "$window_tool" close "$window" ;;
    sigint) kill -INT "$program_pid" ;;
    sigterm) kill -TERM "$program_pid" ;;
  esac
}

# The status each fault ends the program with: 0 for a closed window, and
# 128 + the signal's number for a signal, as a shell expects.
expected_status() {
  case $1 in
    window_closed) echo 0 ;;
    sigint) echo 130 ;;
    sigterm) echo 143 ;;
  esac
}

# Sets took to the milliseconds from the fault to the program's end. A
# program still running 10 s on, or ending with another status than the
# fault's, fails.
time_fault() {
  local start end status=0 sleeper ended=""
  sleep 10 &
  sleeper=$!
  start=$EPOCHREALTIME
  inflict "$1"
  wait -n -p ended "$program_pid" "$sleeper" || status=$?
  end=$EPOCHREALTIME
  if [ "$ended" != "$program_pid" ]; then
    echo "$2, $1: the program still ran 10 s on" >&2
    exit 1
  fi
  kill "$sleeper" 2>/dev/null || true
  wait "$sleeper" 2>/dev/null || true
  program_pid=""
  if [ "$status" -ne "$(expected_status "$1")" ]; then
    echo "$2, $1: the program ended with status $status" >&2
    exit 1
  fi
  took=$(awk -v start="$start" -v end="$end" 'BEGIN { printf "%.1f\n", 1000 * (end - start) }')
}

places=(name_prompt pause_after_name phrase_sounding graph final_report_pause new_calculation_question)
faults=(window_closed sigint sigterm)
for round in $(seq "$rounds"); do
  for place in "${places[@]}"; do
    for fault in "${faults[@]}"; do
      bring_to "$place"
      time_fault "$fault" "$place"
      echo "$took" | tee -a "$work/$fault" >>"$work/all"
      echo "round $round, $place, $fault: $took ms"
    done
  done
done

source benchmarks/bench_stats.sh
row() {
  local min median max
  read -r min median max <<<"$(spread <"$work/$2")"
  echo "| $1 to the end, every place ($(wc -l <"$work/$2") runs) | $median ms ($min–$max) |"
}

cat <<TABLE

Median (min–max) ($(nproc) cores, $(uname -r), load $(cut -d' ' -f1-3 /proc/loadavg)):

| measure | ours |
|---|---|
$(row "A closed window" window_closed)
$(row "SIGINT" sigint)
$(row "SIGTERM" sigterm)
$(row "A closed window, SIGINT or SIGTERM" all)
TABLE
