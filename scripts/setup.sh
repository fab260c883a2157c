#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev            # window, keyboard and sound
  console-setup-linux    # the 8x16 console font that the build embeds
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev  # PNG pictures of the screen, for tests and people
  xvfb xdotool libx11-dev  # end-to-end runs of the real window
  imagemagick            # the figures and the .deb check compare window pictures (import, compare)
  time                   # the figures' peak memory of a whole run
  tmux                   # runs of the real program in a text terminal
  clang libclang-rt-14-dev           # the libFuzzer targets and their sanitizer runtimes
  clang-format clang-tidy            # scripts/lint.sh
)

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
