#!/bin/sh
# Instructions per traffic-mode frame headless (bench_traffic: the gameplay scene with its
# traffic driving) against its bare-Bullet twin stepping the same bodies with a ray for each
# of the cars' wheels, from one callgrind run per traffic seed, and their ratio. Only the
# measured calls count: Engine::frame from BM_TrafficModeFrame, the twin's measuredStep from
# BM_BareBulletTraffic (not its warm-up steps).
# Usage: scripts/traffic-callgrind.sh [BUILD_DIR] [SEEDS...]   (default build/release, 7 21 99)
set -eu
build="${1:-build/release}"
[ $# -gt 0 ] && shift
seeds="${*:-7 21 99}"
bin="$build/bench_traffic"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
[ -x "$bin" ] || { echo "no $bin: build it first" >&2; exit 1; }
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# The seeds run side by side (instruction counts do not mind the load), a second of
# callgrind's time each: some tens of measured frames.
for seed in $seeds; do
    SKID_BENCH_SEED="$seed" valgrind --tool=callgrind --callgrind-out-file="$dir/cg.$seed" "$bin" \
        --benchmark_min_time="${MIN_TIME:-1}" >"$dir/log.$seed" 2>&1 &
done
wait
printf '%5s %12s %12s %6s\n' seed ours twin ratio
for seed in $seeds; do
    grep -q "^BM_BareBulletTraffic" "$dir/log.$seed" || { cat "$dir/log.$seed" >&2; exit 1; }
    callgrind_annotate --tree=calling --inclusive=yes "$dir/cg.$seed" 2>/dev/null |
        python3 "$(dirname "$0")/callgrind-ratio.py" "$seed" \
            "(anonymous namespace)::BM_TrafficModeFrame" "skid::Engine::frame(" \
            "(anonymous namespace)::BM_BareBulletTraffic" "void (anonymous namespace)::measuredStep<"
    grep -E "^BM_" "$dir/log.$seed" | sed 's/^/      /' >&2
done
