#!/usr/bin/env bash
# Builds the page for a web browser and prints its figures in headless
# Chromium beside those of a minimal page with one canvas
# (benchmarks/web/page_figures.mjs). Run through benchmarks/figures.sh web,
# which installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset web >/dev/null
cmake --build --preset web --target numerology_site
node benchmarks/web/page_figures.mjs build/web/site
