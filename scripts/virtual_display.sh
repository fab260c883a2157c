# Sourced by the scripts that run the real program under an Xvfb of their own.
# Needs $work, a scratch folder. The script sets program_pid while the program
# runs; stop_virtual_run ends whatever of the two still runs.

xvfb_pid=""
program_pid=""

# Starts an Xvfb of the given size (WIDTHxHEIGHT) on a display number it picks
# itself, and sets display to it.
start_virtual_display() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if [ -s "$work/display" ]; then break; fi
    sleep 0.05
  done
  display=:$(cat "$work/display")
}

stop_virtual_run() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
