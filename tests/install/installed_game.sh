#!/usr/bin/env bash
# Installs the build to a fresh prefix and plays the installed game from an
# unrelated folder: it must find everything it needs under the prefix.
# Usage: installed_game.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/vethrim share/vethrim/assets/WORLD share/applications/org.vethrim.Vethrim.desktop \
         share/metainfo/org.vethrim.Vethrim.metainfo.xml share/man/man6/vethrim.6; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 24 32 48 64 128 256; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/vethrim.png" ] || fail "no ${size}x${size} icon"
done
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.vethrim.Vethrim.metainfo.xml" >/dev/null \
    || fail "the metainfo does not validate"
fi

# Started from elsewhere by its desktop entry's command, found through PATH.
command="$(sed -n 's/^Exec=//p' "$prefix/share/applications/org.vethrim.Vethrim.desktop")"
[ "$command" = vethrim ] || fail "the desktop entry starts \"$command\""
mkdir "$tmp/elsewhere" "$tmp/home"
cd "$tmp/elsewhere"
play() {
  env -u VETHRIM_ASSETS HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" XDG_CONFIG_HOME="$tmp/home/config" \
    PATH="$prefix/bin:$PATH" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$command" "$@"
}
play --headless --seed 3 --frames 60 --dump state.json || fail "the installed game exited with $?"
[ -s state.json ] || fail "the installed game wrote no state"
play --check-assets=pictures >/dev/null || fail "the installed pictures are incomplete"

# The pictures it checks are the installed ones: take one away and it is missed.
rm "$prefix/share/vethrim/assets/SPRITES/UI/Characters/WayfarerIcon.png"
status=0
out="$(play --check-assets=pictures)" || status=$?
[ "$status" -eq 1 ] || fail "--check-assets exited with $status without an installed picture"
grep -q "WayfarerIcon.png" <<<"$out" || fail "the missing installed picture is not named"
echo "the installed game runs from $prefix"
