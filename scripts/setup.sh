#!/usr/bin/env bash
# Installs the Debian packages that are missing, for one purpose:
#   bash scripts/setup.sh run    what building and running the programs need
#   bash scripts/setup.sh web    what building and serving the page needs (scripts/serve_web.sh)
#   bash scripts/setup.sh test   that, and everything the tests, checks and figures need,
#                                puppeteer-core, axe-core and eslint for the page among them
set -euo pipefail

run_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev            # window, keyboard and sound
  libx11-dev             # Xlib's error handler, which the window keeps from ending the program
  console-setup-linux    # the 8x16 console font that the build embeds
  zlib1g-dev             # numerology-card's PNG pictures
)
# The page: Emscripten, and the native compiler and libraries of the programs
# its build runs on the build machine (cmake/HostTools.cmake); GoogleTest's
# sources, as configuring the page's build configures its tests; Python for
# the server, gzip and brotli for its compressed copies.
web_packages=(
  build-essential cmake ninja-build
  console-setup-linux zlib1g-dev
  emscripten googletest
  python3 gzip brotli
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev             # the tests read PNG pictures back
  xvfb xdotool           # end-to-end runs of the real window
  libxext-dev            # the timers' shared-memory pictures of a window (benchmarks/x_window)
  imagemagick            # the start figure's reference program reads its picture as a BMP (convert)
  time                   # the figures' peak memory of a whole run
  tmux                   # runs of the real program in a text terminal
  clang libclang-rt-14-dev           # the libFuzzer targets and their sanitizer runtimes
  clang-format clang-tidy            # scripts/lint.sh
  lintian desktop-file-utils appstream  # scripts/check_package.sh
)

# The page for a web browser and its tests: Debian's Emscripten, Chromium and
# Firefox ESR (the screen tests run in both), and node and npm only where
# their commands are missing (a machine may carry a node that is not Debian's,
# whose package conflicts with Debian's npm).
web_test_packages() {
  echo emscripten chromium firefox-esr
  if ! command -v node >/dev/null; then echo nodejs; fi
  if ! command -v npm >/dev/null; then echo npm; fi
}

case "${1:-}" in
  run) packages=("${run_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  test) read -r -a web_test_list <<<"$(web_test_packages | tr '
' ' ')"
        packages=("${run_packages[@]}" "${test_packages[@]}" "${web_packages[@]}" "${web_test_list[@]}") ;;
  *) echo "usage: scripts/setup.sh run|web|test" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_prefix=()
  if [ "$(id -u)" -ne 0 ]; then sudo_prefix=(sudo); fi
  "${sudo_prefix[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_prefix[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

[ "$1" = test ] || exit 0
# puppeteer-core and axe-core for the web tests and eslint for the page's
# JavaScript, as the lock file pins them; nothing downloads a browser (the
# tests drive Debian's chromium).
web_tests="$(dirname "$0")/../tests/web"
if [ ! -f "$web_tests/node_modules/.package-lock.json" ] ||
   [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
  npm ci --prefix "$web_tests" --ignore-scripts --no-audit --no-fund
fi
