#!/usr/bin/env bash
# Installs what is missing, builds everything with the address and
# undefined-behaviour sanitizers, runs the whole test suite, builds the
# benchmarks and gives the fuzzers a short run. Exits non-zero on any failure.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/tools/setup.sh"
jobs="${JOBS:-$(nproc)}"

build="$here/build/test"
# -O1 with light debug info: half the build time of -O2 -g, and readable sanitizer reports.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DVETHRIM_SANITIZE=ON -DVETHRIM_TESTS=ON -DVETHRIM_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
bash "$here/tools/check_strings.sh"
if [ -x "$here/tools/fuzz.sh" ]; then bash "$here/tools/fuzz.sh"; fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs"
