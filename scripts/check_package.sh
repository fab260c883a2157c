#!/usr/bin/env bash
# Builds the .deb through the programs preset and runs Debian's checks on what
# it installs: lintian on the package (no error and no warning), and the
# desktop entry and AppStream metainfo validators on the files as packaged.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset programs >/dev/null
cmake --build --preset programs >/dev/null
(cd build/programs && cpack -G DEB >/dev/null)
package=$(ls build/programs/numerology_*.deb)

report=$(lintian --tag-display-limit 0 "$package" 2>&1 | grep -v 'running with root privileges' || true)
if grep -E '^[EW]: ' <<<"$report"; then
  echo "lintian reports errors or warnings on $package" >&2
  exit 1
fi

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$package" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/numerology.desktop"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/example.numerology.Calculator.metainfo.xml"
echo "$package: lintian, desktop-file-validate and appstreamcli validate pass"
