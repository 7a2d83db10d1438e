#!/bin/sh
# Instructions per simulated frame of the physics benchmark (bench_physics), our layer and its
# bare-Bullet twin from the same callgrind run, at 1, 12 and 50 cars, and their ratio. Wall
# time on a shared machine is too noisy to tell a few percent apart; instruction counts are
# not. Only the measured loops count (the frames the benchmark times), not the settling.
# Usage: scripts/physics-callgrind.sh [BUILD_DIR] [CARS...]   (default build/release, 1 12 50)
set -eu
build="${1:-build/release}"
[ $# -gt 0 ] && shift
cars="${*:-1 12 50}"
bin="$build/bench_physics"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
[ -x "$bin" ] || { echo "no $bin: build it first" >&2; exit 1; }

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%5s %12s %12s %6s\n' cars ours twin ratio
for n in $cars; do
    out="$dir/cg.$n"
    # Long enough for a few hundred measured frames under callgrind at any fleet size.
    min=$(awk -v n="$n" 'BEGIN { printf "%.2f", 0.05 * (1 + n / 4) }')
    valgrind --tool=callgrind --callgrind-out-file="$out" "$bin" \
        --benchmark_filter="/$n\$" --benchmark_min_time="$min" >"$dir/log.$n" 2>&1 ||
        { cat "$dir/log.$n" >&2; exit 1; }
    # The calls each benchmark function makes straight into its measured step: our
    # OurFleet::frame() from BM_OurLayer, the twin's step lambda from BM_BareBullet.
    callgrind_annotate --tree=calling --inclusive=yes "$out" 2>/dev/null |
        python3 "$(dirname "$0")/callgrind-ratio.py" "$n" \
            "(anonymous namespace)::BM_OurLayer" "(anonymous namespace)::OurFleet::frame()" \
            "(anonymous namespace)::BM_BareBullet" \
            "(anonymous namespace)::BM_BareBullet(benchmark::State&)::{lambda()#1}"
done
