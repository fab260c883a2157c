#!/usr/bin/env bash
# Installs what building and running need, builds the programs without their
# tests (the calculator and numerology-card, which the README goes on to use)
# and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
cmake --preset programs >/dev/null
cmake --build --preset programs --target numerology numerology-card
exec ./build/programs/app/numerology
