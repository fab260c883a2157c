#!/usr/bin/env bash
# Fails on a tracked C++ file that clang-format would change (.clang-format),
# on a clang-tidy finding (.clang-tidy) in a source of the default build,
# which must be configured first (cmake --preset default), or on an eslint
# finding in the page's JavaScript and its tests (tests/web/eslint.config.mjs;
# eslint comes with bash scripts/setup.sh test). Every check runs, whatever
# the others find.
#
#   bash scripts/lint.sh
#
# clang-format-14 -i FILE... formats files in place; run-clang-tidy-14 -fix
# applies the fixes that clang-tidy knows of; the eslint line below with
# --fix formats the JavaScript.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/default
if [ ! -f "$build/compile_commands.json" ]; then
  echo "lint: no $build/compile_commands.json; configure first: cmake --preset default" >&2
  exit 1
fi

status=0
echo "== clang-format"
unformatted=0
while IFS= read -r source; do
  if ! clang-format-14 --dry-run -Werror "$source" >/dev/null 2>&1; then
    echo "$source"
    unformatted=$((unformatted + 1))
  fi
done < <(git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.c')
if [ "$unformatted" -eq 0 ]; then
  echo "every file is formatted"
else
  echo "lint: $unformatted file(s) above are not formatted as .clang-format says" \
    "(clang-format-14 --dry-run FILE shows where)" >&2
  status=1
fi

echo "== clang-tidy"
# The project's own sources, not those the build generates. GCC's warning
# flags that clang does not know are left to GCC.
if run-clang-tidy-14 -p "$build" -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option \
  "^$PWD/(app|benchmarks|card|console|numerology|phases|tests|tools)/" >"$build/clang-tidy.log" 2>&1; then
  echo "no findings"
else
  sed -E 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E '(warning|error): ' | sort -u
  echo "lint: clang-tidy findings above; the whole output is in $build/clang-tidy.log" >&2
  status=1
fi

echo "== eslint"
eslint=tests/web/node_modules/.bin/eslint
if [ ! -x "$eslint" ]; then
  echo "lint: no $eslint; install it first: bash scripts/setup.sh test" >&2
  status=1
elif "$eslint" --config tests/web/eslint.config.mjs --max-warnings 0 web console/web tests/web benchmarks/web; then
  echo "no findings"
else
  echo "lint: eslint findings above" >&2
  status=1
fi
exit "$status"
