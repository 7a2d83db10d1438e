#!/usr/bin/env python3
"""Writes assets/data/world.json: the world's layout, its props and every course.

The game expands the layout (town grid, road centre lines, cells) itself; this script only
spares the author from typing thousands of coordinates by hand. Courses are routes along the
roads: gates sit on some route points, the rest become racing-line hints. Start times and
drift targets come from the tables below, tuned to the autopilot's runs
(build/release/skidline_tests --gtest_filter='CourseRuns*' prints them).
Run: scripts/author-world.py > assets/data/world.json
"""
import json
import math

# ---------------------------------------------------------------- layout

TOWN_O = (-900.0, -300.0)
PITCH = 100.0
COLS = ROWS = 9


def T(i, k):
    return (TOWN_O[0] + PITCH * i, TOWN_O[1] + PITCH * k)


RING_C, RX, RZ, RN = (0.0, 200.0), 1150.0, 950.0, 48


def R(j):
    th = math.radians(360.0 * (j % RN) / RN)
    return (round(RING_C[0] + RX * math.cos(th), 1), round(RING_C[1] + RZ * math.sin(th), 1))


def _cr(p0, p1, p2, p3, u):
    u2, u3 = u * u, u * u * u
    return tuple(0.5 * (2 * p1[c] + (-p0[c] + p2[c]) * u + (2 * p0[c] - 5 * p1[c] + 4 * p2[c] - p3[c]) * u2 +
                        (-p0[c] + 3 * p1[c] - 3 * p2[c] + p3[c]) * u3) for c in range(2))


def ring(a, b, per_leg=4):
    """Points on the ring road's curve from control point a to b (either way; indices wrap)."""
    step = 1 if b >= a else -1
    out = []
    for j in range(a, b, step):
        p0, p1, p2, p3 = R(j - step), R(j), R(j + step), R(j + 2 * step)
        for s in range(per_leg):
            q = _cr(p0, p1, p2, p3, s / per_leg)
            out.append((round(q[0], 1), round(q[1], 1)))
    out.append(R(b))
    return out


AVENUE = [T(8, 4), (100.0, 100.0), (250.0, -100.0), (400.0, -300.0)]
# The hill road runs straight between its bends; its east-west leg has the jump on its north half,
# so cars that do not jump keep to the south half (z 636.5).
HILL_ROAD = [T(8, 6), (100.0, 300.0), (250.0, 420.0), (420.0, 520.0), (600.0, 640.0), (800.0, 640.0),
             (960.0, 560.0), R(2)]
HILL_E = [T(8, 6), (100.0, 300.0), (250.0, 420.0), (420.0, 520.0), (600.0, 636.5), (800.0, 636.5), (960.0, 560.0),
          R(2)]
HILL_W = HILL_E[::-1]
HILL_JUMP = [T(8, 6), (100.0, 300.0), (250.0, 420.0), (420.0, 520.0), (520.0, 587.0), (610.0, 643.0), (675.0, 643.0),
             (800.0, 640.0), (960.0, 560.0), R(2)]
QUAY_Z = -860.0
SOUTH_LINK = [T(4, 0), (-500.0, QUAY_Z)]
LOT = (220.0, -560.0, 600.0, -300.0)  # x0, z0, x1, z1
LOT_RING = [(600.0, -540.0), R(40)]
LOT_QUAY = [(450.0, -560.0), (450.0, QUAY_Z)]
RING_QUAY = [R(36), (0.0, QUAY_Z)]
WEST_LINK = [T(0, 4), R(25)]
WEST_LINK2 = [T(0, 7), R(22)]
NORTH_LINK = [T(4, 8), (-500.0, 950.0), R(15)]

HILLS = [
    {"at": [420, 560], "radius": 200, "height": 22},
    {"at": [820, 720], "radius": 170, "height": 16},
    {"at": [250, 880], "radius": 210, "height": 30},
    {"at": [700, 990], "radius": 170, "height": 18},
    {"at": [-1000, 800], "radius": 220, "height": 26},
]


def land_height(x, z):
    """The land's height as the game has it: 0 plus a raised cosine for each hill over it."""
    h = 0.0
    for hill in HILLS:
        d = math.hypot(x - hill["at"][0], z - hill["at"][1])
        if d < hill["radius"]:
            h += hill["height"] * 0.5 * (1 + math.cos(math.pi * d / hill["radius"]))
    return h


# Where a road climbs a hillside, up its grade or across it, a fast car goes light and the
# slope pushes it wide: courses take such a leg at most at this speed (m/s), by its steepness.
HILL_SPEEDS = [(0.10, 28.0), (0.06, 33.0)]


def hill_speed(a, b):
    """The speed a course leg from a to b allows on its hillsides, or None on the flat."""
    n = max(1, int(dist(a, b) / 5))
    ux, uz = (b[0] - a[0]) / max(dist(a, b), 1e-6), (b[1] - a[1]) / max(dist(a, b), 1e-6)
    steep = 0.0
    for k in range(n + 1):
        x, z = a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n
        along = (land_height(x + ux, z + uz) - land_height(x - ux, z - uz)) / 2
        across = (land_height(x - uz, z + ux) - land_height(x + uz, z - ux)) / 2
        steep = max(steep, abs(along), abs(across))
    for grade, speed in HILL_SPEEDS:
        if steep > grade:
            return speed
    return None


RAMPS = [  # foot [x, y, z], heading, length, width, rise
    {"at": [430.0, 0, -470.0], "heading": 90, "length": 10, "width": 8, "rise": 1.6},   # J1 in the lot
    {"at": [640.0, 0, 643.0], "heading": 90, "length": 10, "width": 6, "rise": 1.5},    # J2 on the hill road
    {"at": [-200.0, 0, QUAY_Z], "heading": 90, "length": 10, "width": 8, "rise": 1.4},  # J3 on the quay
]


# The speed (m/s) a course takes a road ramp at: a strong car flat out flies over the gate past
# the ramp and lands on its roof; at this speed every car lands on its wheels before the gate.
RAMP_SPEED = 24.0
RAMP_APPROACHES = set()  # the points before each ramp's foot, where that speed starts


def J(n, before=30.0, after=25.0):
    """Hints that line a car up with ramp n and carry it over: before the foot, past the lip."""
    r = RAMPS[n]
    h = math.radians(r["heading"])
    fx, fz = math.sin(h), math.cos(h)
    x, z = r["at"][0], r["at"][2]
    approach = (x - fx * before, z - fz * before)
    RAMP_APPROACHES.add((round(approach[0], 1), round(approach[1], 1)))
    return [approach, (x + fx * (r["length"] + after), z + fz * (r["length"] + after))]


def town(*nodes):
    return [T(i, k) for i, k in nodes]


# ---------------------------------------------------------------- courses

def dist(a, b):
    return math.hypot(b[0] - a[0], b[1] - a[1])


def expand(route, step=50.0):
    """Route points with extra points every `step` metres on long legs; marks corners."""
    out = []
    for i in range(len(route) - 1):
        a, b = route[i], route[i + 1]
        n = max(1, int(math.ceil(dist(a, b) / step)))
        for s in range(n):
            t = s / n
            out.append(((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t), s == 0))
    out.append((route[-1], True))
    return out


def heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 360.0


def turn(p, a, b):
    h1, h2 = heading(p, a), heading(a, b)
    return abs((h2 - h1 + 180) % 360 - 180)


def course(route, gates, width, drift_turns="some", pickups_every=3, mission=""):
    """A course along `route` with `gates` gates spread over it (the last at the end)."""
    pts = expand(route)
    # Drop exact repeats (a route that doubles back through a point).
    clean = [pts[0]]
    for p in pts[1:]:
        if dist(p[0], clean[-1][0]) > 1.0:
            clean.append(p)
    pts = clean
    n = len(pts)
    # Candidate gate places: not on a sharp corner.
    cands = [i for i in range(2, n) if i == n - 1 or turn(pts[i - 1][0], pts[i][0], pts[i + 1][0]) < 20]
    chosen = sorted(set(cands[min(len(cands) - 1, int(round((g + 1) * len(cands) / gates)) - 1)] for g in range(gates)))
    if chosen[-1] != n - 1:
        chosen[-1] = n - 1
    turns = {i: turn(pts[i - 1][0], pts[i][0], pts[i + 1][0]) for i in range(1, n - 1)}
    corners = [i for i in range(1, n - 1) if turns[i] >= 50]
    if drift_turns == "all":
        drifts = set(corners)
    else:
        drifts = set(corners[::3][:3])
    if not drifts:  # every course needs some sliding at its finish
        drifts = {max(turns, key=lambda i: turns[i])}
    def limit(i):
        """The speed from route point i to the next: over a road ramp, up or across a hillside."""
        caps = []
        if (round(pts[i][0][0], 1), round(pts[i][0][1], 1)) in RAMP_APPROACHES:
            caps.append(RAMP_SPEED)
        if i + 1 < n and hill_speed(pts[i][0], pts[i + 1][0]):
            caps.append(hill_speed(pts[i][0], pts[i + 1][0]))
        return min(caps) if caps else None

    out, prev = [], 0
    for gi in chosen:
        a = pts[gi - 1][0]
        b = pts[gi + 1][0] if gi + 1 < n else (2 * pts[gi][0][0] - a[0], 2 * pts[gi][0][1] - a[1])
        line = []
        for i in range(prev + 1, gi):
            p = [round(pts[i][0][0], 1), round(pts[i][0][1], 1)]
            cap = limit(i)
            if cap:
                line.append({"at": p, "drift": True, "speed": cap} if i in drifts else {"at": p, "speed": cap})
            else:
                line.append({"at": p, "drift": True} if i in drifts else p)
        g = {"at": [round(pts[gi][0][0], 1), 0, round(pts[gi][0][1], 1), round(heading(a, b), 1)], "width": width}
        if limit(gi):
            g["speed"] = limit(gi)
        if line:
            g["line"] = line
        out.append(g)
        prev = gi
    spawn = pts[0][0]
    # Cash on the way to the first gate, so every run can earn some.
    picks = []
    for i in (0, 1):
        if i + 1 < n:
            a, b = pts[i][0], pts[i + 1][0]
            picks.append({"tag": "dollar", "at": [round((a[0] + b[0]) / 2, 1), 0, round((a[1] + b[1]) / 2, 1)]})
    for k, gi in enumerate(chosen[:-1]):
        if k % pickups_every == 0:
            a, b = pts[gi][0], pts[gi + 1][0]
            picks.append({"tag": "diamond" if k % 2 == 0 else "dollar",
                          "at": [round((a[0] + b[0]) / 2, 1), 0, round((a[1] + b[1]) / 2, 1)]})
    total = sum(dist(pts[i][0], pts[i + 1][0]) for i in range(n - 1))
    return {"spawn": [round(spawn[0], 1), 0, round(spawn[1], 1), round(heading(pts[0][0], pts[1][0]), 1)],
            "length": round(total), "gates": out, "pickups": picks, "mission": mission}


LOT_IN = [(400.0, -330.0), (400.0, -360.0)]
LOT_JUMP = [(400.0, -370.0), (390.0, -470.0)] + J(0) + [(560.0, -470.0)]

LEVELS = [
    # 1: a gentle loop round four town blocks
    (town((4, 1), (4, 4), (7, 4), (7, 1), (5, 1)), 4, 13),
    # 2 (drift): one block round twice, every corner slid
    (town((2, 2), (2, 4), (4, 4), (4, 2), (2, 2), (2, 4), (3, 4)), 5, 13, "all"),
    # 3: down the avenue to the lot
    (town((5, 3), (5, 4), (8, 4)) + AVENUE[1:] + LOT_IN + [(560.0, -360.0)], 6, 13),
    # 4 (drift): laps of the lot
    ([(300.0, -360.0), (560.0, -360.0), (560.0, -440.0), (330.0, -440.0), (330.0, -360.0), (560.0, -360.0),
      (560.0, -440.0), (400.0, -440.0)], 6, 12, "all"),
    # 5: south to the quay and along it over the quay jump
    (town((3, 2), (4, 2), (4, 0)) + [(-500.0, QUAY_Z)] + J(2) + [(200.0, QUAY_Z), (450.0, QUAY_Z), (450.0, -600.0)], 7,
     12),
    # 6: the hill road from town to the ring
    (town((6, 5), (6, 6)) + HILL_E + ring(2, 6), 8, 12),
    # 7 (drift): a figure through town with every corner slid
    (town((1, 1), (1, 5), (3, 5), (3, 3), (5, 3), (5, 6), (7, 6), (7, 2), (6, 2)), 8, 12, "all"),
    # 8: the ring highway's east side onto the hill road
    (ring(40, 50) + [(960.0, 560.0), (800.0, 636.5)], 8, 16),
    # 9: town, avenue, the lot jump
    (town((2, 6), (2, 4), (8, 4)) + AVENUE[1:] + LOT_JUMP + [(560.0, -380.0)], 9, 11),
    # 10 (drift): the lot and the quay, corners slid
    ([(330.0, -360.0), (560.0, -360.0), (560.0, -440.0), (450.0, -440.0), (450.0, -560.0), (450.0, QUAY_Z),
      (0.0, QUAY_Z), R(36)] + ring(36, 38)[1:], 9, 11, "all"),
    # 11: over the hills and the hill-road jump
    (town((8, 8)) + HILL_JUMP + ring(2, 10), 10, 11),
    # 12: the ring's west side and back through town
    (town((3, 4), (0, 4)) + ring(25, 15) + [(-500.0, 950.0), T(4, 8), T(4, 6), T(6, 6)], 10, 11),
    # 13 (drift): a staircase of corners across town
    (town((0, 1), (1, 1), (1, 2), (2, 2), (2, 3), (3, 3), (3, 4), (4, 4), (4, 5), (5, 5), (5, 6), (6, 6)), 10, 11,
     "all"),
    # 14: quay, lot and two jumps
    (town((2, 1), (4, 1), (4, 0)) + [(-500.0, QUAY_Z)] + J(2) + [(450.0, QUAY_Z), (450.0, -560.0), (390.0, -520.0)] +
     J(0) + [(560.0, -470.0), (560.0, -360.0), (400.0, -360.0), (400.0, -300.0)] + AVENUE[::-1][1:], 11, 10),
    # 15: half the ring, then the hills home
    (ring(36, 50) + HILL_W[1:] + town((6, 6)), 11, 12),
    # 16: a long town tour with narrow gates
    (town((0, 0), (0, 8), (2, 8), (2, 0), (4, 0), (4, 8), (6, 8), (6, 0), (8, 0)), 12, 8),
    # 17: the ring's north and the north link
    (town((6, 8), (4, 8)) + [(-500.0, 950.0)] + ring(15, 2) + HILL_W[1:] + town((7, 6)), 12, 10),
    # 18: the quay end to end and back by the ring
    ([(-1000.0, QUAY_Z), (-500.0, QUAY_Z)] + J(2) + [(0.0, QUAY_Z)] + ring(36, 25) + town((0, 4), (3, 4), (3, 1)), 13,
     10),
    # 19: hills, jump, ring, lot, avenue
    (HILL_JUMP + ring(2, -8) + [(600.0, -540.0), (560.0, -440.0), (400.0, -440.0), (400.0, -300.0)] +
     AVENUE[::-1][1:], 14, 10),
    # 20: town slalom with tight gates
    (town((8, 2), (0, 2), (0, 3), (8, 3), (8, 5), (0, 5), (0, 6), (6, 6)), 14, 7),
    # 21: the whole ring less a little
    (ring(24, 70) + town((0, 7), (2, 7)), 15, 12),
    # 22: the avenue and lot laps with the lot jump
    (AVENUE + LOT_IN[:1] + LOT_JUMP + [(560.0, -360.0), (300.0, -360.0), (300.0, -440.0), (400.0, -440.0)], 15, 8),
    # 23: town, quay, lot, hills
    (town((1, 6), (1, 0), (4, 0)) + [(-500.0, QUAY_Z)] + J(2) + [(450.0, QUAY_Z), (450.0, -560.0), (560.0, -440.0),
                                                              (560.0, -360.0), (400.0, -360.0), (400.0, -300.0)] +
     AVENUE[::-1][1:] + HILL_E[:4], 16, 8),
    # 24: narrow town zigzags and the north link
    (town((0, 0), (1, 0), (1, 2), (3, 2), (3, 4), (5, 4), (5, 6), (7, 6), (7, 8), (4, 8)) + [(-500.0, 950.0)] +
     ring(15, 22) + town((0, 7), (2, 7)), 17, 7),
    # 25: the grand tour
    (town((3, 3), (3, 0), (4, 0)) + [(-500.0, QUAY_Z)] + J(2) + [(450.0, QUAY_Z), (450.0, -560.0), (560.0, -440.0),
                                                              (560.0, -360.0), (400.0, -360.0), (400.0, -300.0)] +
     AVENUE[::-1][1:] + HILL_JUMP[1:] + ring(2, 14), 20, 7),
]

DRIFT_LEVELS = [1, 3, 6, 9, 12]

# Start times (s) and drift targets, tuned to the autopilot's runs: it keeps 40% of the time
# to spare on level 1, shrinking evenly to 13% on level 25; drift levels ask for about two
# thirds of the drift it slides. None: a first guess from the course's length.
TIMES = [89.8, 100.8, 91.9, 100.2, 121.2, 130.6, 149.2, 79.4, 117.8, 117.8, 138.2, 139.8, 100.8, 197.4, 146.7,
         200.5, 181.5, 150.9, 180.1, 158.6, 216.5, 97.5, 228.1, 199.2, 295.0]
DRIFTS = [0, 30, 0, 38, 0, 0, 46, 0, 0, 50, 0, 0, 66, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]


def level(i, entry):
    route, gates, width = entry[0], entry[1], entry[2]
    drift_turns = entry[3] if len(entry) > 3 else "some"
    c = course(route, gates, width, drift_turns)
    drift = i in DRIFT_LEVELS
    if drift:
        c["mission"] = "DRIFT LEVEL: SKID AT HIGH SPEED TO REACH THE TARGET DRIFT AND PASS ALL CHECKPOINTS"
    else:
        c["mission"] = "PASS THROUGH ALL CHECKPOINTS BEFORE THE TIMER RUNS OUT"
    c["time"] = TIMES[i] if TIMES[i] else round(c["length"] / 9.0 + 20)
    c["drift"] = DRIFTS[i] if DRIFTS[i] is not None else (10 + 4 * i if drift else 0)
    assert drift == (c["drift"] > 0), "drift targets belong to the drift levels"
    del c["length"]
    return c


# Parkour: decks over the sea south of the quay, joined by ramps, over the sea's fall-off volume.
# The first deck is long enough for a slow car to reach the take-off speed; each ramp's foot
# tells a driver that speed (it lands the car well on the next deck at every gap here), its
# lip where the limit ends.
TAKE_OFF = 19.0  # m/s


def parkour(x0, decks, time):
    platforms, ramps, gates, jumps = [], [], [], []
    z = -900.0  # the first deck leans on the quay
    for n, (length, width, top, gap) in enumerate(decks):
        platforms.append({"at": [x0, -6.0, round(z - length / 2, 1)], "size": [width, round(6.0 + top, 1), length],
                          "material": "deck"})
        gate = {"at": [x0, round(top, 1), round(z - length * 0.6, 1), 180.0], "width": width - 1}
        if jumps:  # the ramp before this deck
            gate["line"] = jumps.pop()
        gates.append(gate)
        if gap > 0:  # a ramp on the deck's end carries the car over the gap
            foot = round(z - length + 10.5, 1)
            ramps.append({"at": [x0, round(top, 1), foot], "heading": 180, "length": 10,
                          "width": min(width, 7), "rise": 1.4, "material": "ramp"})
            jumps.append([{"at": [x0, round(top, 1), foot], "speed": TAKE_OFF}, [x0, round(top, 1), foot - 10]])
        z -= length + gap
    # The last deck is wide: the car lands, slides into a turn to the right and finishes at a
    # gate in the open (a parkour run, like any course, needs some drift at its end), slow
    # enough to stop on the deck.
    last = platforms[-1]
    last["at"][0] = x0 + 8
    last["size"][0] = 40
    top, z_start = round(decks[-1][2], 1), last["at"][2] + last["size"][2] / 2
    finish = gates[-1]
    finish["at"] = [x0 + 12, top, round(z_start - 50, 1), 149.0]
    finish["width"] = 12
    finish["speed"] = 12
    finish["line"] = finish.get("line", []) + [[x0, top, round(z_start - 16, 1)],
                                               {"at": [x0, top, round(z_start - 30, 1)], "drift": True}]
    spawn = [x0, round(decks[0][2], 1), -904.0, 180.0]
    return {"spawn": spawn, "time": time, "drift": 0, "mission": "COMPLETE THE PARKOUR TRACK SAFELY",
            "gates": gates, "platforms": platforms, "ramps": ramps,
            "pickups": [{"tag": "diamond", "at": [g["at"][0], g["at"][1], g["at"][2] + 4]} for g in gates[1::2]]}


PARKOUR = [
    parkour(-300.0, [(70, 10, 0.4, 8), (50, 9, 0.4, 8), (60, 8, 0.4, 0), (40, 6, 0.4, 8), (90, 10, 0.4, 0)], 26),
    parkour(-150.0, [(70, 9, 0.4, 6), (40, 8, 1.2, 9), (40, 7, 1.2, 0), (30, 5, 1.2, 9), (90, 9, 1.2, 0)], 23),
    parkour(300.0, [(70, 8, 0.4, 10), (40, 7, 0.4, 10), (40, 6, 0.4, 10), (40, 6, 0.4, 0), (30, 4.5, 0.4, 10),
                    (90, 9, 0.4, 0)], 27),
]

# ---------------------------------------------------------------- the world file

MATERIALS = {
    "grass": {"color": "#6c9a45", "texture": "grass", "tile": 12},
    "asphalt": {"color": "#4a4d53", "texture": "asphalt", "tile": 8},
    "highway": {"color": "#44474d", "texture": "asphalt", "tile": 10},
    "line": {"color": "#f1ede0"},
    "yellowline": {"color": "#f2c230"},
    "sidewalk": {"color": "#b9b4aa", "texture": "concrete", "tile": 3},
    "kerb": {"color": "#8f939a"},
    "plaza": {"color": "#a7a398", "texture": "concrete", "tile": 6},
    "lotfloor": {"color": "#8e8b84", "texture": "concrete", "tile": 8},
    "quay": {"color": "#7d7a73", "texture": "concrete", "tile": 4},
    "water": {"color": "#2f6d8e", "shader": "transparent", "alpha": 0.82},
    "seabed": {"color": "#2b3b3c"},
    "roof": {"color": "#4b4e55"},
    "brick": {"color": "#b0664e", "texture": "facade", "tile": 3.2},
    "stucco": {"color": "#e6dcc4", "texture": "facade", "tile": 3.2},
    "glass": {"color": "#8fb0c8", "texture": "facade", "tile": 3.2},
    "slate": {"color": "#98a1ad", "texture": "facade", "tile": 3.2},
    "sand": {"color": "#e2c48e", "texture": "facade", "tile": 3.2},
    "warehouse": {"color": "#a9b2b6", "texture": "ribbed", "tile": 4},
    "trunk": {"color": "#6b4a2e"},
    "leaves": {"color": "#3f7a35"},
    "pole": {"color": "#5c6066"},
    "lamp": {"color": "#fff1b8", "shader": "emissive"},
    "container": {"color": "#c4562f", "texture": "ribbed", "tile": 1},
    "container_blue": {"color": "#2f6fb0", "texture": "ribbed", "tile": 1},
    "container_green": {"color": "#3c8a4a", "texture": "ribbed", "tile": 1},
    "bollard": {"color": "#2f3236"},
    "crane": {"color": "#e0a526"},
    "cone": {"color": "#ff6a13"},
    "barrier": {"color": "#d9dcde", "texture": "kerb", "tile": 2},
    "ramp": {"color": "#d9a521", "texture": "stripes", "tile": 2},
    "deck": {"color": "#8c7a5e", "texture": "concrete", "tile": 4},
    "gate": {"color": "#ff7a1a", "shader": "emissive"},
    "gateBanner": {"color": "#ffd23a", "texture": "checker", "shader": "emissive", "tile": 1},
    "gem": {"color": "#40e6ff", "shader": "emissive"},
    "cash": {"color": "#43c94f", "shader": "emissive"},
    "trap": {"color": "#2b2e33"},
    "crate": {"color": "#b07a40", "texture": "planks", "tile": 1},
    "event_driftevent": {"color": "#ff4fa3", "shader": "transparent", "alpha": 0.45},
    "event_timetrail": {"color": "#4fb3ff", "shader": "transparent", "alpha": 0.45},
    "event_parkour": {"color": "#8cff4f", "shader": "transparent", "alpha": 0.45},
    "event_boxbreak": {"color": "#ffb04f", "shader": "transparent", "alpha": 0.45},
    "cloud": {"color": "#ffffff", "shader": "transparent", "alpha": 0.85},
    "beacon": {"color": "#ff5a1f"},
}


def props():
    out = []
    for x in range(-1080, 1100, 120):  # quay cranes and bollards along the edge
        if x % 360 == 0:
            out.append({"kind": "crane", "at": [x, -887], "heading": 0})
    for x in range(-1090, 1100, 18):
        out.append({"kind": "bollard", "at": [x, -897]})
    colours = ["container", "container_blue", "container_green"]
    for n, z in enumerate(range(-500, -440, 14)):  # a row of containers along the lot's east side
        out.append({"kind": "container", "at": [597, z], "heading": 0, "material": colours[n % 3]})
    for n, x in enumerate(range(-1000, -560, 30)):  # quay stacks west of the south link
        out.append({"kind": "container", "at": [x, -835], "heading": 90, "material": colours[n % 3]})
    for n, x in enumerate(range(560, 1000, 30)):
        out.append({"kind": "container", "at": [x, -835], "heading": 90, "material": colours[(n + 2) % 3]})
    for i in range(10):  # cones round the lot's open floor
        out.append({"kind": "cone", "at": [320 + i * 25, -400]})
    for z in range(-400, -320, 8):
        out.append({"kind": "barrier", "at": [606, z], "heading": 0})
    return out


def pickups():
    out = []
    spawns = {(sp[0], sp[2]) for sp in SPAWNS}
    for j in range(0, RN, 4):
        # Not on a free-roam spawn point, where a car would take it without being driven there.
        x, z = R(j + 1) if R(j) in spawns else R(j)
        out.append({"tag": "diamond", "at": [x, 0, z]})
    for i in range(0, 9, 2):
        for k in range(0, 9, 2):
            x, z = T(i, k)
            out.append({"tag": "dollar", "at": [x + 50 if i < 8 else x, 0, z]})
    for p in HILL_ROAD[1:-1]:
        out.append({"tag": "diamond", "at": [p[0], 0, p[1]]})
    for x in range(-900, 1000, 200):
        out.append({"tag": "dollar", "at": [x + 40 if (x, QUAY_Z) in spawns else x, 0, QUAY_Z]})
    for x in range(320, 580, 60):
        out.append({"tag": "diamond", "at": [x, 0, -430]})
    for p in out:
        assert all(dist((p["at"][0], p["at"][2]), s) > 12 for s in spawns), f"a pickup on a spawn point: {p}"
    return out


SPAWNS = [
    [*T(4, 4)[:1], 0, T(4, 4)[1] + 20, 0], [*T(1, 2)[:1], 0, T(1, 2)[1] + 20, 0], [*T(7, 7)[:1], 0, T(7, 7)[1] - 20, 180],
    [150.0, 0, 100.0, 90], [400.0, 0, -380.0, 90], [-320.0, 0, QUAY_Z, 90], [175.0, 0, 360.0, 51],
    [R(8)[0], 0, R(8)[1], round(heading(R(7), R(9)), 1)], [R(30)[0], 0, R(30)[1], round(heading(R(29), R(31)), 1)],
    [R(44)[0], 0, R(44)[1], round(heading(R(43), R(45)), 1)],
    [-500.0, 0, 800.0, 0], [700.0, 0, QUAY_Z, 270],
]

world = {
    "cellSize": 200,
    "look": {"sky": "#8fbde8", "fogColor": "#c9dae8", "fogStart": 220, "fogEnd": 620,
             # The clock: a run starts at 10:00 and a whole day passes in 12 minutes.
             "dayStart": 36000, "daySpeed": 120},
    "materials": MATERIALS,
    "land": {"min": [-1300, -20, -900], "max": [1300, 0, 1300], "material": "grass", "surface": "Grass"},
    "sea": {"min": [-1500, -6, -1500], "max": [1500, -1.2, -900], "material": "water"},
    "roadKinds": {
        "street": {"material": "asphalt", "line": "line", "sidewalk": 3, "lampSpacing": 34},
        "avenue": {"material": "asphalt", "line": "yellowline", "sidewalk": 2, "lampSpacing": 40, "treeSpacing": 28},
        "highway": {"material": "highway", "line": "line", "lampSpacing": 70, "treeSpacing": 36},
        "hill": {"material": "asphalt", "line": "yellowline", "treeSpacing": 22},
        "quay": {"material": "asphalt", "line": "line", "lampSpacing": 45},
        "link": {"material": "asphalt", "line": "line", "treeSpacing": 30},
    },
    "roads": [
        {"name": "Ring", "kind": "highway", "width": 22, "closed": True, "smooth": True,
         "points": [list(R(j)) for j in range(RN)]},
        {"name": "Avenue", "kind": "avenue", "width": 16, "points": [list(p) for p in AVENUE + [(400.0, -330.0)]]},
        {"name": "HillRoad", "kind": "hill", "width": 13, "points": [list(p) for p in HILL_ROAD]},
        {"name": "Quay", "kind": "quay", "width": 14, "points": [[-1150, QUAY_Z], [1150, QUAY_Z]]},
        {"name": "SouthLink", "kind": "link", "width": 14, "points": [list(p) for p in SOUTH_LINK]},
        {"name": "LotRing", "kind": "link", "width": 12, "points": [list(p) for p in LOT_RING]},
        {"name": "LotQuay", "kind": "link", "width": 12, "points": [list(p) for p in LOT_QUAY]},
        {"name": "RingQuay", "kind": "link", "width": 14, "points": [list(p) for p in RING_QUAY]},
        {"name": "WestLink", "kind": "link", "width": 14, "points": [list(p) for p in WEST_LINK]},
        {"name": "WestLink2", "kind": "link", "width": 14, "points": [list(p) for p in WEST_LINK2]},
        {"name": "NorthLink", "kind": "link", "width": 14, "points": [list(p) for p in NORTH_LINK]},
    ],
    "town": {"origin": list(TOWN_O), "cols": COLS, "rows": ROWS, "pitch": PITCH, "streetWidth": 14, "seed": 11,
             "minHeight": 9, "maxHeight": 48, "lotsPerSide": 3,
             "facades": ["brick", "stucco", "glass", "slate", "sand"], "parks": [[2, 6], [5, 1], [6, 4]]},
    "paved": [
        {"min": [-915, 0, -315], "max": [-85, 0, 515], "material": "plaza"},
        {"min": [LOT[0], 0, LOT[1]], "max": [LOT[2], 0, LOT[3]], "material": "lotfloor"},
        {"min": [-1300, 0, -900], "max": [1300, 0, -820], "material": "quay"},
    ],
    "blocks": [
        {"at": [255, 0, -380], "size": [50, 12, 56], "material": "warehouse"},
        {"at": [255, 0, -490], "size": [50, 14, 56], "material": "warehouse"},
        {"at": [565, 0, -320], "size": [50, 10, 26], "material": "warehouse"},
        {"at": [900, 0, -300], "size": [80, 16, 60], "material": "warehouse"},
        {"at": [950, 0, -120], "size": [60, 12, 80], "material": "warehouse"},
    ],
    "hills": HILLS,
    "ramps": RAMPS,
    "props": props(),
    "spawns": SPAWNS,
    "pickups": pickups(),
    "speedTraps": [
        {"at": [R(4)[0], 0, R(4)[1], round(heading(R(4), R(5)), 1)], "width": 22, "speed": 110, "reward": 300},
        {"at": [R(28)[0], 0, R(28)[1], round(heading(R(28), R(29)), 1)], "width": 22, "speed": 120, "reward": 400},
        {"at": [175.0, 0, 0.0, round(heading(AVENUE[1], AVENUE[2]), 1)], "width": 16, "speed": 80, "reward": 200},
        # Well clear of the quay spawn point, with the long straight of the quay to build speed.
        {"at": [150.0, 0, QUAY_Z + 0.0, 90], "width": 14, "speed": 90, "reward": 250},
        {"at": [T(4, 6)[0], 0, T(4, 6)[1] + 50, 0], "width": 14, "speed": 70, "reward": 150},
    ],
    "events": [
        {"tag": "driftevent", "at": [500, 0, -360], "size": [10, 4, 10]},
        {"tag": "timetrail", "at": [T(6, 8)[0] + 50, 0, T(6, 8)[1]], "size": [10, 4, 10]},
        {"tag": "parkour", "at": [-300, 0, -880], "size": [10, 4, 10]},
        {"tag": "boxbreak", "at": [350, 0, -420], "size": [10, 4, 10]},
    ],
    "destroyers": [{"min": [-1500, -7, -1500], "max": [1500, -1.6, -901]}],
    "woodenBoxes": [[320 + (i % 8) * 34, -380 - (i // 8) * 30] for i in range(32)] +
                   [[-880 + i * 40, -845] for i in range(8)],
    # Clouds drifting high over the map: [x, y, z, width, depth].
    "clouds": [[-700, 170, 300, 140, 70], [-200, 190, -150, 180, 90], [350, 160, 420, 120, 60],
               [800, 200, -300, 200, 100], [100, 180, 900, 160, 80], [-950, 175, -700, 150, 75],
               [600, 165, 950, 130, 70], [-400, 185, 1050, 170, 85]],
    # A yard crane at the back of the lot; the yard hand's walk takes him under its load.
    "cranes": [{"at": [520, 0, -525], "heading": 0, "swing": 5, "swingTime": 1,
                "walkFrom": [530, 0, -503], "walkTo": [530, 0, -548], "walkTime": 9}],
    "levels": [level(i, e) for i, e in enumerate(LEVELS)],
    "parkour": PARKOUR,
    "driftlevels": DRIFT_LEVELS,
    "tt_levels": [0, 2, 4, 5, 7, 8, 10, 11, 14, 17, 20],
}

print(json.dumps(world, indent=1))
