#!/usr/bin/env bash
# Installs what building the page needs, builds it and serves it on
# http://127.0.0.1:8000 (another port as the first argument), sending
# compressed copies to browsers that take them. build/web/site keeps the
# plain files too, so any static web server can serve it.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8000}"
if ! [[ $port =~ ^[0-9]{1,5}$ ]] || ((10#$port < 1 || 10#$port > 65535)); then
  echo "serve_web: the port must be a number from 1 to 65535, not \"$port\"" >&2
  exit 1
fi
port=$((10#$port))
bash scripts/setup.sh web
# Before the build, so that a taken port is said at once.
python3 scripts/serve_web.py --check-port "$port"
cmake --preset web >/dev/null
cmake --build --preset web --target numerology_site
site=build/web/site
bash scripts/precompress_site.sh "$site"
exec python3 scripts/serve_web.py "$site" "$port"
