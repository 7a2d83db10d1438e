#!/usr/bin/env python3
"""Measures a drive's recording (raw float32 stereo at 44.1 kHz from SDL's disk driver).

Prints, per tenth of a second, the loudness, the engine's fundamental (autocorrelation over
20-400 Hz) and the share of high-band energy (tyre squeal). With --check it tells whether the
engine is heard, its pitch rises under throttle and the squeal appears, or, with --silent,
that the recording is silence. --stereo prints the left and right loudness per tenth instead,
and --mix the loudness of the whole recording, its peak and the share of samples above the
limiter's knee (--knee=K, default 0.7), from the first sound on. For traffic mode: --quay FREE
TRAFFIC tells whether standing at the quay in traffic mode is at most 1.5x as loud as in free
roam, --town whether a drive keeps under 0.1% of samples above the knee, and --passing whether
a car going by rises and falls in level and crosses from one channel to the other. Plain Python: no packages needed.
"""
import array
import math
import sys

RATE = 44100


def load_stereo(path):
    a = array.array("f")
    with open(path, "rb") as f:
        data = f.read()
    a.frombytes(data[: len(data) // 8 * 8])
    return a[0::2], a[1::2]


def load(path):
    return load_stereo(path)[0]  # the player's engine sits in the middle: one channel will do


def windows(x, seconds=0.1):
    n = int(RATE * seconds)
    for i in range(0, len(x) - n, n):
        yield i / RATE, x[i:i + n]


def rms(w):
    return math.sqrt(sum(v * v for v in w) / len(w)) if w else 0.0


def pitch(w):
    # Low-pass by averaging 4 samples, then the autocorrelation peak between 20 and 400 Hz.
    d = [sum(w[i:i + 4]) / 4 for i in range(0, len(w) - 4, 4)]
    rate = RATE / 4
    mean = sum(d) / len(d)
    d = [v - mean for v in d]
    energy = sum(v * v for v in d)
    if energy <= 1e-9:
        return 0.0
    corr = [sum(d[i] * d[i + lag] for i in range(len(d) - lag)) / energy for lag in range(int(rate / 20))]
    # The period is the highest peak after the correlation first dips below zero (a smooth
    # signal correlates well with itself at any short lag).
    start = next((lag for lag, c in enumerate(corr) if c < 0), len(corr))
    start = max(start, int(rate / 400))
    best, best_lag = 0.0, 0
    for lag in range(start, len(corr)):
        if corr[lag] > best:
            best, best_lag = corr[lag], lag
    return rate / best_lag if best_lag and best > 0.3 else 0.0


def high_share(w):
    # Energy of the second difference (rises steeply with frequency) over the total.
    total = sum(v * v for v in w)
    if total <= 1e-12:
        return 0.0
    hp = sum((w[i] - 2 * w[i - 1] + w[i - 2]) ** 2 for i in range(2, len(w)))
    return hp / total


def stereo(path):
    left, right = load_stereo(path)
    for (t, wl), (_, wr) in zip(windows(left), windows(right)):
        print(f"{t:6.1f}s  left {rms(wl):.3f}  right {rms(wr):.3f}")
    return 0


def heard(path):
    """The stereo tenths that hold sound: the silence of loading before the first is left out."""
    left, right = load_stereo(path)
    tenths = list(zip(windows(left), windows(right)))
    first = next((i for i, ((_, wl), _) in enumerate(tenths) if rms(wl) > 0.005), len(tenths))
    return [(wl, wr) for (_, wl), (_, wr) in tenths[first:]]


def mix(path, knee):
    tenths = heard(path)
    n = sum(len(wl) + len(wr) for wl, wr in tenths)
    total = sum(sum(v * v for v in wl) + sum(v * v for v in wr) for wl, wr in tenths)
    peak = max((max(max(abs(v) for v in wl), max(abs(v) for v in wr)) for wl, wr in tenths), default=0.0)
    above = sum(sum(1 for v in wl if abs(v) > knee) + sum(1 for v in wr if abs(v) > knee) for wl, wr in tenths)
    level = math.sqrt(total / n) if n else 0.0
    print(f"rms {level:.4f}  peak {peak:.3f}  above {knee} {100.0 * above / n if n else 0.0:.3f}% "
          f"of {n} samples")
    return level, (above / n if n else 0.0)


def envelope(xs, n=5):
    return [max(xs[max(0, i - n):i + n + 1]) for i in range(len(xs))]


def passing(path):
    """A car going by: heard on one side, then on the other, and louder in between than before
    and after, clearly above the quieter of the two. The balance is (left - right) / (left + right), averaged over the second round
    each tenth (a busy machine leaves gaps in a recording: they count for neither side)."""
    tenths = heard(path)
    left, right = [rms(wl) for wl, _ in tenths], [rms(wr) for _, wr in tenths]
    level = envelope([(l + r) / 2 for l, r in zip(left, right)])
    sided = [(l - r) / (l + r) if l + r > 0.02 else None for l, r in zip(left, right)]
    balance = []
    for i in range(len(sided)):
        near = [b for b in sided[max(0, i - 10):i + 11] if b is not None]
        balance.append(sum(near) / len(near) if near else 0.0)
    a = max(range(len(balance)), key=lambda i: balance[i])
    b = min(range(len(balance)), key=lambda i: balance[i])
    lo, hi = min(a, b), max(a, b)
    during, before, after = max(level[lo:hi + 1]), min(level[:lo + 1]), min(level[hi:])
    first = "left" if a < b else "right"
    print(f"heard on the {first} ({balance[a if a < b else b]:+.3f} at {lo / 10:.1f}s after the first "
          f"sound), then on the other side ({balance[b if a < b else a]:+.3f} at {hi / 10:.1f}s); "
          f"loudest between {during:.3f}, quietest before {before:.3f}, after {after:.3f}")
    crosses = balance[a] > 0.03 and balance[b] < -0.03
    # Louder in between than on either side, and clearly above the quieter side. The player's own
    # idle is the floor and a passing car adds about a fifth to it; the street is busy, so a car
    # may already be near at the start or the end (a loaded machine also stretches the sound
    # device's time against the game's), and only one side need be the idle alone.
    rises = during > max(before, after) and during > 1.15 * min(before, after)
    return 0 if crosses and rises else 1


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if "--quay" in sys.argv:  # FREE_ROAM TRAFFIC: traffic far off adds next to nothing
        free, traffic = mix(args[0], 0.7)[0], mix(args[1], 0.7)[0]
        print(f"traffic mode at {traffic / free:.2f}x the free-roam loudness")
        return 0 if traffic <= 1.5 * free else 1
    if "--town" in sys.argv:  # a drive stays under the limiter's knee
        return 0 if mix(args[0], 0.7)[1] < 0.001 else 1
    if "--passing" in sys.argv:
        return passing(args[0])
    if "--stereo" in sys.argv:
        return stereo(args[0])
    if "--mix" in sys.argv:
        knee = next((float(a.split("=", 1)[1]) for a in sys.argv if a.startswith("--knee=")), 0.7)
        mix(args[0], knee)
        return 0
    check, silent = "--check" in sys.argv, "--silent" in sys.argv
    x = load(args[0])
    rows = [(t, rms(w), pitch(w), high_share(w)) for t, w in windows(x)]
    if not check and not silent:
        for t, r, p, h in rows:
            print(f"{t:6.1f}s  rms {r:.3f}  pitch {p:6.1f} Hz  high {h:.3f}")
    loud = [r for _, r, _, _ in rows]
    if silent:
        peak = max((abs(v) for v in x), default=0.0)
        print(f"peak sample {peak:.5f}")
        return 0 if peak < 1e-4 else 1
    heard = [row for row in rows if row[1] > 0.02]
    if len(heard) < len(rows) * 0.6:
        print(f"engine heard in only {len(heard)} of {len(rows)} tenths")
        return 1
    pitched = [p for _, _, p, _ in heard if p > 0]
    idle = sorted(pitched[: max(3, len(pitched) // 8)])  # the drive starts with the engine idling
    idle_pitch = idle[len(idle) // 2]
    top_pitch = max(pitched)
    highs = [h for _, _, _, h in heard]
    calm = sorted(highs[: max(3, len(highs) // 10)])
    calm_high = calm[len(calm) // 2]
    peak_high = max(highs)
    print(f"loudness median {sorted(loud)[len(loud) // 2]:.3f}; pitch at idle {idle_pitch:.0f} Hz, "
          f"highest {top_pitch:.0f} Hz; high band at idle {calm_high:.3f}, highest {peak_high:.3f}")
    ok = top_pitch > 1.8 * idle_pitch and peak_high > 4 * calm_high
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
