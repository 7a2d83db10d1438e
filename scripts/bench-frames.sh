#!/bin/sh
# Frame times of the window at 1280x720 on this machine's renderer, under a virtual display,
# in every scene: the menu, the garage, the customisation pages, the drive-test lot (car 3,
# throttle held), level 1 driven by the autopilot, and free roam and traffic each driven along
# three town streets by the script; at each quality level in QUALITIES, ROUNDS rounds. Each
# scene's stretch starts at a mark once it has settled; per scene and level it prints each
# round's p50 and p99 (ms) and the median triangles and draw calls a frame, then the median of
# the rounds. Then the time to first frame of the game against a bare SDL and OpenGL window
# (bench_gfx_bare_window), each started FIRST_RUNS times in turn, with medians. With several
# build folders (an old build beside a new one) every run alternates between them, so that
# both see the same load. The texture cache sits in a throw-away directory: the first game
# start makes it, the later ones read it; the first frame is timed with that cache (warm) and
# then with none (cold, the textures made at start). ROUNDS=0 (or QUALITIES=) runs the first
# frame part alone.
# Usage: [ROUNDS=3] [QUALITIES="low medium"] [FIRST_RUNS=5] scripts/bench-frames.sh [BUILD_DIR...]
#        (default build/release)
set -eu
[ "$#" -gt 0 ] || set -- build/release
rounds="${ROUNDS:-3}"
qualities="${QUALITIES:-low medium}"
first_runs="${FIRST_RUNS:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cache="$dir"
x() { XDG_DATA_HOME="$dir" XDG_CACHE_HOME="$cache" xvfb-run -a -s "-screen 0 1920x1080x24" "$@"; }
for b in "$@"; do
    [ -x "$b/skidline" ] || { echo "bench-frames: no $b/skidline; build it first (make build)" >&2; exit 2; }
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
x "$1/bench_gfx_bare_window" | sed -n 's/^renderer: /renderer: /p'  # the one the game draws with too

# Each stretch starts with a mark once its scene has settled; NAME:FLAGS per scene.
to_garage='wait 4.1
tap 640 495
press PlayBtn
wait 2.1
press LevelsMode
wait 0.2
press Level1
wait 2.5'
printf 'wait 4.1\ntap 640 495\nwait 1\nmark menu\nwait 10\n' >"$dir/menu.skid"
printf '%s\nmark garage\nwait 10\n' "$to_garage" >"$dir/garage.skid"
printf '%s\ntap 240 550\nwait 1.5\nmark customisation\ntap 350 312\nwait 3\ntap 148 464\nwait 3\ntap 350 540\nwait 4\n' \
    "$to_garage" >"$dir/customisation.skid"
printf 'wait 1\nmark drive-test\nhold up 10\n' >"$dir/drive-test.skid"
printf 'frames 40\npress missionCloseBtn\nautopilot on\nwait 1\nmark level-1\nwait 10\n' >"$dir/level-1.skid"
# Three town streets, north from the middle of their blocks' sides.
streets='call GameManager MovePlayerTo -600 0.6 0
hold up 4
call GameManager MovePlayerTo -400 0.6 100
hold up 4
call GameManager MovePlayerTo -800 0.6 -100
hold up 4'
printf 'wait 1\npress roamCloseBtn\nwait 1\nmark free-roam\n%s\n' "$streets" >"$dir/free-roam.skid"
printf 'wait 1\npress roamCloseBtn\nwait 1\nmark traffic\n%s\n' "$streets" >"$dir/traffic.skid"
scenes="menu: garage: customisation: drive-test:--drive-test=3 level-1:--play=levels:1 free-roam:--play=freeroam
traffic:--play=traffic"

# Each build has a cache folder of its own: one build's start would find the other's cache
# out of date and make every texture again.
n=0
for b in "$@"; do
    n=$((n + 1))
    cache="$dir/cache$n"
    x "$b/skidline" --store "$dir/warm.sqlite3" --script "$dir/menu.skid" >/dev/null 2>&1 || true
done
r=1
while [ "$r" -le "$rounds" ]; do
    for q in $qualities; do
        for s in $scenes; do
            name="${s%%:*}"
            flags="$(echo "${s#*:}" | tr '=' ' ')"
            n=0
            for b in "$@"; do
                n=$((n + 1))
                cache="$dir/cache$n"
                log="$dir/$name.$q.b$n.r$r.log"
                # shellcheck disable=SC2086
                x "$b/skidline" --store "$dir/s.sqlite3" --quality "$q" --window 1280x720 --frame-log "$log" \
                    --script "$dir/$name.skid" $flags >/dev/null 2>&1 || echo "bench-frames: $b $name ($q) failed" >&2
                rm -f "$dir/s.sqlite3"*
            done
        done
    done
    echo "round $r done, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
    r=$((r + 1))
done

if [ "$rounds" -gt 0 ] && [ -n "$qualities" ]; then
    echo "== frames of the marked stretches: p50 / p99 ms a round, median triangles and draws a frame drawn,"
    echo "   and the share of frames shown again undrawn (a still screen)"
fi
[ "$rounds" -gt 0 ] && [ -n "$qualities" ] && python3 - "$dir" "$rounds" "$qualities" "$here/frame-stats.py" "$@" <<'P'
import importlib.util, statistics, sys
d, rounds, qualities, stats = sys.argv[1], int(sys.argv[2]), sys.argv[3].split(), sys.argv[4]
builds = sys.argv[5:]
loader = importlib.util.spec_from_file_location("frame_stats", stats)
fs = importlib.util.module_from_spec(loader)
loader.loader.exec_module(fs)
names = ["menu", "garage", "customisation", "drive-test", "level-1", "free-roam", "traffic"]
for q in qualities:
    print(f"-- quality {q}")
    print(f"  {'scene':<14} {'build':<24} {'p50 rounds':<20} {'p99 rounds':<20} {'p50':>6} {'p99':>6} {'tris':>8} {'draws':>6}"
          f" {'same':>5}")
    for name in names:
        for n, b in enumerate(builds, 1):
            p50s, p99s, tris, draws, same, frames = [], [], [], [], 0, 0
            for r in range(1, rounds + 1):
                try:
                    _, scenes, _ = fs.read(f"{d}/{name}.{q}.b{n}.r{r}.log", 1)
                except OSError:
                    continue
                e = scenes.get(name)
                if not e or not e["frames"]:
                    continue
                p50s.append(fs.percentile(e["frames"], 50))
                p99s.append(fs.percentile(e["frames"], 99))
                tris += e["triangles"]
                draws += e["draws"]
                same += e["same"]
                frames += len(e["frames"])
            if not p50s:
                print(f"  {name:<14} {b[-24:]:<24} (no frames)")
                continue
            mid = lambda v: statistics.median(v) if v else float("nan")
            print(f"  {name:<14} {b[-24:]:<24} {' '.join(f'{v:.1f}' for v in p50s):<20} "
                  f"{' '.join(f'{v:.1f}' for v in p99s):<20} {mid(p50s):>6.1f} {mid(p99s):>6.1f} "
                  f"{mid(tris):>8.0f} {mid(draws):>6.0f} {100 * same / max(1, frames):>4.0f}%")
P

echo "== time to first frame (ms from process start), $first_runs runs each, interleaved"
echo "frames 1" >"$dir/one.skid"
: >"$dir/bare.txt"
i=0
while [ "$i" -lt "$first_runs" ]; do
    x "$1/bench_gfx_bare_window" | sed -n 's/^first frame \([0-9]*\) ms$/\1/p' >>"$dir/bare.txt"
    for state in warm cold; do
        n=0
        for b in "$@"; do
            n=$((n + 1))
            cache="$dir/cache$n"
            [ "$state" = warm ] || { cache="$dir/cold"; rm -rf "$cache"; }
            x "$b/skidline" --store "$dir/f.sqlite3" --frame-log "$dir/f.log" --script "$dir/one.skid" \
                >/dev/null 2>&1 || echo "bench-frames: $b's first frame ($state) failed" >&2
            sed -n 's/^# first frame \([0-9]*\) ms$/\1/p' "$dir/f.log" >>"$dir/game$n.$state.txt"
            # The steps before it, for the last run: where the time went.
            sed -n 's/^# start \(.*\) ms$/\1/p' "$dir/f.log" | tr '\n' ' ' >"$dir/steps$n.$state.txt"
            rm -f "$dir/f.sqlite3"* "$dir/f.log"
        done
    done
    i=$((i + 1))
done
python3 - "$dir" "$@" <<'P'
import os, statistics, sys
d, builds = sys.argv[1], sys.argv[2:]
bare = [float(v) for v in open(f"{d}/bare.txt").read().split()]
print(f"  {'bare window':<24} median {statistics.median(bare):6.0f}   runs {' '.join(f'{v:.0f}' for v in bare)}")
for state in ("warm", "cold"):
    for n, b in enumerate(builds, 1):
        game = [float(v) for v in open(f"{d}/game{n}.{state}.txt").read().split()]
        if not game:
            print(f"  {b[-24:]:<24} ({state}: no first frame logged)")
            continue
        m = statistics.median(game)
        print(f"  {b[-24:]:<24} median {m:6.0f}   runs {' '.join(f'{v:.0f}' for v in game)}"
              f"   ({m / statistics.median(bare):.1f}x the bare window; the texture cache {state})")
        steps = f"{d}/steps{n}.{state}.txt"
        if os.path.exists(steps) and open(steps).read().strip():
            print(f"  {'':<24} steps (ms from start) {open(steps).read().strip()}")
P
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
