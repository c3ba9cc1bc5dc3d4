#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each over its seeds: a short
# run by default (the test command), as long as asked otherwise:
#   tools/fuzz.sh [SECONDS] [TARGET...]      (FUZZ_SECONDS also sets the time)
# FUZZ_FLAGS="-O1 -g" builds for long runs (more inputs a second, slower to build).
# The targets run side by side, one a core (JOBS, at most four by default).
# Exits non-zero when a target crashes, leaving the input in build/fuzz/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build/fuzz"
seconds="${1:-${FUZZ_SECONDS:-3}}"
shift || true

# Each target with its seeds: committed ones and the content the game ships.
declare -A seeds=(
  [fuzz_config_file]="$here/fuzz/corpus"
  [fuzz_tiled_map]="$here/assets/WORLD"
  [fuzz_po_file]="$here/assets/strings"
  [fuzz_input_script]="$here/fuzz/seeds/input"
  [fuzz_character_prefab]="$here/assets/CHARACTERS"
  [fuzz_carrier_prefab]="$here/assets/CHARACTERS $here/assets/WORLD/ITEM-EFFECTS"
  [fuzz_prop_prefab]="$here/assets/WORLD/PROPS $here/assets/WORLD"
)
order=(fuzz_config_file fuzz_tiled_map fuzz_po_file fuzz_input_script fuzz_character_prefab fuzz_carrier_prefab
  fuzz_prop_prefab)
targets=("$@")
if ((${#targets[@]} == 0)); then targets=("${order[@]}"); fi
for t in "${targets[@]}"; do
  [ -n "${seeds[$t]:-}" ] || { echo "no such fuzz target: $t" >&2; exit 2; }
done
# As many jobs as there are cores, at most four (JOBS says otherwise).
jobs="${JOBS:-$(($(nproc) < 4 ? $(nproc) : 4))}"
# The prefab targets are one program started under three names.
mapfile -t build_targets < <(printf '%s\n' "${targets[@]}" | sed 's/^fuzz_.*_prefab$/fuzz_prefab/' | sort -u)

# Unity batches compile the instrumented game in a fraction of the time.
cmake -S "$here/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=12 \
  -DVETHRIM_FUZZ_FLAGS="${FUZZ_FLAGS:--O0 -gline-tables-only}" >/dev/null
cmake --build "$build" -j "$jobs" --target "${build_targets[@]}"

run() {
  local t="$1"
  # New inputs go to a scratch folder; the seeds stay as they are.
  found="$build/found/$t"
  mkdir -p "$found"
  log="$build/$t.log"
  # shellcheck disable=SC2086  # several seed folders
  "$build/$t" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$build/$t-" -print_final_stats=1 \
    "$found" ${seeds[$t]} 2>"$log" || {
    status=$?
    tail -n 40 "$log"
    echo "$t failed (exit $status); the input is in $build/" >&2
    return "$status"
  }
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  cov="$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1)"
  echo "$t: ${seconds}s, ${runs:-?} runs, ${cov:-no coverage figure}, corpus $(ls "$found" | wc -l) new"
}

# Each target runs on a core of its own for its whole time, as many at once as there are jobs.
status=0
running=0
for t in "${targets[@]}"; do
  run "$t" &
  if ((++running >= jobs)); then
    wait -n || status=$?
    ((running--)) || true
  fi
done
while ((running > 0)); do
  wait -n || status=$?
  ((running--)) || true
done
exit "$status"
