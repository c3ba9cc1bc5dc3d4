#!/usr/bin/env bash
# Installs what is missing, builds everything with the address and
# undefined-behaviour sanitizers, runs the whole test suite, builds the
# benchmarks and gives the fuzzers a short run. Exits non-zero on any failure.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/tools/setup.sh"
jobs="${JOBS:-$(nproc)}"

build="$here/build/test"
# The sanitizer build is most of this command's time. -Og with light debug info
# compiles a third faster than -O1 and still reads well in sanitizer reports;
# the unity build parses the JSON and test headers once per batch of files.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-Og -g1" \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=12 \
  -DVETHRIM_SANITIZE=ON -DVETHRIM_TESTS=ON -DVETHRIM_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
bash "$here/tools/check_strings.sh"
if [ -x "$here/tools/fuzz.sh" ]; then bash "$here/tools/fuzz.sh"; fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Some tests wait on the programs they start or on a virtual X server: one job
# more than there are cores keeps the cores busy.
ctest --test-dir "$build" --output-on-failure -j "$((jobs + 1))"
