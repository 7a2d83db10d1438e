#!/bin/sh
# Frame times of the window at 1280x720 on this machine's renderer, under a virtual display:
# 10 s each of the menu, the garage and the drive-test lot (car 3, throttle held), from the
# frame log (--frame-log), printed as p50, p99 and max per scene; frames from a scene load
# to its first measured frame are left out. Then the time to first frame of the game against
# a bare SDL and OpenGL window (bench_gfx_bare_window), each started RUNS times in turn,
# with medians. The texture cache sits in a throw-away directory: the first game start
# makes it (a cold start), the later ones read it.
# Usage: scripts/bench-frames.sh [BUILD_DIR] [RUNS]   (default build/release, 5)
set -eu
build="${1:-build/release}"
runs="${2:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
bin="$build/skidline"
bare="$build/bench_gfx_bare_window"
dir="$(mktemp -d)"
export XDG_CACHE_HOME="$dir/cache"  # the texture cache of these runs, apart from the player's
trap 'rm -rf "$dir"' EXIT
x() { xvfb-run -a -s "-screen 0 1920x1080x24" "$@"; }

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
x "$bare" | sed -n 's/^renderer: /renderer: /p'  # the one the game draws with too

# Each stretch starts with a mark once its scene has settled.
cat >"$dir/menu.skid" <<'S'
wait 4.1
tap 640 495
wait 1
mark menu
wait 10
S
cat >"$dir/garage.skid" <<'S'
wait 4.1
tap 640 495
press PlayBtn
wait 2.1
press LevelsMode
wait 0.2
press Level1
wait 2.5
mark garage
wait 10
S
cat >"$dir/drive.skid" <<'S'
wait 1
mark drive-test
hold up 10
S
x "$bin" --store "$dir/a.sqlite3" --script "$dir/menu.skid" >/dev/null 2>&1 || true  # makes the cache
for s in menu garage; do
    x "$bin" --store "$dir/$s.sqlite3" --frame-log "$dir/$s.log" --script "$dir/$s.skid" >/dev/null 2>&1
done
x "$bin" --store "$dir/d.sqlite3" --drive-test 3 --frame-log "$dir/drive.log" --script "$dir/drive.skid" >/dev/null 2>&1
echo "== frames (ms), whole runs; the marked stretches are the measure"
python3 "$here/frame-stats.py" --skip 1 "$dir/menu.log" "$dir/garage.log" "$dir/drive.log"

echo "== time to first frame (ms from process start), $runs runs each, interleaved"
: >"$dir/bare.txt"
: >"$dir/game.txt"
rm -f "$XDG_CACHE_HOME/skidline/textures.cache"
echo "frames 1" >"$dir/one.skid"
i=0
while [ "$i" -lt "$runs" ]; do
    x "$bare" | sed -n 's/^first frame \([0-9]*\) ms$/\1/p' >>"$dir/bare.txt"
    x "$bin" --store "$dir/f$i.sqlite3" --frame-log "$dir/f$i.log" --script "$dir/one.skid" >/dev/null 2>&1
    sed -n 's/^# first frame \([0-9]*\) ms$/\1/p' "$dir/f$i.log" >>"$dir/game.txt"
    i=$((i + 1))
done
python3 - "$dir/bare.txt" "$dir/game.txt" <<'P'
import statistics, sys
bare = [float(v) for v in open(sys.argv[1]).read().split()]
game = [float(v) for v in open(sys.argv[2]).read().split()]
print(f"  bare window   median {statistics.median(bare):6.0f}   runs {' '.join(f'{v:.0f}' for v in bare)}")
print(f"  game (cached) median {statistics.median(game[1:] or game):6.0f}   runs {' '.join(f'{v:.0f}' for v in game)}"
      "   (the first run makes the texture cache)")
P
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
