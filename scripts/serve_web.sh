#!/usr/bin/env bash
# Builds the page for a web browser and serves it on http://127.0.0.1:8000
# (another port as the first argument). Building needs Debian's emscripten,
# installed here when missing; any static web server can serve build/web/site.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8000}"
if ! command -v emcc >/dev/null; then
  sudo_prefix=()
  if [ "$(id -u)" -ne 0 ]; then sudo_prefix=(sudo); fi
  "${sudo_prefix[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_prefix[@]}" apt-get install -y --no-install-recommends emscripten
fi
cmake --preset web >/dev/null
cmake --build --preset web --target numerology_site
echo "Open http://127.0.0.1:${port}/ in a web browser (Ctrl+C stops the server)."
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
