#!/usr/bin/env bash
# Checks the .deb as a user would meet it: builds the package, installs it with
# apt, starts the installed program under its own Xvfb, compares the window
# with the title screen that the installed numerology-card draws, ends it
# with SIGTERM (exit status 143: ended by the signal) and uninstalls the package.
#
#   scripts/check_deb.sh        (the programs preset's build, in build/programs)
#
# It installs and removes a system package, so it needs root or sudo. CTest
# runs it (test packaging.deb) only when NUMEROLOGY_TEST_DEB=1; exit status 77
# means skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--from-ctest" ]; then
  if [ "${NUMEROLOGY_TEST_DEB:-}" != 1 ]; then
    echo "skipped: set NUMEROLOGY_TEST_DEB=1 to build, install and remove the .deb"
    exit 77
  fi
fi
build_dir=build/programs

sudo_prefix=()
if [ "$(id -u)" -ne 0 ]; then sudo_prefix=(sudo); fi

if dpkg-query -W -f='${Status}' numerology 2>/dev/null | grep -q "install ok installed"; then
  echo "the package numerology is installed already; remove it first" >&2
  exit 1
fi

# Whether the window shows a picture is window_tool's to say, a timer's
# helper built in the release preset.
echo "== building window_tool in build/release"
cmake --preset release >/dev/null
cmake --build --preset release --target window_tool >/dev/null
window_tool=$(realpath build/release/benchmarks/window_tool)

echo "== building the package in $build_dir"
cmake --preset programs >/dev/null
cmake --build --preset programs >/dev/null
rm -f "$build_dir"/numerology_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
deb=$(realpath "$build_dir"/numerology_*.deb)
echo "$deb"
dpkg-deb --field "$deb" Depends

work=$(mktemp -d)
source scripts/virtual_display.sh
installed=""
cleanup() {
  stop_virtual_run
  if [ -n "$installed" ]; then "${sudo_prefix[@]}" apt-get remove -y numerology >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== installing it with apt"
DEBIAN_FRONTEND=noninteractive "${sudo_prefix[@]}" apt-get install -y "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; exit 1; }
installed=yes
for file in /usr/bin/numerology /usr/bin/numerology-card /usr/share/applications/numerology.desktop \
  /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/numerology.png; do
  if [ ! -f "$file" ]; then
    echo "the package did not install $file" >&2
    exit 1
  fi
done

echo "== starting /usr/bin/numerology under Xvfb"
# An 800x600 display fits the window at scale 1, so that its pixels are the screen's.
start_virtual_display 800x600
DISPLAY=$display /usr/bin/numerology </dev/null 2>"$work/program.log" &
program_pid=$!
window=$(DISPLAY=$display timeout 10 xdotool search --sync --onlyvisible --pid "$program_pid" | head -1)

/usr/bin/numerology-card --name "" --png "$work/expected" 01.01.1985
# The title screen waits for the name with a blinking cursor over one cell,
# which may differ.
if ! DISPLAY=$display "$window_tool" shows "$window" "$work/expected/title_screen.png"; then
  echo "the window does not show the title screen" >&2
  exit 1
fi
echo "the window shows the title screen"

# Without a window manager nobody can ask the window to close; SIGTERM is the
# other way the program ends at once, by the signal, as a shell expects.
kill -TERM "$program_pid"
status=0
wait "$program_pid" || status=$?
program_pid=""
if [ "$status" -ne 143 ]; then
  echo "SIGTERM ended the program with status $status, not 143" >&2
  cat "$work/program.log" >&2
  exit 1
fi
echo "SIGTERM ended it with status 143"

echo "== removing the package"
"${sudo_prefix[@]}" apt-get remove -y numerology >/dev/null
installed=""
if [ -e /usr/bin/numerology ]; then
  echo "/usr/bin/numerology is still there after removal" >&2
  exit 1
fi
echo "the .deb installs, runs and uninstalls"
