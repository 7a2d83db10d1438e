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
    callgrind_annotate --tree=calling --inclusive=yes "$out" 2>/dev/null | python3 -c '
import re, sys
calls = {}
fn = None
for line in sys.stdin:
    m = re.match(r"\s*([\d,]+) \([^)]*\)\s+\*\s+\S*?:(.*) \[", line)
    if m:
        fn = m.group(2)
        continue
    m = re.match(r"\s*([\d,]+) \([^)]*\)\s+>\s+\S*?:(.*) \(([\d,]+)x\) \[", line)
    if m and fn:
        calls[(fn, m.group(2))] = (int(m.group(1).replace(",", "")), int(m.group(3).replace(",", "")))
def per(caller, callee):
    for (a, b), (cost, count) in calls.items():
        if a.startswith(caller) and b.startswith(callee):
            return cost / count
    sys.exit("no calls from %s to %s" % (caller, callee))
ours = per("(anonymous namespace)::BM_OurLayer", "(anonymous namespace)::OurFleet::frame()")
twin = per("(anonymous namespace)::BM_BareBullet", "(anonymous namespace)::BM_BareBullet(benchmark::State&)::{lambda()#1}")
print("%5s %12s %12s %6.2f" % (sys.argv[1], f"{ours:,.0f}", f"{twin:,.0f}", ours / twin))
' "$n"
done
