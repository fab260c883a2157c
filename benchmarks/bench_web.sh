#!/usr/bin/env bash
# The page's figures in headless Chromium (benchmarks/web/page_figures.mjs),
# beside those of a minimal Emscripten page built here from
# benchmarks/web/minimal_page.cpp, an ES module made as the page's program
# is. The page is served by scripts/serve_web.sh, as the README serves it;
# the minimal page by the same server, from compressed copies made the same
# way. Run through benchmarks/figures.sh web, which installs what is missing
# first.
#
#   benchmarks/bench_web.sh [runs]        (default 5 runs)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
work=$(mktemp -d)
servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

cmake --preset web >/dev/null
cmake --build --preset web --target numerology_site >/dev/null

minimal=$work/minimal
mkdir "$minimal"
cp benchmarks/web/minimal_page.html "$minimal/index.html"
# Debian's Emscripten finds its JavaScript tools through NODE_PATH, as the web preset sets it.
NODE_PATH=/usr/share/nodejs emcc -std=c++20 -O2 -Wall -Wextra -Werror benchmarks/web/minimal_page.cpp \
  --js-library benchmarks/web/minimal_page.js -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_ES6=1 \
  -sEXPORT_NAME=createMinimalPage -sEXPORTED_FUNCTIONS=_main,_minimalPageKey -o "$minimal/minimal_page.js"
bash scripts/precompress_site.sh "$minimal"

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# Starts a server (the command after its log's name) and waits until it listens.
serve() {
  local log=$work/$1
  shift
  "$@" >"$log" 2>&1 &
  servers+=("$!")
  for _ in $(seq 600); do
    if grep -q '^Open http' "$log"; then return; fi
    sleep 0.1
  done
  echo "bench_web: the server did not start:" >&2
  cat "$log" >&2
  exit 1
}

page_port=$(free_port)
serve page_server.log bash scripts/serve_web.sh "$page_port"
minimal_port=$(free_port)
serve minimal_server.log python3 scripts/serve_web.py "$minimal" "$minimal_port"

source benchmarks/bench_stats.sh
node benchmarks/web/page_figures.mjs "http://127.0.0.1:$page_port/" "http://127.0.0.1:$minimal_port/" "$runs" \
  "$(cursor_blink_seconds)"
