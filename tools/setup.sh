#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# Safe to run again: it installs only what is missing. With --generators it also
# installs what tools/soundgen needs to remake the music (never needed to build or test).
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libvorbis-dev
  nlohmann-json3-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core gettext appstream xvfb xauth clang libclang-rt-14-dev ccache python3)
if [ "${1:-}" = "--generators" ]; then packages+=(fluidsynth fluid-soundfont-gm vorbis-tools sox); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
