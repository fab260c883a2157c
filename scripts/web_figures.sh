#!/usr/bin/env bash
# Builds the page for a web browser and prints its figures in headless
# Chromium beside those of a minimal page with one canvas
# (benchmarks/web/page_figures.mjs). Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
cmake --preset web >/dev/null
cmake --build --preset web --target numerology_site
node benchmarks/web/page_figures.mjs build/web/site
