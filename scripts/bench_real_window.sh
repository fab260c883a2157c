#!/usr/bin/env bash
# Measures the real program in a real window, under its own Xvfb: the time from
# start to the first picture (the title screen, seen on the display by
# tools/start_to_frame.cpp), the processor time used while it waits at the
# name prompt, and the peak resident memory. Prints the median of a few runs.
#
#   scripts/bench_real_window.sh [runs]        (default 5 runs)
#
# It runs the release preset's build, in build/release. Sound goes wherever SDL
# sends it; SDL_AUDIODRIVER=dummy counts the cost of an open sound device on a
# machine that has none.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
idle_seconds=10
clock_ticks=$(getconf CLK_TCK)

cmake --preset release >/dev/null
cmake --build --preset release --target numerology numerology-card start_to_frame >/dev/null
program=build/release/app/numerology

work=$(mktemp -d)
source scripts/virtual_display.sh
cleanup() {
  stop_virtual_run
  rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display 1280x1024

build/release/app/numerology-card --name "" --png "$work/title" 01.01.1985 >/dev/null

# Processor time (user + system) of a process so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

median() { sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }

for run in $(seq "$runs"); do
  log=$work/run$run.log
  # One run to the first picture, which the timer ends once it has seen it;
  # then another, to wait in.
  if ! DISPLAY=$display build/release/tools/start_to_frame window "$work/title/title_screen.png" -- "$program" \
    </dev/null >"$work/timer.out" 2>"$log"; then
    echo "run $run: no first frame; the timer and the program said:" >&2
    cat "$log" >&2
    exit 1
  fi
  awk '{ printf "%.1f\n", $1 }' "$work/timer.out" >>"$work/first_frame"

  DISPLAY=$display "$program" 2>"$log" </dev/null &
  program_pid=$!
  if ! DISPLAY=$display timeout 10 xdotool search --sync --onlyvisible --pid "$program_pid" >/dev/null; then
    echo "run $run: no window within 10 s; the program said:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 1
  before=$(cpu_ticks "$program_pid")
  sleep "$idle_seconds"
  after=$(cpu_ticks "$program_pid")
  awk -v ticks=$((after - before)) -v hz="$clock_ticks" -v seconds="$idle_seconds" \
    'BEGIN { printf "%.3f\n", 100 * ticks / hz / seconds }' >>"$work/cpu"
  awk '/^VmHWM:/ { print $2 }' "/proc/$program_pid/status" >>"$work/rss"

  kill -TERM "$program_pid"
  status=0
  wait "$program_pid" || status=$?
  program_pid=""
  if [ "$status" -ne 0 ]; then
    echo "run $run: SIGTERM ended the program with status $status, not 0" >&2
    exit 1
  fi
  echo "run $run: first frame $(tail -1 "$work/first_frame") ms," \
    "idle $(tail -1 "$work/cpu") % of a core, peak RSS $(tail -1 "$work/rss") kB"
done

echo "median of $runs runs:"
echo "  start to first frame:      $(median <"$work/first_frame") ms   (target under 150 ms)"
echo "  idle at the name prompt:   $(median <"$work/cpu") % of one core over ${idle_seconds} s   (target under 0.5 %)"
echo "  peak resident memory:      $(median <"$work/rss") kB"
