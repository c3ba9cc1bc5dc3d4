#!/usr/bin/env bash
# The man page and --help name the same options.
# Usage: man_page.sh PROGRAM MAN_PAGE
set -euo pipefail
help_options="$("$1" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)"
# roff writes a dash as \-
man_options="$(sed 's/\\-/-/g' "$2" | grep -oE -- '--[a-z][a-z-]*' | sort -u)"
missing="$(comm -23 <(echo "$help_options") <(echo "$man_options"))"
stale="$(comm -13 <(echo "$help_options") <(echo "$man_options"))"
[ -z "$missing" ] || { echo "FAIL: options of --help missing from $2:" $missing >&2; exit 1; }
[ -z "$stale" ] || { echo "FAIL: options in $2 that --help does not know:" $stale >&2; exit 1; }
echo "$(wc -l <<<"$help_options") options agree"
