#!/usr/bin/env bash
# The window's figures beside their floor, each reference run in the same
# session under the same Xvfb of the script's own:
#   - processor time while waiting at the name prompt, read from
#     /proc/PID/task/*/schedstat (nanoseconds, every thread), ours with SDL's
#     dummy sound driver and with whichever SDL picks: while the cursor
#     blinks (from 0.5 s after the windows show to 0.8 s before the blink
#     ends, its length taken from console/backend.h), against a minimal SDL2
#     window blinking a cursor as ours blinks
#     (benchmarks/sdl_blinking_window.cpp); then over 10 s from 0.5 s after
#     the blink has ended, the cursor at rest, against a minimal SDL2 window
#     with no sound device (benchmarks/sdl_idle_window.cpp);
#   - the same at rest in a text terminal (a tmux pane of the script's own
#     server, no display), against `cat` blocked reading the same kind of pane;
#   - a key to the changed pixels, by key_to_frame: ours at the name prompt,
#     against a minimal SDL2 program that repaints one 8x16 cell at scale 2
#     (benchmarks/sdl_cell_repaint.cpp).
# Prints min/median/max of each and the ratio of the medians.
#
#   benchmarks/bench_floor.sh [runs]        (default 5 runs; benchmarks/figures.sh floor runs it)
#
# It runs the release preset's build, in build/release; PROGRAM measures
# another binary in its place (one built before a change, say).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
build_dir=build/release
idle_seconds=10
# The cursor blinks for this long after it is placed, then rests shown.
source benchmarks/bench_stats.sh
blink_seconds=$(cursor_blink_seconds)
blink_from=0.5
# The windows start together, but one may show a little before the others.
blink_measured=$(awk -v from="$blink_from" -v blink="$blink_seconds" 'BEGIN { printf "%.2f\n", blink - 0.8 - from }')
rest_from=$(awk -v blink="$blink_seconds" 'BEGIN { printf "%.2f\n", blink + 0.5 }')
keys_per_run=20

cmake --preset release >/dev/null
cmake --build --preset release \
  --target numerology key_to_frame sdl_idle_window sdl_blinking_window sdl_cell_repaint >/dev/null
program=${PROGRAM:-$build_dir/app/numerology}
key_to_frame=$build_dir/benchmarks/key_to_frame
reference_idle=$build_dir/benchmarks/sdl_idle_window
reference_blinking=$build_dir/benchmarks/sdl_blinking_window
reference_repaint=$build_dir/benchmarks/sdl_cell_repaint

work=$(mktemp -d)
source scripts/virtual_display.sh
# The programs this script started that still run, each ended by its own PID.
started=()
# A server of its own for each run: a new server on the socket of one just
# ended may find it still going away.
tmux_socket=""
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -n "$tmux_socket" ]; then tmux -L "$tmux_socket" kill-server 2>/dev/null || true; fi
  stop_virtual_run
  rm -rf "$work"
}
trap cleanup EXIT

# The window scale is 2 on this desktop, for ours and the references alike.
start_virtual_display 1280x1024
export DISPLAY=$display

# Starts a window program (the command after the log's name) and sets pid.
start_program() {
  local log=$work/$1
  shift
  "$@" </dev/null >"$log" 2>&1 &
  pid=$!
  started+=("$pid")
}

# The window of a program, once it shows.
window_of() { timeout 10 xdotool search --sync --onlyvisible --pid "$1" | head -1; }

# Starts a window program as start_program does and sets window too, once it shows.
start_window() {
  start_program "$@"
  window=$(window_of "$pid")
}

stop_window() {
  kill -TERM "$1"
  wait "$1" || true
  local still=()
  for other in "${started[@]}"; do
    if [ "$other" != "$1" ]; then still+=("$other"); fi
  done
  started=("${still[@]}")
}

# "ours / reference" of two medians; "-" when the reference is too near 0 to divide by.
ratio() { awk -v ours="$1" -v reference="$2" -v floor="$3" \
  'BEGIN { if (reference < floor) print "-"; else printf "%.2fx\n", ours / reference }'; }

# Processor time of each program over the next stretch of the seconds given
# first, as a percentage of a core, appended to the files named (one per
# program, in the order of pids; "-" for a program not wanted in this
# stretch).
measure_idle() {
  local seconds=$1
  shift
  local files=("$@") before=() index after
  for pid in "${pids[@]}"; do before+=("$(cpu_ns "$pid")"); done
  sleep "$seconds"
  for index in "${!pids[@]}"; do
    if [ "${files[$index]}" = - ]; then continue; fi
    after=$(cpu_ns "${pids[$index]}")
    awk -v ns=$((after - before[index])) -v seconds="$seconds" \
      'BEGIN { printf "%.4f\n", 100 * ns / (seconds * 1e9) }' >>"$work/${files[$index]}"
  done
}

# Our cursor blinks for blink_seconds after it was placed (as the window
# shows) and then rests, shown: the first stretch is measured against a
# window blinking the same cursor, the second, after the rest, against the
# still window. The programs start together; the stretches are timed from
# when the last window is seen.
echo "== idle at the name prompt, $blink_from s to $(awk -v a="$blink_from" -v b="$blink_measured" 'BEGIN { print a + b }') s" \
  "after the window shows (blinking, which ends at $blink_seconds s) and $rest_from s to" \
  "$(awk -v a="$rest_from" -v b="$idle_seconds" 'BEGIN { print a + b }') s (at rest), $runs runs, programs side by side on one display"
for run in $(seq "$runs"); do
  pids=()
  start_program ours_dummy.log env SDL_AUDIODRIVER=dummy "$program"
  pids+=("$pid")
  start_program ours_default.log env -u SDL_AUDIODRIVER "$program"
  pids+=("$pid")
  start_program reference_idle.log "$reference_idle"
  pids+=("$pid")
  start_program reference_blinking.log "$reference_blinking"
  pids+=("$pid")
  first_seen=""
  for pid in "${pids[@]}"; do
    window_of "$pid" >/dev/null
    first_seen=${first_seen:-$(date +%s.%N)}
  done
  last_seen=$(date +%s.%N)
  sleep "$blink_from"
  measure_idle "$blink_measured" blink_dummy blink_default - blink_reference
  sleep "$(awk -v from="$rest_from" -v blink="$blink_from" -v measured="$blink_measured" \
    'BEGIN { printf "%.2f\n", from - blink - measured }')"
  measure_idle "$idle_seconds" rest_dummy rest_default rest_reference -
  for pid in "${pids[@]}"; do stop_window "$pid"; done
  echo "run $run: windows seen within $(awk -v a="$first_seen" -v b="$last_seen" 'BEGIN { printf "%.2f", b - a }') s;" \
    "blinking: ours (dummy sound) $(tail -1 "$work/blink_dummy") %," \
    "ours (default sound) $(tail -1 "$work/blink_default") %, blinking reference $(tail -1 "$work/blink_reference") %;" \
    "at rest: ours (dummy sound) $(tail -1 "$work/rest_dummy") %, ours (default sound) $(tail -1 "$work/rest_default") %," \
    "still reference $(tail -1 "$work/rest_reference") %"
done

# Starts a command in a new 80x25 pane of the script's own tmux server, with no
# display, and sets pid to the command's own (exec'd by the pane's shell).
start_pane() {
  pid=$(env -u DISPLAY tmux -L "$tmux_socket" new-session -d -P -F '#{pane_pid}' -x 80 -y 25 "exec $*")
}

echo "== idle at the name prompt in a terminal, $((1 + idle_seconds)) s to $((1 + 2 * idle_seconds)) s after the start, $runs runs"
for run in $(seq "$runs"); do
  tmux_socket=bench-floor-$$-$run
  pids=()
  start_pane env SDL_AUDIODRIVER=dummy "$program"
  pids+=("$pid")
  start_pane cat
  pids+=("$pid")
  sleep $((1 + idle_seconds))
  measure_idle "$idle_seconds" terminal_ours terminal_reference
  tmux -L "$tmux_socket" kill-server
  tmux_socket=""
  echo "run $run: ours (dummy sound) $(tail -1 "$work/terminal_ours") %, cat $(tail -1 "$work/terminal_reference") %"
done

echo "== a key to the changed pixels, $keys_per_run keys a run, $runs runs"
for run in $(seq "$runs"); do
  start_window ours_keys.log env SDL_AUDIODRIVER=dummy "$program"
  sleep 1
  "$key_to_frame" "$window" "$keys_per_run" >>"$work/keys_ours"
  stop_window "$pid"
  start_window reference_keys.log "$reference_repaint"
  sleep 1
  "$key_to_frame" "$window" "$keys_per_run" >>"$work/keys_reference"
  stop_window "$pid"
  echo "run $run: median ours $(tail -"$keys_per_run" "$work/keys_ours" | spread | cut -d' ' -f2) ms," \
    "reference $(tail -"$keys_per_run" "$work/keys_reference" | spread | cut -d' ' -f2) ms"
done

row() {
  local name=$1 ours_file=$2 reference_file=$3 unit=$4 floor=$5
  read -r ours_min ours_median ours_max <<<"$(spread <"$work/$ours_file")"
  read -r reference_min reference_median reference_max <<<"$(spread <"$work/$reference_file")"
  echo "| $name | $ours_min / $ours_median / $ours_max $unit" \
    "| $reference_min / $reference_median / $reference_max $unit | $(ratio "$ours_median" "$reference_median" "$floor") |"
}

cat <<TABLE

Min / median / max ($(nproc) cores, $(uname -r), load $(cut -d' ' -f1-3 /proc/loadavg)):

| measure | ours | reference (same run) | ratio of medians |
|---|---|---|---|
$(row "idle CPU at the name prompt, cursor at rest, window, SDL_AUDIODRIVER=dummy" rest_dummy rest_reference "%" 0.001)
$(row "idle CPU at the name prompt, cursor at rest, window, SDL's default sound driver" rest_default rest_reference "%" 0.001)
$(row "idle CPU while the cursor blinks ($blink_from–$(awk -v a="$blink_from" -v b="$blink_measured" 'BEGIN { print a + b }') s of its $blink_seconds s), window, dummy sound, against a window blinking the same cursor" blink_dummy blink_reference "%" 0.001)
$(row "idle CPU at the name prompt, terminal (tmux), SDL_AUDIODRIVER=dummy, against cat blocked reading" terminal_ours terminal_reference "%" 0.001)
$(row "key → changed pixels, window (every key of every run)" keys_ours keys_reference ms 0.001)
TABLE
