#!/bin/sh
# Without a display the game says so in one line, points at --headless, exits 2, and does
# not touch the saved game.
# Usage: tests/window/no-display.sh SKIDLINE_BINARY
set -eu
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME="$dir" XDG_CACHE_HOME="$dir/cache" \
    "$bin" --store "$dir/prefs.sqlite3" >"$dir/out" 2>"$dir/err"
rc=$?
set -e
cat "$dir/err" >&2
[ "$rc" -eq 2 ] || { echo "no-display: exit $rc, not 2" >&2; exit 1; }
[ "$(wc -l <"$dir/err")" -eq 1 ] || { echo "no-display: more than one line" >&2; exit 1; }
grep -q -- "--headless" "$dir/err" || { echo "no-display: the line does not suggest --headless" >&2; exit 1; }
[ ! -e "$dir/prefs.sqlite3" ] || { echo "no-display: the store was created" >&2; exit 1; }
echo "one line, exit 2, store untouched"
