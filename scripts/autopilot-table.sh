#!/bin/sh
# The autopilot in every car of the garage on every level, in the real gameplay scene: prints
# each run's finish time, time limit and spare time, then each car's least spare time, and
# exits 1 when a run does not finish. Runs the AllCars suite of skidline_tests (there only
# with SKID_AUTOPILOT_ALL_CARS set) in JOBS shards (default 4).
#   scripts/autopilot-table.sh [BUILD_DIR]      (default build/release)
set -eu
build=${1:-build/release}
jobs=${JOBS:-4}
tests="$build/skidline_tests"
[ -x "$tests" ] || { echo "no $tests: run make build first" >&2; exit 2; }
# The shards' logs stay in LOGS (default BUILD_DIR/autopilot-table) to read a failed run.
out=${LOGS:-$build/autopilot-table}
mkdir -p "$out"
rm -f "$out"/shard*
i=0
while [ "$i" -lt "$jobs" ]; do
    SKID_AUTOPILOT_ALL_CARS=1 GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i "$tests" \
        --gtest_filter='AllCars/*' >"$out/shard$i" 2>&1 &
    i=$((i + 1))
done
wait
cat "$out"/shard* | python3 -c '
import re, sys
runs = {}
pat = re.compile(r"run car +(\d+) level +(\d+): finish +([\d.-]+) s of +([\d.]+) s, spare +([\d.-]+) s +([\d.-]+)%.*"
                 r"recoveries (\d+), resets (\d+)(.*)")
for line in sys.stdin:
    m = pat.search(line)
    if m:
        car, level = int(m[1]), int(m[2])
        runs[(car, level)] = (float(m[3]), float(m[4]), float(m[5]), float(m[6]), "NOT FINISHED" not in m[9],
                              int(m[7]), int(m[8]))
print("| car | level | finish s | limit s | spare s | spare % | recoveries | resets | finished |")
print("|---:|---:|---:|---:|---:|---:|---:|---:|:---|")
for (car, level), (fin, lim, sp, pc, ok, rec, res) in sorted(runs.items()):
    done = "yes" if ok else "NO"
    print(f"| {car} | {level} | {fin:.1f} | {lim:.1f} | {sp:.1f} | {pc:.1f} | {rec} | {res} | {done} |")
print()
print("| car | least spare s | least spare % | on level | finished |")
print("|---:|---:|---:|---:|---:|")
bad = 0
for car in sorted({c for c, _ in runs}):
    mine = {l: r for (c, l), r in runs.items() if c == car}
    level = min(mine, key=lambda l: mine[l][3])
    done = sum(1 for r in mine.values() if r[4])
    bad += len(mine) - done
    print(f"| {car} | {mine[level][2]:.1f} | {mine[level][3]:.1f} | {level} | {done}/{len(mine)} |")
print()
print(f"{len(runs)} runs, {len(runs) - bad} finished")
sys.exit(1 if bad or len(runs) == 0 else 0)
'
