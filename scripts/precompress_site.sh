#!/usr/bin/env bash
# Writes a brotli and a gzip copy beside each file of a site folder, for
# scripts/serve_web.py to send to browsers that take them. PNG files are
# compressed already.
#
#   bash scripts/precompress_site.sh DIRECTORY
set -euo pipefail
for file in "$1"/*; do
  case $file in *.gz | *.br | *.png) continue ;; esac
  gzip -9 -n -k -f "$file"
  brotli -q 11 -k -f "$file"
done
