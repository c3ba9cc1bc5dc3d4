#!/usr/bin/env bash
# Builds a release and makes the Debian package in build/package.
# With --try (as root or through sudo) it also installs the package with apt,
# plays it headless from an empty folder through its desktop entry's command,
# and removes it again.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${JOBS:-4}"
build="$here/build/package"
bash "$here/tools/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVETHRIM_TESTS=OFF -DVETHRIM_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
rm -f "$build"/vethrim_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/vethrim_*.deb)"
echo "$deb"
dpkg-deb -f "$deb" Depends

[ "${1:-}" = "--try" ] || exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" >/dev/null
trap 'DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq vethrim >/dev/null' EXIT
tmp="$(mktemp -d)"
cd "$tmp"
command="$(sed -n 's/^Exec=//p' /usr/share/applications/org.vethrim.Vethrim.desktop)"
env -u VETHRIM_ASSETS HOME="$tmp" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  $command --headless --seed 1 --frames 600 --dump "$tmp/state.json"
[ -s "$tmp/state.json" ]
HOME="$tmp" vethrim --check-assets=pictures
appstreamcli validate --no-net /usr/share/metainfo/org.vethrim.Vethrim.metainfo.xml >/dev/null
echo "installed, played and removed: $deb"
cd / && rm -rf "$tmp"
