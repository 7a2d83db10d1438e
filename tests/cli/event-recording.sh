#!/bin/sh
# A free-roam event is recorded too: the Time Trail scenario drives its course to the
# level-complete panel, and its run is in the replay folder as a finished time trial. It plays
# back in the window's viewer only: --replay says so and exits 2.
set -eu
bin="$1"
script="$(dirname "$0")/../scenarios/freeroam_timetrial_event.skid"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
XDG_DATA_HOME="$dir" "$bin" --headless --store "$dir/prefs.sqlite3" --play freeroam --seed 3 \
    --script "$script" > "$dir/run.out" 2>&1 || { cat "$dir/run.out" >&2; exit 1; }
file="$(ls "$dir"/skidline/replays/timetrial*.skreplay 2>/dev/null | head -n 1)"
[ -n "$file" ] || { echo "no time-trial recording in $dir/skidline/replays" >&2; ls -R "$dir" >&2; exit 1; }
set +e
"$bin" --replay "$file" > "$dir/replay.out" 2>&1
code=$?
set -e
[ "$code" = 2 ] || { echo "--replay of an event exited $code" >&2; cat "$dir/replay.out" >&2; exit 1; }
grep -q "free-roam event" "$dir/replay.out" || { cat "$dir/replay.out" >&2; exit 1; }
echo ok
