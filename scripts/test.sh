#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# default build, the page for a web browser (its tests under node and in
# headless Chromium), the same suite again under ASan and UBSan, and each fuzz
# target for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default
cmake --build --preset default
ctest --preset default
cmake --preset web
cmake --build --preset web
ctest --preset web
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize
bash scripts/fuzz.sh 60
