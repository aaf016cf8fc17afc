#!/usr/bin/env python3
"""Writes the 30 race courses to scenes/courses/levelNN.json.

Every course is a lane (a centre line of points with widths) built from straights and
circular bends, with the start near its beginning, the level's gates spread evenly along it,
coins near the centre line, obstacles that always leave a wide free side, and the finish near
its end. The output depends only on the level number: each level has its own seeded random
stream, so running the script again rewrites identical files.

Usage: tools/generate_courses.py [output-dir]
The format and the difficulty curve are described in docs/courses.md.
"""

import bisect
import json
import math
import random
import re
import sys
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LEVEL_TABLE = ROOT / "game" / "race" / "LevelTable.h"
DEFAULT_OUT = ROOT / "scenes" / "courses"

FORMAT = 1
AUTOPILOT_SPEED = 11.0      # m/s, average of the slowest jet ski through turns
BUDGET_SHARE = 0.6          # of the countdown that the lane may take at that speed
LENGTH_CAP_SHARE = 0.88     # of the budget that the generator aims at most
SAMPLE_STEP = 5.0           # m between centre-line points
START_ARC = 10.0            # m of lane behind the start marker
FINISH_BEFORE_END = 12.0    # m of lane beyond the finish gate
WALL = 4.0                  # thickness of a bank and of a water box
MIN_RADIUS = 30.0
START_CLEAR = 27.0          # keep obstacles this far from the start (the rule is 25 m)
GATE_CLEAR = 9.0            # and this far from every gate centre (the rule is 8 m)
FREE_SIDE = 8.0             # free width left beside an obstacle (the rule is 6 m)


def lerp(a, b, t):
    return a + (b - a) * t


@dataclass
class Style:
    width: tuple             # base lane width, easiest and hardest level
    radius: tuple            # smallest bend radius
    bend: tuple              # bend angle range in degrees: ((lo, hi) easy, (lo, hi) hard)
    straight: tuple          # straight length range between bends, easy and hard
    length: tuple            # lane length of the first level and the growth per level
    heading_limit: float     # the lane never turns further than this from its first heading
    alternate: float         # chance that a bend turns the other way than the one before
    obstacles: tuple         # count on the first level and growth per level
    kinds: tuple             # obstacle kinds to draw from
    spread: tuple            # how far from the bank obstacles may stand, easy and hard
    scenery: str             # decoration kind
    scenery_step: float      # m between decoration pieces on each side
    scenery_offset: tuple    # distance beyond the first wall outside the lane


STYLES = {
    "forest": Style(width=(35.0, 29.0), radius=(80.0, 42.0), bend=((30, 55), (45, 80)),
                    straight=((25, 45), (12, 30)), length=(250.0, 33.0), heading_limit=80.0,
                    alternate=0.6, obstacles=(2, 1.0), kinds=("log", "rock", "log", "barrel"),
                    spread=((0.6, 1.0), (0.1, 0.85)), scenery="tree", scenery_step=16.0,
                    scenery_offset=(3.0, 9.0)),
    "cave": Style(width=(28.5, 23.5), radius=(55.0, 34.0), bend=((45, 75), (60, 105)),
                  straight=((10, 25), (5, 15)), length=(260.0, 60.0), heading_limit=95.0,
                  alternate=0.85, obstacles=(2, 1.3), kinds=("rock", "rock", "barrel"),
                  spread=((0.5, 1.0), (0.0, 0.8)), scenery="rock_wall", scenery_step=10.0,
                  scenery_offset=(1.0, 2.0)),
    "sea": Style(width=(38.5, 33.0), radius=(120.0, 60.0), bend=((20, 40), (30, 60)),
                 straight=((50, 100), (35, 70)), length=(280.0, 75.0), heading_limit=70.0,
                 alternate=0.5, obstacles=(2, 1.6), kinds=("buoy", "buoy", "barrel", "rock"),
                 spread=((0.5, 1.0), (0.0, 0.85)), scenery="marker_buoy", scenery_step=30.0,
                 scenery_offset=(-3.0, -3.0)),
}


def read_level_table():
    """(environment, checkpoints, countdown) of levels 1 to 30, from the game's own table."""
    text = LEVEL_TABLE.read_text()
    rows = re.findall(r"\{Environment::(Forest|Cave|Sea),\s*(\d+),\s*([0-9.]+)f\}", text)
    if len(rows) != 30:
        sys.exit(f"{LEVEL_TABLE}: expected 30 level rows, found {len(rows)}")
    return [(env.lower(), int(count), float(countdown)) for env, count, countdown in rows]


def clean(value, digits):
    value = round(value, digits)
    return 0.0 if value == 0 else value


class Lane:
    """The sampled centre line: points, widths, and arc lengths."""

    def __init__(self, points, widths):
        self.points = points
        self.widths = widths
        self.arcs = [0.0]
        for (ax, az), (bx, bz) in zip(points, points[1:]):
            self.arcs.append(self.arcs[-1] + math.hypot(bx - ax, bz - az))

    @property
    def length(self):
        return self.arcs[-1]

    def frame(self, s):
        """(x, z, heading in degrees, width) on the centre line at arc length s."""
        i = min(max(bisect.bisect_right(self.arcs, s) - 1, 0), len(self.points) - 2)
        (ax, az), (bx, bz) = self.points[i], self.points[i + 1]
        seg = self.arcs[i + 1] - self.arcs[i]
        f = (s - self.arcs[i]) / seg
        width = lerp(self.widths[i], self.widths[i + 1], min(max(f, 0.0), 1.0))
        return ax + (bx - ax) * f, az + (bz - az) * f, math.degrees(math.atan2(bx - ax, bz - az)), width

    def distance_from_edge(self, x, z):
        """Signed distance of a point from the lane edge: negative inside the lane."""
        best = math.inf
        for i in range(len(self.points) - 1):
            (ax, az), (bx, bz) = self.points[i], self.points[i + 1]
            dx, dz = bx - ax, bz - az
            seg2 = dx * dx + dz * dz
            f = min(max(((x - ax) * dx + (z - az) * dz) / seg2, 0.0), 1.0)
            d = math.hypot(x - (ax + dx * f), z - (az + dz * f))
            half = lerp(self.widths[i], self.widths[i + 1], f) / 2
            best = min(best, d - half)
        return best


def direction(heading_deg):
    h = math.radians(heading_deg)
    return math.sin(h), math.cos(h)


def right_of(heading_deg):
    h = math.radians(heading_deg)
    return math.cos(h), -math.sin(h)


def build_pieces(rng, style, t, target):
    """Straights ("s", length) and bends ("b", radius, signed angle in degrees)."""
    pieces = [("s", 40.0)]
    used = 40.0
    heading = 0.0
    last_turn = rng.choice((-1, 1))
    radius_min = lerp(*style.radius, t)
    bend_lo = lerp(style.bend[0][0], style.bend[1][0], t)
    bend_hi = lerp(style.bend[0][1], style.bend[1][1], t)
    straight_lo = lerp(style.straight[0][0], style.straight[1][0], t)
    straight_hi = lerp(style.straight[0][1], style.straight[1][1], t)
    final_straight = 30.0
    while True:
        left = target - final_straight - used
        if left < 10.0:
            break
        radius = rng.uniform(radius_min, radius_min * 1.5)
        angle = rng.uniform(bend_lo, bend_hi)
        turn = -last_turn if rng.random() < style.alternate else last_turn
        if abs(heading + turn * angle) > style.heading_limit:
            turn = -turn
        angle = min(angle, style.heading_limit - turn * heading)
        angle = min(angle, math.degrees(left / radius))
        if angle >= 5.0:
            pieces.append(("b", radius, turn * angle))
            used += radius * math.radians(angle)
            heading += turn * angle
            last_turn = turn
        left = target - final_straight - used
        if left < 10.0:
            break
        straight = min(rng.uniform(straight_lo, straight_hi), left)
        pieces.append(("s", straight))
        used += straight
    pieces.append(("s", target - used))
    return pieces


def sample_pieces(pieces):
    points = [(0.0, 0.0)]
    x, z, heading = 0.0, 0.0, 0.0
    for piece in pieces:
        if piece[0] == "s":
            length = piece[1]
            steps = max(1, math.ceil(length / SAMPLE_STEP))
            dx, dz = direction(heading)
            for k in range(1, steps + 1):
                f = length * k / steps
                points.append((x + dx * f, z + dz * f))
            x, z = points[-1]
        else:
            radius, angle = piece[1], piece[2]
            length = radius * math.radians(abs(angle))
            steps = max(1, math.ceil(length / SAMPLE_STEP))
            h0 = math.radians(heading)
            k = math.copysign(1.0 / radius, angle)  # positive turns toward +X
            for i in range(1, steps + 1):
                s = length * i / steps
                points.append((x + (math.cos(h0) - math.cos(h0 + k * s)) / k,
                               z + (math.sin(h0 + k * s) - math.sin(h0)) / k))
            x, z = points[-1]
            heading += angle
    return [(clean(px, 3), clean(pz, 3)) for px, pz in points]


def lane_keeps_clear(lane):
    """The lane never comes back near itself: its water walls stay out of every other part."""
    widest = max(lane.widths)
    for i in range(len(lane.points)):
        for j in range(i + 1, len(lane.points)):
            if lane.arcs[j] - lane.arcs[i] < 2.5 * widest:
                continue
            (ax, az), (bx, bz) = lane.points[i], lane.points[j]
            need = (lane.widths[i] + lane.widths[j]) / 2 + 2 * WALL + 12.0
            if math.hypot(bx - ax, bz - az) < need:
                return False
    return True


def build_lane(rng, style, t, target):
    base_width = lerp(*style.width, t)
    phase = rng.uniform(0, 2 * math.pi)
    for _ in range(200):
        points = sample_pieces(build_pieces(rng, style, t, target))
        lane = Lane(points, [0.0] * len(points))
        widths = [clean(max(22.0, base_width + 1.5 * math.sin(2 * math.pi * s / 200.0 + phase)), 2)
                  for s in lane.arcs]
        lane = Lane(points, widths)
        if lane_keeps_clear(lane):
            return lane
    sys.exit("no lane without a close approach found")


def gate(lane, s):
    x, z, heading, width = lane.frame(s)
    return {"position": [clean(x, 3), clean(z, 3)], "heading": clean(heading, 2), "width": clean(width, 2)}


def footprint_distance(ob, px, pz):
    """Distance from a point to an obstacle's rectangular footprint."""
    (cx, cz), heading = ob["position"], ob["heading"]
    rx, rz = right_of(heading)
    dx, dz = direction(heading)
    u = abs((px - cx) * rx + (pz - cz) * rz) - ob["size"][0] / 2
    v = abs((px - cx) * dx + (pz - cz) * dz) - ob["size"][2] / 2
    return math.hypot(max(u, 0.0), max(v, 0.0))


def obstacle_size(rng, kind):
    if kind == "log":
        return [clean(rng.uniform(6.0, 9.0), 2), 0.8, 1.0]
    if kind == "rock":
        return [clean(rng.uniform(2.5, 4.5), 2), clean(rng.uniform(1.5, 3.0), 2), clean(rng.uniform(2.5, 4.5), 2)]
    if kind == "buoy":
        return [1.2, 1.6, 1.2]
    return [1.0, 1.3, 1.0]


def place_obstacles(rng, style, t, level_pos, lane, marks, start):
    count = round(style.obstacles[0] + style.obstacles[1] * (level_pos - 1))
    first, last = START_ARC + 35.0, lane.length - FINISH_BEFORE_END - 15.0
    slot = (last - first) / count
    spread_lo = lerp(style.spread[0][0], style.spread[1][0], t)
    spread_hi = lerp(style.spread[0][1], style.spread[1][1], t)
    obstacles = []
    for k in range(count):
        for _ in range(40):
            s = first + slot * (k + rng.uniform(0.2, 0.8))
            x, z, heading, width = lane.frame(s)
            half = width / 2
            kind = rng.choice(style.kinds)
            size = obstacle_size(rng, kind)
            turn = rng.uniform(-15.0, 15.0) if kind == "log" else rng.uniform(0.0, 360.0)
            rel = math.radians(turn)
            across = abs(size[0] / 2 * math.cos(rel)) + abs(size[2] / 2 * math.sin(rel))
            reach = half - across - 0.5  # furthest centre offset that keeps it inside the lane
            if reach <= 0:
                continue
            offset = (reach if kind == "log" else rng.uniform(spread_lo, spread_hi) * reach) * rng.choice((-1, 1))
            free = half + abs(offset) - across  # width left on the side away from the obstacle
            if free < FREE_SIDE:
                continue
            rx, rz = right_of(heading)
            ob = {"kind": kind, "position": [clean(x + rx * offset, 3), clean(z + rz * offset, 3)],
                  "heading": clean((heading + turn) % 360.0, 2), "size": size}
            if footprint_distance(ob, *start) < START_CLEAR:
                continue
            if any(footprint_distance(ob, gx, gz) < GATE_CLEAR for gx, gz in marks):
                continue
            obstacles.append(ob)
            break
    return obstacles


def place_coins(rng, t, lane, obstacles):
    count = 3 + round(9 * t)
    first, last = START_ARC + 20.0, lane.length - FINISH_BEFORE_END - 5.0
    coins = []
    for k in range(count):
        base = first + (last - first) * (k + 0.5) / count
        for shift in (0.0, 6.0, -6.0, 12.0, -12.0):
            x, z, heading, width = lane.frame(base + shift)
            rx, rz = right_of(heading)
            lateral = rng.uniform(-0.15, 0.15) * width
            cx, cz = x + rx * lateral, z + rz * lateral
            if all(footprint_distance(ob, cx, cz) >= 5.0 for ob in obstacles):
                coins.append({"position": [clean(cx, 3), clean(cz, 3)], "height": 1.0,
                              "rotate": {"speed": 1.0, "axis": [0.0, 90.0, 0.0]}})
                break
    return coins


def place_scenery(rng, style, lane):
    pieces = []
    s = 0.0
    while s <= lane.length:
        x, z, heading, width = lane.frame(s)
        rx, rz = right_of(heading)
        for side in (-1, 1):
            out = width / 2 + WALL + rng.uniform(*style.scenery_offset)
            px, pz = x + rx * side * out, z + rz * side * out
            if lane.distance_from_edge(px, pz) < 0.5:
                continue
            scale = 1.0 if style.scenery == "marker_buoy" else clean(rng.uniform(0.8, 1.4), 2)
            pieces.append({"kind": style.scenery, "position": [clean(px, 3), clean(pz, 3)],
                           "heading": clean((heading + rng.uniform(-20, 20)) % 360.0, 2), "scale": scale})
        s += style.scenery_step
    return pieces


def make_course(level, row):
    environment, gate_count, countdown = row
    style = STYLES[environment]
    level_pos = (level - 1) % 10 + 1
    t = (level_pos - 1) / 9.0
    rng = random.Random(1000 + level)
    budget = BUDGET_SHARE * countdown * AUTOPILOT_SPEED
    target = min(style.length[0] + style.length[1] * (level_pos - 1), LENGTH_CAP_SHARE * budget)
    lane = build_lane(rng, style, t, target)

    finish_arc = lane.length - FINISH_BEFORE_END
    spacing = (finish_arc - START_ARC) / (gate_count + 1)
    gates = [gate(lane, START_ARC + spacing * (k + rng.uniform(-0.1, 0.1))) for k in range(1, gate_count + 1)]
    finish = gate(lane, finish_arc)
    start = gate(lane, START_ARC)
    marks = [tuple(g["position"]) for g in gates + [finish]]
    obstacles = place_obstacles(rng, style, t, level_pos, lane, marks, tuple(start["position"]))
    return {
        "format": FORMAT,
        "level": level,
        "environment": environment,
        "start": {"position": start["position"], "heading": start["heading"]},
        "lane": [{"position": [px, pz], "width": w} for (px, pz), w in zip(lane.points, lane.widths)],
        "checkpoints": gates,
        "coins": place_coins(rng, t, lane, obstacles),
        "obstacles": obstacles,
        "finish": finish,
        "scenery": place_scenery(rng, style, lane),
    }


def dump(course):
    """One key per line at the top, one array element per line below it."""
    def compact(value):
        return json.dumps(value, separators=(", ", ": "))

    lines = ["{"]
    items = list(course.items())
    for i, (key, value) in enumerate(items):
        comma = "," if i + 1 < len(items) else ""
        if isinstance(value, list) and value:
            lines.append(f'  "{key}": [')
            lines += [f"    {compact(el)}{',' if j + 1 < len(value) else ''}" for j, el in enumerate(value)]
            lines.append(f"  ]{comma}")
        else:
            lines.append(f'  "{key}": {compact(value)}{comma}')
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_OUT
    out.mkdir(parents=True, exist_ok=True)
    for level, row in enumerate(read_level_table(), start=1):
        course = make_course(level, row)
        (out / f"level{level:02d}.json").write_text(dump(course))
        length = Lane([tuple(p["position"]) for p in course["lane"]], [0] * len(course["lane"])).length
        print(f"level {level:02d}: {row[0]:6s} {length:6.1f} m of {BUDGET_SHARE * row[2] * AUTOPILOT_SPEED:5.0f} m, "
              f"{len(course['checkpoints'])} gates, {len(course['obstacles'])} obstacles, {len(course['coins'])} coins")


if __name__ == "__main__":
    main()
