#!/usr/bin/env bash
# Installs the Debian packages that are missing, for one purpose:
#   bash scripts/setup.sh run    what building and running the programs need
#   bash scripts/setup.sh test   that, and everything the tests, checks and figures need
set -euo pipefail

run_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev            # window, keyboard and sound
  console-setup-linux    # the 8x16 console font that the build embeds
  zlib1g-dev             # numerology-card's PNG pictures
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev             # the tests read PNG pictures back
  xvfb xdotool libx11-dev  # end-to-end runs of the real window
  imagemagick            # the figures and the .deb check compare window pictures (import, compare)
  time                   # the figures' peak memory of a whole run
  tmux                   # runs of the real program in a text terminal
  clang libclang-rt-14-dev           # the libFuzzer targets and their sanitizer runtimes
  clang-format clang-tidy            # scripts/lint.sh
  lintian desktop-file-utils appstream  # scripts/check_package.sh
)

case "${1:-}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh run|test" >&2; exit 2 ;;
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
