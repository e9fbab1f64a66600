"""Checks a level's data against the level table, the data rules and a drive test.

The drive test walks a wheel along the ground from the truck's start to the
destination, one final point at a time, over the hill line and every module,
and reports what would stop a truck: walls, low ceilings, open gaps, drops.
"""

import math

import geometry
import model
import table

EDGE_LIMIT = 10.0  # handed-over points from a frame edge to a piece's end vertex
JOIN_LIMIT = 33.6  # handed-over height step between consecutive pieces
MAX_OPEN_GAP = 48.0  # final points of open ground a truck rolls across
MIN_CLEARANCE = 95.0  # final points between the road and anything above it; lower, the load scrapes it
MAX_DROP = 80.0  # final points the truck may fall off a ledge and still land on its wheels
MAX_STEP = 26.0  # final points a face may rise within 8 points and a wheel still climb it
MAX_CLIMB = 46.0  # degrees over a 40-point window; the first level itself climbs 45
MAX_DESCENT = 65.0  # a short step down is fine; a truck only has to stay on its wheels
GENTLE_START = 420.0  # final points from the left end that stay gentle
GENTLE_END = 450.0  # final points before the destination that stay gentle
GENTLE_SLOPE = 10.0  # degrees
SAG_WARNING = 32.0  # degrees of upward turn over two 40-point windows
TRUCK_START_X = 120.0
WINDOW = 40


class Report:
    def __init__(self, number):
        self.number = number
        self.errors = []
        self.warnings = []
        self.stats = {}
        self.surface = []
        self.gaps = []

    def error(self, text):
        self.errors.append("level %d %s" % (self.number, text))

    def warn(self, text):
        self.warnings.append("level %d %s" % (self.number, text))


def _piece_at(level, x):
    starts, _ = model.piece_starts(level)
    k = 0
    for i, s in enumerate(starts):
        if x / model.STRETCH_X >= s:
            k = i
    return k + 1


def check_table(level, rep, reference=None):
    plan = table.LEVELS.get(level.number)
    if plan is None:
        rep.error("is not in the level table")
        return
    scale, counts, _, mods = plan
    frames = table.piece_frames(level.number)
    if level.scale != scale:
        rep.error("has scale %g, the table says %g" % (level.scale, scale))
    if level.cargo != table.CARGO:
        rep.error("asks for %d cargo items, the table says %d" % (level.cargo, table.CARGO))
    if len(level.pieces) != len(counts):
        rep.error("has %d pieces, the table says %d" % (len(level.pieces), len(counts)))
    for k, (p, n, (w, h)) in enumerate(zip(level.pieces, counts, frames)):
        if len(p.verts) != n:
            rep.error("piece %d has %d vertices, the table says %d" % (k + 1, len(p.verts), n))
        if abs(p.frame_w * scale - w) > 1e-6 or abs(p.frame_h * scale - h) > 1e-6:
            rep.error("piece %d frame %g x %g hands over as %g x %g, the table says %g x %g"
                      % (k + 1, p.frame_w, p.frame_h, p.frame_w * scale, p.frame_h * scale, w, h))
    if len(level.modules) != len(mods):
        rep.error("has %d modules, the table says %d" % (len(level.modules), len(mods)))
    for j, (m, (n, off)) in enumerate(zip(level.modules, mods)):
        if len(m.verts) != n:
            rep.error("module %d has %d vertices, the table says %d" % (j + 1, len(m.verts), n))
        if m.offset_x * model.MODULE_SCALE != off or m.offset_y != 0:
            rep.error("module %d offset (%g, %g) hands over as x %g, the table says %g"
                      % (j + 1, m.offset_x, m.offset_y, m.offset_x * model.MODULE_SCALE, off))
        if m.type != table.MODULE_TYPE:
            rep.error("module %d has type %d, not %d" % (j + 1, m.type, table.MODULE_TYPE))
        if level.pieces and (m.frame_w, m.frame_h) != (level.pieces[0].frame_w, level.pieces[0].frame_h):
            rep.error("module %d frame %g x %g differs from the piece frame" % (j + 1, m.frame_w, m.frame_h))
    if reference:
        for where, got, want in reference(level):
            if got != want:
                rep.error("%s differs from the worked example" % where)


def check_pieces(level, rep, pits=None):
    starts, _ = model.piece_starts(level)
    s = level.scale
    prev_end = None
    for k, p in enumerate(level.pieces):
        wh, hh = p.frame_w * s, p.frame_h * s
        if not p.verts:
            continue
        for i, (ix, iy) in enumerate(p.verts):
            if i and ix <= p.verts[i - 1][0]:
                rep.error("piece %d vertex %d: x %s does not lie right of vertex %d"
                          % (k + 1, i + 1, model.units_to_str(ix), i))
        fx = p.verts[0][0] / 10.0 * s + wh / 2
        lx = wh / 2 - p.verts[-1][0] / 10.0 * s
        if not 0 <= fx < EDGE_LIMIT:
            rep.error("piece %d vertex 1: %.2f points from the frame's left edge (limit %g)"
                      % (k + 1, fx, EDGE_LIMIT))
        if not 0 <= lx < EDGE_LIMIT:
            rep.error("piece %d vertex %d: %.2f points from the frame's right edge (limit %g)"
                      % (k + 1, len(p.verts), lx, EDGE_LIMIT))
        heights = [iy / 10.0 * s + hh / 2 for _, iy in p.verts]
        for i in (0, len(heights) - 1):
            if heights[i] <= 0:
                rep.error("piece %d vertex %d: a piece must not start or end in a pit" % (k + 1, i + 1))
        if prev_end is not None and abs(heights[0] - prev_end) > JOIN_LIMIT:
            rep.error("piece %d vertex 1: starts %.1f points above or below where piece %d ends "
                      "(limit %g)" % (k + 1, heights[0] - prev_end, k, JOIN_LIMIT))
        if prev_end is not None and abs(heights[0] - prev_end) > 5:
            rep.warn("piece %d starts %.1f points off piece %d's end" % (k + 1, heights[0] - prev_end, k))
        prev_end = heights[-1]
        if pits is not None:
            for i, (ix, iy) in enumerate(p.verts):
                if heights[i] > 0:
                    continue
                x = (ix / 10.0 * s + wh / 2 + starts[k]) * model.STRETCH_X
                if not any(a - 0.5 <= x <= b + 0.5 for a, b in pits):
                    rep.error("piece %d vertex %d: height %.1f at x %.0f lies at or below 0 "
                              "outside any pit" % (k + 1, i + 1, heights[i] * model.STRETCH_Y, x))


def check_modules(level, rep):
    for j, m in enumerate(level.modules):
        name = "module %d" % (j + 1)
        if len(m.verts) < 4:
            rep.error("%s has only %d vertices" % (name, len(m.verts)))
            continue
        for i, (ix, iy) in enumerate(m.verts):
            if abs(ix / 10.0) > m.frame_w / 2 or abs(iy / 10.0) > m.frame_h / 2:
                rep.error("%s vertex %d: (%s, %s) lies outside its frame" % (
                    name, i + 1, model.units_to_str(ix), model.units_to_str(iy)))
        poly = [(float(x), float(y)) for x, y in m.verts]
        if geometry.signed_area(poly) >= 0:
            rep.error("%s is not listed clockwise" % name)
        cross = geometry.first_self_crossing(poly)
        if cross:
            rep.error("%s: edge %d crosses edge %d" % (name, cross[0] + 1, cross[1] + 1))
        xs = [x for x, _ in m.verts]
        right = xs.index(max(xs))
        for i in range(1, right + 1):
            if xs[i] < xs[i - 1]:
                rep.error("%s vertex %d: its upper edges do not run left to right" % (name, i + 1))
                break
        for i in range(right + 1, len(xs)):
            if xs[i] > xs[i - 1]:
                rep.error("%s vertex %d: its lower edges do not run right to left" % (name, i + 1))
                break


class Solids:
    """What is solid along a vertical line: the ground below the hill line and module insides."""

    def __init__(self, level):
        self.hill_pts, self.dest = model.hill_line(level)
        self.hill = geometry.Polyline(self.hill_pts)
        self.polys = []
        for m in level.modules:
            poly = model.module_final_polygon(m)
            xs = [p[0] for p in poly]
            self.polys.append((min(xs), max(xs), poly))

    def at(self, x):
        out = []
        i = self.hill.segment(x)
        if self.hill_pts[i][1] > 0 or self.hill_pts[i + 1][1] > 0:
            out.append([-1e9, self.hill(x)])
        for x0, x1, poly in self.polys:
            if x0 <= x < x1:
                ys = geometry.vertical_crossings(poly, x)
                for a, b in zip(ys[::2], ys[1::2]):
                    out.append([a, b])
        out.sort()
        merged = []
        for iv in out:
            if merged and iv[0] <= merged[-1][1] + 0.5:
                merged[-1][1] = max(merged[-1][1], iv[1])
            else:
                merged.append(iv)
        return merged


def drive(level, rep):
    """Walk the road and record the surface, gaps, drops and clearances."""
    solids = Solids(level)
    dest = solids.dest
    x = TRUCK_START_X
    y = solids.hill(x)
    surface = [(x, y)]
    min_clear = None
    max_drop = max_step = 0.0
    while x < dest - 1:
        nx = x + 1.0
        ints = solids.at(nx)
        below = []
        for iv in ints:
            if iv[1] <= y + 3:
                below.append(iv)
            else:
                if iv[0] <= y + 3:
                    # A face the wheel climbs: what it rises over the last 8 points.
                    rise = iv[1] - surface[max(0, len(surface) - 8)][1]
                    if rise <= MAX_STEP:
                        max_step = max(max_step, rise)
                        below.append(iv)
                        continue
                    rep.error("at x %.0f (piece %d): a wall %.0f points high blocks the road"
                              % (nx, _piece_at(level, nx), rise))
                    return solids, surface
                clear = iv[0] - y
                min_clear = clear if min_clear is None else min(min_clear, clear)
                if clear < MIN_CLEARANCE:
                    rep.error("at x %.0f (piece %d): only %.0f points of headroom (need %g)"
                              % (nx, _piece_at(level, nx), clear, MIN_CLEARANCE))
                    return solids, surface
        top = max((iv[1] for iv in below), default=None)
        if top is None or top < y - 3:
            landing = None
            for g in range(2, int(MAX_OPEN_GAP) + 1):
                for iv in solids.at(x + g):
                    # Land where the far side has levelled out, not halfway up or down a wall.
                    ahead = max((b[1] for b in solids.at(x + g + 1) if b[1] <= iv[1] + 30), default=None)
                    if y - 30 <= iv[1] <= y + 4 and ahead is not None and abs(ahead - iv[1]) <= 3:
                        landing = (x + g, iv[1])
                if landing:
                    break
            if landing:
                max_drop = max(max_drop, y - landing[1])
                rep.gaps.append((x, landing[0]))
                x, y = landing
                surface.append((x, y))
                continue
            if top is None:
                rep.error("at x %.0f (piece %d): an open pit wider than %g points"
                          % (nx, _piece_at(level, nx), MAX_OPEN_GAP))
                return solids, surface
            max_drop = max(max_drop, y - top)
            if y - top > MAX_DROP:
                rep.error("at x %.0f (piece %d): the road drops %.0f points (limit %g)"
                          % (nx, _piece_at(level, nx), y - top, MAX_DROP))
        x, y = nx, top
        surface.append((x, y))
    rep.stats["clearance"] = min_clear
    rep.stats["drop"] = max_drop
    rep.stats["step"] = max_step
    return solids, surface


def surface_stats(level, rep, surface, dest):
    if len(surface) < 2 * WINDOW + 2:
        return
    xs = [p[0] for p in surface]
    ys = [p[1] for p in surface]
    climb = descent = crest = 0.0
    path = 0.0
    for i in range(1, len(surface)):
        path += math.hypot(xs[i] - xs[i - 1], ys[i] - ys[i - 1])
    slopes = []
    for i in range(len(surface) - WINDOW):
        a = geometry.slope_degrees(xs[i + WINDOW] - xs[i], ys[i + WINDOW] - ys[i])
        slopes.append((xs[i], a))
        climb = max(climb, a)
        descent = min(descent, a)
        mid = xs[i] + (xs[i + WINDOW] - xs[i]) / 2
        limit = MAX_CLIMB if a > 0 else MAX_DESCENT
        if mid < GENTLE_START or mid > dest - GENTLE_END:
            limit = GENTLE_SLOPE
        if abs(a) > limit:
            rep.error("at x %.0f (piece %d): the road is %.0f degrees steep over %d points "
                      "(limit %g here)" % (mid, _piece_at(level, mid), a, WINDOW, limit))
            break
    sag, sag_x = 0.0, 0.0
    for i in range(WINDOW, len(slopes)):
        crest = max(crest, slopes[i - WINDOW][1] - slopes[i][1])
        if slopes[i][1] - slopes[i - WINDOW][1] > sag:
            sag, sag_x = slopes[i][1] - slopes[i - WINDOW][1], slopes[i][0]
    if sag > SAG_WARNING:
        rep.warn("at x %.0f (piece %d): the road turns up by %.0f degrees; the truck's nose may dig in"
                 % (sag_x, _piece_at(level, sag_x), sag))
    # The tallest step: the most the road rises within 8 points.
    step = max([ys[i + 8] - ys[i] for i in range(len(ys) - 8)] + [rep.stats.get("step", 0)])
    rep.stats.update(climb=climb, descent=-descent, crest=crest, sag=sag, sag_x=sag_x, path=path,
                     step=step)


def check_level(level, reference=None, pits=None):
    rep = Report(level.number)
    check_table(level, rep, reference)
    check_pieces(level, rep, pits)
    check_modules(level, rep)
    if not rep.errors:
        solids, surface = drive(level, rep)
        rep.surface = surface
        surface_stats(level, rep, surface, solids.dest)
        rep.stats["length"] = solids.dest
    return rep
