#!/usr/bin/env python3
"""Frame times per scene from one or more window frame logs (skidline --frame-log FILE).

Prints, for each scene, the frame count, p50, p99 and max in ms, the frames over a limit,
and the median triangles and draw calls a frame drawn (each frame line is "MS TRIANGLES DRAWS", or "MS 0 0 same" for a
frame that left the picture on screen as it was, undrawn; older logs hold the time alone). With --skip N the first N frames after each scene load are counted apart, as
loading frames. A line "# mark NAME" (the script command `mark NAME`) starts a stretch
of its own, measured from its first frame; a line "# building SCENE" starts the stretch
"SCENE building", the loading frames shown while a scene builds in parts. With --list each
frame over the limit is printed with its stretch and its line in the log.
Usage: scripts/frame-stats.py [--skip N] [--over MS] [--list] LOG...
"""
import argparse
import sys


def percentile(values, p):
    if not values:
        return float("nan")
    s = sorted(values)
    k = min(len(s) - 1, max(0, int(round(p / 100.0 * (len(s) - 1)))))
    return s[k]


def read(path, skip, over=None, slow=None):
    # scene -> {"frames": [...], "loading": [...], "triangles": [...], "draws": [...], "same": N}
    scenes = {}
    first = None
    scene = "(start)"
    since_load = 0
    order = []
    with open(path) as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line:
                continue
            if line.startswith("#"):
                words = line[1:].split()
                if words[:2] == ["first", "frame"]:
                    first = float(words[2])
                elif words[:1] == ["load"]:
                    scene = " ".join(words[1:])
                    since_load = 0
                elif words[:1] == ["mark"]:  # a measured stretch: counted from its first frame
                    scene = " ".join(words[1:])
                    since_load = skip
                elif words[:1] == ["building"]:
                    scene = " ".join(words[1:]) + " building"
                    since_load = skip
                continue
            fields = line.split()
            ms = float(fields[0])
            if slow is not None and ms > over:
                slow.append((scene, number, ms))
            entry = scenes.setdefault(scene, {"frames": [], "loading": [], "triangles": [], "draws": [], "same": 0})
            if scene not in order:
                order.append(scene)
            if since_load < skip:
                entry["loading"].append(ms)
            else:
                entry["frames"].append(ms)
                if len(fields) >= 4 and fields[3] == "same":
                    entry["same"] += 1
                elif len(fields) >= 3:
                    entry["triangles"].append(int(fields[1]))
                    entry["draws"].append(int(fields[2]))
            since_load += 1
    return first, scenes, order


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--skip", type=int, default=0)
    ap.add_argument("--over", type=float, default=50.0)
    ap.add_argument("--list", action="store_true")
    ap.add_argument("logs", nargs="+")
    a = ap.parse_args()
    for path in a.logs:
        slow = [] if a.list else None
        first, scenes, order = read(path, a.skip, a.over, slow)
        print(f"{path}" + (f"  (first frame {first:.0f} ms after start)" if first is not None else ""))
        print(f"  {'scene':<20} {'frames':>6} {'p50':>7} {'p99':>7} {'max':>7} {'>' + str(int(a.over)) + 'ms':>6}"
              f" {'loading':>8} {'load max':>8} {'triangles':>9} {'draws':>6} {'same':>6}")
        for s in order:
            e = scenes[s]
            fr = e["frames"]
            over = sum(1 for v in fr if v > a.over)
            lmax = max(e["loading"]) if e["loading"] else float("nan")
            print(f"  {s:<20} {len(fr):>6} {percentile(fr, 50):>7.1f} {percentile(fr, 99):>7.1f}"
                  f" {max(fr) if fr else float('nan'):>7.1f} {over:>6} {len(e['loading']):>8} {lmax:>8.1f}"
                  f" {percentile(e['triangles'], 50):>9.0f} {percentile(e['draws'], 50):>6.0f} {e['same']:>6}")
        for scene, number, ms in slow or []:
            print(f"    over {a.over:.0f} ms: {ms:7.1f}  in {scene}, line {number}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
