#!/bin/sh
# How much processor an idle menu costs: the game left on its menu in a 1280x720 window on a
# virtual display (this machine's renderer, vsync as the driver grants it, the stored frame-rate
# cap: 60 unless CAP says otherwise), RUNS times. Each run settles for SETTLE seconds, then reads
# the game's processor time (every thread: the renderer's too) and the display server's over
# MEASURE seconds from /proc, and prints them in cores (1.00 is one core busy), with the frames
# the game ran and showed in that time. The texture cache is made once before the runs.
# Usage: [RUNS=3] [MEASURE=20] [SETTLE=6] [CAP=60|30|120|0] scripts/menu-cpu.sh [BUILD_DIR]
#        (default build/release)
set -eu
build="${1:-build/release}"
runs="${RUNS:-3}"
seconds="${MEASURE:-20}"
settle="${SETTLE:-6}"
cap="${CAP:-60}"
[ -x "$build/skidline" ] || { echo "menu-cpu: no $build/skidline; build it first (make build)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "menu-cpu: needs Xvfb (scripts/deps test installs it)" >&2; exit 2; }
dir="$(mktemp -d)"
xpid=""
gpid=""
cleanup() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
export XDG_DATA_HOME="$dir" XDG_CACHE_HOME="$dir"
tck="$(getconf CLK_TCK)"

# A display of our own, so its server's processor time can be read too.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
xpid=$!
i=0
while [ ! -s "$dir/display" ] && [ "$i" -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$dir/display" ] || { echo "menu-cpu: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(cat "$dir/display")"

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # utime + stime, every thread

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/skidline" --store "$dir/warm.sqlite3" --max-seconds 4 >/dev/null 2>&1 || true  # makes the cache
r=1
while [ "$r" -le "$runs" ]; do
    store="$dir/s$r.sqlite3"
    "$build/skidline" prefs set framecap int "$cap" --store "$store" >/dev/null
    "$build/skidline" --store "$store" --window 1280x720 --frame-log "$dir/frames.$r.log" \
        --max-seconds $((settle + seconds + 5)) >/dev/null 2>&1 &
    gpid=$!
    sleep "$settle"
    g0="$(ticks "$gpid")"
    x0="$(ticks "$xpid")"
    sleep "$seconds"
    g1="$(ticks "$gpid")"
    x1="$(ticks "$xpid")"
    wait "$gpid" || true
    gpid=""
    # The frames of the measured stretch, by their times from the first one (the log is
    # written as the game goes, so it is read once the game is done).
    awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v t="$tck" -v s="$seconds" -v from="$settle" -v r="$r" '
        /^# first frame/ { at = $4 / 1000 }
        /^[0-9]/ { at += $1 / 1000; if (at > from && at <= from + s) { f++; if ($4 == "same") same++ } }
        END { printf "run %d: game %.2f cores, display server %.2f cores; %d frames in %d s, %d drawn, %d shown again unchanged\n",
                     r, g / t / s, x / t / s, f, s, f - same, same }' "$dir/frames.$r.log"
    r=$((r + 1))
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
