#!/usr/bin/env bash
# Runs a command against a private virtual X server. The server picks a free
# display itself (-displayfd), so runs started at the same moment, by this
# test suite or anyone else on the machine, never share or kill each other's.
set -euo pipefail
fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
if ! read -r -t 20 display <"$fifo"; then
  echo "with_xvfb: the virtual X server did not start" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
