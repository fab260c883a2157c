#!/usr/bin/env bash
# Installs what building and running need, builds the programs without their
# tests and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
cmake --preset programs >/dev/null
cmake --build --preset programs --target numerology
exec ./build/programs/app/numerology
