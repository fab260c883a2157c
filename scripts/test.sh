#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the include
# rules; the default build's suite; the page for a web browser; the formatting
# and clang-tidy of the sources; the same suite again under ASan and UBSan; the tests in which a
# second thread shares the music player, under ThreadSanitizer; the .deb
# under Debian's package checks; and each fuzz target for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."

build_and_test() {
  cmake --preset "$1"
  cmake --build --preset "$1"
  ctest --preset "$1" -j "$(nproc)"
}

bash scripts/setup.sh test
bash scripts/check_includes.sh
build_and_test default
build_and_test web  # the page: its core tests under node, the page in headless Chromium
bash scripts/lint.sh  # clang-tidy reads the default build's compile_commands.json
build_and_test sanitize
build_and_test tsan
bash scripts/check_package.sh
bash scripts/fuzz.sh 60
