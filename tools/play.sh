#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the game.
# Extra arguments go to the game (try --help).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/tools/setup.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVETHRIM_TESTS=OFF -DVETHRIM_BENCH=OFF >/dev/null
cmake --build "$here/build/release" --target vethrim
exec "$here/build/release/app/vethrim" "$@"
