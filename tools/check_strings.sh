#!/usr/bin/env bash
# Validates the shipped string catalogues with gettext's own checker and makes
# sure each holds exactly the keys of assets/strings/keys.txt.
set -euo pipefail
dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/assets/strings"
command -v msgfmt >/dev/null || { echo "check_strings: msgfmt not found (install gettext)" >&2; exit 2; }
status=0
for po in "$dir/en.po" "$dir/ru.po"; do
  if ! msgfmt --check -o /dev/null "$po"; then
    echo "check_strings: $po fails msgfmt --check" >&2
    status=1
    continue
  fi
  # The keys of the catalogue (msgid lines, header excluded) against the list.
  if ! diff -u "$dir/keys.txt" <(sed -n 's/^msgid "\(LANG_[^"]*\)"$/\1/p' "$po" | LC_ALL=C sort) >&2; then
    echo "check_strings: keys of $po differ from keys.txt" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "check_strings: en.po and ru.po are valid"
exit "$status"
