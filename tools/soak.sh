#!/usr/bin/env bash
# A long soak: random-input runs of every hero under the sanitizer build, side
# by side, then a summary. Failed runs keep their command, input, output and
# dump under build/soak/.
#   tools/soak.sh [RUNS_PER_HERO] [FIRST_SEED]     (JOBS=4, FRAMES=7200 by default)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-50}"
first="${2:-1000}"
jobs="${JOBS:-4}"
frames="${FRAMES:-7200}"
build="$here/build/test"
out="$here/build/soak"

# The test command's own build, configured as it configures it.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-Og -g1" \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=12 -DVETHRIM_SANITIZE=ON -DVETHRIM_TESTS=ON -DVETHRIM_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs" --target vethrim vethrim_soak
mkdir -p "$out"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

log="$out/soak.log"
: >"$log"
started=$(date +%s)
for hero in wayfarer azulmancer marauder "bounty hunter" nomad pathfinder; do
  for ((seed = first; seed < first + runs; ++seed)); do echo "$hero:$seed"; done
done | xargs -P "$jobs" -d '\n' -n 1 bash -c \
  'IFS=: read -r hero seed <<<"$3"; "$0" --hero "$hero" --seed "$seed" --frames "$1" --keep "$2" || true' \
  "$build/tests/vethrim_soak" "$frames" "$out" >>"$log"

failed=$(grep -c '^FAIL' "$log" || true)
median=$(sed -n 's/^ok .* in \([0-9.]*\) s$/\1/p' "$log" | sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "-"}')
total=$(grep -c '^ok\|^FAIL' "$log" || true)
outside=$(grep -c 'outside the stage' "$log" || true)
echo "soak: $total runs of $frames frames in $(($(date +%s) - started)) s, $failed failed ($outside with the hero outside the stage), median run ${median} s"
grep '^FAIL\|^note' "$log" || true
[ "$failed" -eq 0 ]
