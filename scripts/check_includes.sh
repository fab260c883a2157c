#!/usr/bin/env bash
# Checks that the includes run one way only, as the folders' layout means them
# to, and prints each include that does not as file:line. Fails when there is one.
#
#   numerology/         includes nothing else of the project
#   console/            nothing of phases/, card/ or app/
#   console/terminal/   nothing of console/sdl/
#   console/input/,     nothing of console/'s own top level (console.h,
#   console/music/      backend.h, colours.h): the Console is built on them
#   benchmarks/         nothing of tests/: what both need is a library of its own
#   phases/             nothing of card/ or app/
#   SDL's headers       only in console/sdl/, its tests in tests/console/sdl/ and
#                       an SDL reference program in benchmarks/ (benchmarks/sdl_*)
#   Emscripten's        only in console/web/ and the page's files in app/ (app/web_*.cpp)
#
# The project's own headers are the quoted ones, named from the root.
set -euo pipefail
cd "$(dirname "$0")/.."

violations=0

# Prints the include at file:line with the rule it breaks, and counts it.
broken() {
  echo "$file:$line: $header: $1"
  violations=$((violations + 1))
}

# Checks the include of header, as written in its quotes or angle brackets, at file:line.
check_include() {
  case $file:$header in
    numerology/*:\"numerology/*) ;;
    numerology/*:\"*) broken "numerology/ includes nothing else of the project" ;;
    console/terminal/*:\"console/sdl/*) broken "console/terminal/ includes nothing of console/sdl/" ;;
    console/*:\"phases/* | console/*:\"card/* | console/*:\"app/*)
      broken "console/ includes nothing of phases/, card/ or app/" ;;
    phases/*:\"card/* | phases/*:\"app/*) broken "phases/ includes nothing of card/ or app/" ;;
    benchmarks/*:\"tests/*) broken "benchmarks/ includes nothing of tests/" ;;
  esac
  case $file:$header in
    console/input/*:\"console/*/* | console/music/*:\"console/*/*) ;;
    console/input/*:\"console/* | console/music/*:\"console/*)
      broken "console/input/ and console/music/ include nothing of console/'s top level" ;;
  esac
  case $file:$header in
    console/sdl/*:* | tests/console/sdl/*:* | benchmarks/sdl_*:*) ;;
    *:[\"\<]SDL*) broken "only console/sdl/ includes SDL" ;;
  esac
  case $file:$header in
    console/web/*:* | app/web_*.cpp:*) ;;
    *:[\"\<]emscripten*) broken "only console/web/ and app/web_*.cpp include Emscripten" ;;
  esac
}

include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"])'
while IFS=: read -r file line text; do
  [[ $text =~ $include_pattern ]] || continue
  header=${BASH_REMATCH[1]}
  check_include
done < <(git ls-files -z -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.c' | xargs -0 grep -nE "$include_pattern")

if [ "$violations" -gt 0 ]; then
  echo "check_includes: $violations include(s) break the layout's rules" >&2
  exit 1
fi
echo "check_includes: every include follows the layout's rules"
