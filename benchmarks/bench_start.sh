#!/usr/bin/env bash
# The time from the start of the program to its first title frame, seen from
# outside it, beside a reference started the same way in the same run:
#
#   - in a window under an Xvfb of its own (1280x1024, so scale 2), until the
#     window shows the title screen: beside a minimal SDL2 program that shows
#     the same picture (benchmarks/sdl_picture_window.cpp);
#   - in a pseudo-terminal of its own (80x25), with no display, until it has
#     written the title frame: beside cat writing the same bytes.
#
#   benchmarks/bench_start.sh [runs]        (default 11 runs; benchmarks/figures.sh start runs it)
#
# Prints markdown rows of min / median / max in ms, and the ratio of the
# medians. Both measures come from benchmarks/start_to_frame.cpp, whose clock runs
# from just before exec to the end of the poll that saw the frame; so a
# window figure includes one poll, whose own time it also prints. Sound goes
# wherever SDL sends it by default.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-11}
build_dir=build/release

cmake --preset release >/dev/null
cmake --build --preset release --target numerology numerology-card start_to_frame sdl_picture_window >/dev/null
program=$build_dir/app/numerology
timer=$build_dir/benchmarks/start_to_frame

work=$(mktemp -d)
source scripts/virtual_display.sh
cleanup() {
  stop_virtual_run
  rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display 1280x1024

# The title screen as the program draws it, for the window's pixels, and as
# a BMP, which the reference program's SDL reads by itself.
"$build_dir/app/numerology-card" --name "" --png "$work/title" 01.01.1985 >/dev/null
screen=$work/title/title_screen.png
convert "$screen" -type TrueColor "BMP3:$work/title.bmp"

# The terminal's run: no display to open a window on, 16 colours.
in_terminal() { env -u DISPLAY -u WAYLAND_DISPLAY -u COLORTERM TERM=xterm-256color "$@"; }

# What the program writes before it waits at the name prompt: the title frame.
in_terminal "$timer" record "$work/frame" -- "$program"
frame_bytes=$(wc -c <"$work/frame")

# Runs the timer and keeps its two figures: the time, and the last poll's.
timed() {
  local name=$1
  shift
  "$@" >"$work/out" 2>"$work/err" || {
    echo "$name: $(cat "$work/err")" >&2
    exit 1
  }
  read -r elapsed poll <"$work/out"
  echo "$elapsed" >>"$work/$name"
  echo "$poll" >>"$work/$name.poll"
}

for _ in $(seq "$runs"); do
  timed window_ours env DISPLAY="$display" "$timer" window "$screen" -- "$program" </dev/null
  timed window_reference env DISPLAY="$display" "$timer" window "$screen" -- \
    "$build_dir/benchmarks/sdl_picture_window" "$work/title.bmp"
  timed terminal_ours in_terminal "$timer" terminal "$work/frame" -- "$program"
  timed terminal_reference "$timer" terminal "$work/frame" -- cat "$work/frame"
done

source benchmarks/bench_stats.sh
# min / median / max of a file of figures, in ms.
figures_ms() {
  local min median max
  read -r min median max <<<"$(spread <"$1")"
  awk -v min="$min" -v median="$median" -v max="$max" 'BEGIN { printf "%.1f / %.1f / %.1f ms", min, median, max }'
}
ratio() { awk -v ours="$(median <"$1")" -v reference="$(median <"$2")" 'BEGIN { printf "%.2f×", ours / reference }'; }

echo "| Figure ($runs runs, min / median / max) | Ours | Reference, same run | Ratio |"
echo "|---|---|---|---|"
echo "| Start to the first title frame, window | $(figures_ms "$work/window_ours") |" \
  "minimal SDL2 window showing the same picture: $(figures_ms "$work/window_reference") |" \
  "$(ratio "$work/window_ours" "$work/window_reference") |"
echo "| Start to the first title frame, terminal (a pty of its own, 80x25) | $(figures_ms "$work/terminal_ours") |" \
  "cat of the same $frame_bytes bytes: $(figures_ms "$work/terminal_reference") |" \
  "$(ratio "$work/terminal_ours" "$work/terminal_reference") |"
echo
echo "The window figures include the poll that saw the picture: a median $(median <"$work/window_ours.poll") ms" \
  "for ours, $(median <"$work/window_reference.poll") ms for the reference."
