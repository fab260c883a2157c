#!/usr/bin/env bash
# Builds the .deb through the programs preset and runs Debian's checks on what
# it installs: lintian on the package (no error and no warning), and the
# desktop entry and AppStream metainfo validators on the files as packaged.
# Then it clones the commit at another path, packages it there too, and
# compares the two packages byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
# The package's times come from the last commit (cmake/cpack_project_config.cmake.in).
unset SOURCE_DATE_EPOCH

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
elsewhere=$(mktemp -d)
trap 'rm -rf "$unpacked" "$elsewhere"' EXIT
dpkg-deb -x "$package" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/numerology.desktop"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/example.numerology.Calculator.metainfo.xml"
echo "$package: lintian, desktop-file-validate and appstreamcli validate pass"

# The same commit at another path, packaged a while later by a plain cpack.
# Changes not committed yet would
# differ by right, so the comparison needs a clean work tree.
if [[ -n $(git status --porcelain --untracked-files=no) ]]; then
  echo "the work tree has changes not committed: the package's reproducibility is not checked" >&2
  exit 0
fi
clone="$elsewhere/another/path/numerology"
git clone --quiet . "$clone"
(
  cd "$clone"
  cmake --preset programs >/dev/null
  cmake --build --preset programs >/dev/null
  cd build/programs && cpack -G DEB >/dev/null
)
if ! cmp "$package" "$clone"/build/programs/numerology_*.deb; then
  echo "the same commit packaged at another path gives another package" >&2
  exit 1
fi
echo "$package: the same bytes from a clone at another path"
