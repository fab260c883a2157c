#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev            # window, keyboard and sound
  console-setup-linux    # the 8x16 console font that the build embeds
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev  # PNG pictures of the screen, for tests and people
  xvfb xdotool libx11-dev  # end-to-end runs of the real window
  imagemagick            # the figures and the .deb check compare window pictures (import, compare)
  time                   # the figures' peak memory of a whole run
  tmux                   # runs of the real program in a text terminal
  clang libclang-rt-14-dev           # the libFuzzer targets and their sanitizer runtimes
)

# The page for a web browser and its tests: Debian's Emscripten and Chromium,
# and node and npm only where their commands are missing (a machine may carry
# a node that is not Debian's, whose package conflicts with Debian's npm).
add_web_test_packages() {
  packages+=(emscripten chromium)
  if ! command -v node >/dev/null; then packages+=(nodejs); fi
  if ! command -v npm >/dev/null; then packages+=(npm); fi
}
add_web_test_packages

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

# puppeteer-core for the web tests, as the lock file pins it; it downloads no
# browser (the tests drive Debian's chromium).
web_tests="$(dirname "$0")/../tests/web"
if [ ! -f "$web_tests/node_modules/.package-lock.json" ] ||
   [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
  npm ci --prefix "$web_tests" --ignore-scripts --no-audit --no-fund
fi
