#!/bin/sh
# Closing the window ends the game cleanly with the saved game intact: a value stored before
# the run reads back after the window got its close request, and a texture cache left beside
# it by an earlier version has moved to the cache folder. SIGTERM reaches SDL as the same
# quit event as the window's close button. The run also keeps a frame log.
# Usage: tests/window/close-window.sh SKIDLINE_BINARY
set -eu
bin="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
store="$dir/prefs.sqlite3"
export XDG_DATA_HOME="$dir" XDG_CACHE_HOME="$dir/cache"
"$bin" prefs set totalcoins int 4321 --store "$store" >/dev/null
# An earlier version's texture cache beside the saved game: moved to the cache folder at start.
echo "an old cache" >"$dir/textures.cache"
set +e
xvfb-run -a -s "-screen 0 1280x720x24" sh -c '
    "$0" --store "$1" --frame-log "$2/frames.txt" 2>"$2/stderr" &
    pid=$!
    sleep 4
    kill -TERM $pid
    wait $pid' "$bin" "$store" "$dir"
rc=$?
set -e
cat "$dir/stderr" >&2
if [ "$rc" -ne 0 ]; then echo "close-window: the game exited $rc after its window was closed" >&2; exit 1; fi
got="$("$bin" prefs get totalcoins --store "$store")"
if [ "$got" != "4321" ]; then echo "close-window: totalcoins reads \"$got\" after the run, not 4321" >&2; exit 1; fi
if [ -e "$dir/textures.cache" ] || [ ! -e "$dir/cache/skidline/textures.cache" ]; then
    echo "close-window: the old texture cache was not moved to \$XDG_CACHE_HOME/skidline" >&2; exit 1
fi
# A missing sound card costs one line, not a page of library noise.
audio="$(grep -c -i "audio" "$dir/stderr" || true)"
if [ "$audio" -gt 1 ]; then echo "close-window: $audio lines about audio" >&2; exit 1; fi
# The frame log holds a frame a line (its time in milliseconds, the triangles and the draw
# calls of its scene), one line per frame drawn, a
# "# load SCENE" line before the frame that loaded a scene, and first the time to the first
# frame from the process's start, with the start's steps after it.
if ! head -n 1 "$dir/frames.txt" | grep -q -E '^# first frame [0-9]+ ms$'; then
    echo "close-window: the frame log does not start with the time to the first frame" >&2; exit 1
fi
frames="$(grep -c -E '^[0-9]+(\.[0-9]+)? [0-9]+ [0-9]+$' "$dir/frames.txt" || true)"
lines="$(grep -c -v -E '^# (load |first frame |start )' "$dir/frames.txt" || true)"
if [ "$frames" -lt 10 ] || [ "$frames" -ne "$lines" ]; then
    echo "close-window: the frame log has $lines lines, $frames of them frame times" >&2; exit 1
fi
echo "closed cleanly; saved game intact; $frames frame times logged"
