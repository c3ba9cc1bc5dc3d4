#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and gives each a short run over its
# committed seed corpus. Exits non-zero when a target crashes.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build/fuzz"
seconds="${FUZZ_SECONDS:-20}"

cmake -S "$here/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

# New inputs go to a scratch folder; the committed seeds stay as they are.
found="$build/found"
mkdir -p "$found"
echo "fuzzing the settings-file reader for ${seconds}s"
"$build/fuzz_config_file" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -artifact_prefix="$build/" -print_final_stats=1 "$found" "$here/fuzz/corpus" 2>"$build/fuzz.log" || {
  status=$?
  tail -n 40 "$build/fuzz.log"
  echo "fuzz_config_file failed (exit $status); the input is in $build/" >&2
  exit "$status"
}
grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$build/fuzz.log" || true
