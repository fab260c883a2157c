#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset) and runs each for a bounded
# time, starting from its committed corpus in tests/fuzz/corpus/<target>/.
# New inputs go to a scratch folder in the build, so the committed corpus stays
# as it is; a crash leaves its input there and fails the script.
#
#   bash scripts/fuzz.sh [SECONDS_EACH]     (default: 60; the fuzz preset builds in build/fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=build/fuzz
targets=(line_input_fuzzer music_commands_fuzzer console_text_fuzzer)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

runs="$build/fuzz-runs"
for target in "${targets[@]}"; do
  scratch="$runs/$target"
  rm -rf "$scratch"
  mkdir -p "$scratch"
  log="$runs/$target.log"
  if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$runs/$target-" "$scratch" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $target FAILED; its input is in $runs/ (replay: $build/tests/fuzz/$target FILE)" >&2
    exit 1
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz: $target: $executions executions in $seconds s, no failure"
done
