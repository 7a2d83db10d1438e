#!/bin/sh
# The saved-game tool on the real binary: a text written as Base64 reads back as its array.
set -eu
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
store="$dir/prefs.sqlite3"
"$bin" prefs set K text AQEAAAACAAAA --store "$store"
got="$("$bin" prefs get K --store "$store" --array int)"
[ "$got" = "1 2" ] || { echo "expected '1 2', got '$got'" >&2; exit 1; }
"$bin" prefs set F text AM3MTD4= --store "$store"
got="$("$bin" prefs get F --store "$store" --array float)"
[ "$got" = "0.2" ] || { echo "expected '0.2', got '$got'" >&2; exit 1; }
if "$bin" prefs get Missing --store "$store" 2>/dev/null; then echo "an absent key must fail" >&2; exit 1; fi
if "$bin" --no-such-flag 2>/dev/null; then echo "an unknown flag must fail" >&2; exit 1; fi
echo ok
