#!/bin/sh
# Instructions per traffic-mode frame headless (bench_traffic: the gameplay scene with its
# traffic driving) against its bare-Bullet twin stepping the same bodies with a ray for each
# of the cars' wheels, from one callgrind run, and their ratio. Only the measured calls
# count: Engine::frame from BM_TrafficModeFrame, the twin's step from BM_BareBulletTraffic.
# Usage: scripts/traffic-callgrind.sh [BUILD_DIR]   (default build/release)
set -eu
build="${1:-build/release}"
bin="$build/bench_traffic"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
[ -x "$bin" ] || { echo "no $bin: build it first" >&2; exit 1; }
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
valgrind --tool=callgrind --callgrind-out-file="$dir/cg" "$bin" --benchmark_min_time=0.05 >"$dir/log" 2>&1 ||
    { cat "$dir/log" >&2; exit 1; }
grep -E "^BM_" "$dir/log"
printf '%5s %12s %12s %6s\n' "" ours twin ratio
callgrind_annotate --tree=calling --inclusive=yes "$dir/cg" 2>/dev/null |
    python3 "$(dirname "$0")/callgrind-ratio.py" frame \
        "(anonymous namespace)::BM_TrafficModeFrame" "skid::Engine::frame(" \
        "(anonymous namespace)::BM_BareBulletTraffic" \
        "(anonymous namespace)::BM_BareBulletTraffic(benchmark::State&)::{lambda()#1}"
