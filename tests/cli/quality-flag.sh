#!/bin/sh
# The graphics quality from the command line: low, medium and high are taken (a headless run
# draws nothing, so each just runs); anything else exits 2 with one line naming the levels.
# Usage: tests/cli/quality-flag.sh SKIDLINE_BINARY
set -eu
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
for q in low medium high; do
    "$bin" --headless --store "$dir/prefs.sqlite3" --quality "$q" --max-seconds 0.1 >"$dir/out" 2>"$dir/err" ||
        { echo "quality-flag: --quality $q was refused" >&2; cat "$dir/err" >&2; exit 1; }
done
for q in ultra HIGH ""; do
    set +e
    "$bin" --headless --store "$dir/prefs.sqlite3" --quality "$q" --max-seconds 0.1 >"$dir/out" 2>"$dir/err"
    rc=$?
    set -e
    [ "$rc" -eq 2 ] || { echo "quality-flag: --quality '$q' gave exit $rc, not 2" >&2; exit 1; }
    [ "$(wc -l <"$dir/err")" -eq 1 ] && grep -q -- "--quality" "$dir/err" ||
        { echo "quality-flag: --quality '$q' did not say in one line what is wrong" >&2; cat "$dir/err" >&2; exit 1; }
done
echo "low, medium and high taken; other levels refused"
