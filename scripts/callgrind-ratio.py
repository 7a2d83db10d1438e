#!/usr/bin/env python3
"""Instructions per call of two measured calls in one callgrind run, and their ratio.

Reads `callgrind_annotate --tree=calling --inclusive=yes` on stdin and prints LABEL, ours,
twin and ours / twin, where each is the inclusive cost per call that CALLER makes into
CALLEE (both matched from the start of the function's name).

Usage: callgrind_annotate ... | callgrind-ratio.py LABEL OUR_CALLER OUR_CALLEE TWIN_CALLER TWIN_CALLEE
"""
import re
import sys


def main():
    label, our_caller, our_callee, twin_caller, twin_callee = sys.argv[1:6]
    calls = {}
    fn = None
    for line in sys.stdin:
        # A function's object file in brackets is left out where callgrind has named it before
        # (as with sources compiled under relative paths, which it lists twice), so it is optional.
        m = re.match(r"\s*([\d,]+) \([^)]*\)\s+\*\s+\S*?:(.*?)(?: \[[^\]]*\])?$", line)
        if m:
            fn = m.group(2)
            continue
        m = re.match(r"\s*([\d,]+) \([^)]*\)\s+>\s+\S*?:(.*) \(([\d,]+)x\)(?: \[[^\]]*\])?$", line)
        if m and fn:
            cost, count = int(m.group(1).replace(",", "")), int(m.group(3).replace(",", ""))
            seen = calls.get((fn, m.group(2)), (0, 0))
            calls[(fn, m.group(2))] = (seen[0] + cost, seen[1] + count)

    def per(caller, callee):
        for (a, b), (cost, count) in calls.items():
            if a.startswith(caller) and b.startswith(callee):
                return cost / count
        sys.exit("no calls from %s to %s" % (caller, callee))

    ours = per(our_caller, our_callee)
    twin = per(twin_caller, twin_callee)
    print("%5s %12s %12s %6.2f" % (label, f"{ours:,.0f}", f"{twin:,.0f}", ours / twin))


if __name__ == "__main__":
    main()
