"""Module shapes, built on the finished hill line of their level (final points).

Every shape is an x-monotone outline: an upper chain from left to right, then
a lower chain back, which lists it clockwise with y up and starts it at its
upper left corner.

- deck: a slab whose ends lie buried just under the hill surface and which
  rises by `lift` between its ramps; with lift 0 it is a bridge over a pit
  or a valley, with a lift it is a second deck with air beneath.
- hump: a mound on the ground, buried at both ends.
- overhang: a floating slab `clear` points above the highest ground beneath.
- step: a block on the ground whose front face rises abruptly by `height`; its
  back runs down over `back` points.
- drop: the same block the other way round: a ramp up over `front` points and
  a cliff at its end that the truck falls off and lands below.
- slab: a flat floating slab with sharp ends, its top `top` points high (or
  `lift` above the ground at x `at`): laid into a pit it covers part of it and
  leaves gaps, raised it is a second deck.
"""

import math

import design
import geometry
import model


def _smooth(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def _chain(fn, x0, x1, count, mandatory=()):
    xs, x = [], x0
    while x < x1 - 1e-9:
        xs.append(x)
        x += 2.0
    xs.append(x1)
    for m in mandatory:
        if x0 < m < x1:
            xs.append(m)
    xs = sorted(set(round(v, 4) for v in xs))
    ys = [fn(v) for v in xs]
    keep = [0, len(xs) - 1] + [xs.index(round(m, 4)) for m in mandatory if x0 < m < x1]
    chosen = geometry.simplify_to_count(xs, ys, count, keep)
    if chosen is None:
        chosen = geometry.simplify_to_count(xs, ys, count, [0, len(xs) - 1])
    return [(xs[i], ys[i]) for i in chosen]


def _split(plan, default_bottom):
    n = plan["count"]
    bottom = int(plan.get("bottom", default_bottom))
    bottom = max(2, min(bottom, n - 2))
    return n - bottom, bottom


def build(plan, hill, frame_top):
    """Final-point outline of a generated module (not 'explicit')."""
    where = plan["where"]
    if "from" not in plan or "to" not in plan:
        raise design.DesignError("%s: a %s needs 'from' and 'to'" % (where, plan["kind"]))
    x0, x1 = plan["from"], plan["to"]
    if x1 - x0 < 20:
        raise design.DesignError("%s: module from %.0f to %.0f is too short" % (where, x0, x1))
    kind = plan["kind"]
    n = plan["count"]
    if n < 4:
        raise design.DesignError("%s: a module needs at least 4 vertices" % where)
    L = x1 - x0
    if kind == "deck":
        lift = plan.get("lift", 0.0)
        ramp = plan.get("ramp", min(120.0, L / 4))
        thick = plan.get("thick", 40.0)
        arch = plan.get("arch", 0.0)
        wave = plan.get("wave", 0.0)
        waves = plan.get("waves", 3.0)
        if L <= 2 * ramp + 20:
            raise design.DesignError("%s: a deck of %.0f points has no room between its two %.0f-point "
                                     "ramps" % (where, L, ramp))

        # The deck runs straight between the ends of its ramps, where it meets the ground.
        r0, r1 = x0 + ramp, x1 - ramp
        h0, h1 = hill(r0), hill(r1)

        def target(x):
            t = (x - x0) / L
            u = min(1.0, max(0.0, (x - r0) / (r1 - r0)))
            return h0 + (h1 - h0) * u + lift + arch * math.sin(math.pi * t) + wave * math.sin(
                math.pi * t) * math.sin(math.pi * waves * t)

        def blend(x):
            return min(_smooth((x - x0) / ramp), _smooth((x1 - x) / ramp))

        def top(x):
            s = blend(x)
            return hill(x) * (1 - s) + target(x) * s - 1.0 * (1 - s)

        def bottom(x):
            s = blend(x)
            under = top(x) - thick - 0.5 * arch * math.sin(math.pi * (x - x0) / L)
            buried = min(under, hill(x) - 12.0)
            return max(1.0, buried * (1 - s) + under * s)

        nt, nb = _split(plan, round(n * 0.3))
        upper = _chain(top, x0, x1, nt, (x0 + ramp, x1 - ramp))
        lower = _chain(bottom, x0, x1, nb, (x0 + ramp, x1 - ramp))
    elif kind == "hump":
        height = plan.get("height", 20.0)
        plateau = plan.get("plateau", 0.0)
        bury = plan.get("bury", 16.0)

        def bump(x):
            t = (x - x0) / L
            r = (1 - plateau) / 2
            if r <= 0:
                return 1.0
            if t < r:
                return math.sin(0.5 * math.pi * t / r) ** 2
            if t > 1 - r:
                return math.sin(0.5 * math.pi * (1 - t) / r) ** 2
            return 1.0

        def top(x):
            return hill(x) - 1.0 + (height + 1.0) * bump(x)

        def bottom(x):
            return max(1.0, hill(x) - bury)

        nt, nb = _split(plan, max(2, round(n * 0.3)))
        upper = _chain(top, x0, x1, nt)
        lower = _chain(bottom, x0, x1, nb)
    elif kind in ("step", "drop"):
        height = plan.get("height", 12.0 if kind == "step" else 30.0)
        front = plan.get("front", 4.0 if kind == "step" else min(L / 3, 240.0))
        back = plan.get("back", min(L / 3, 120.0) if kind == "step" else 6.0)
        bury = plan.get("bury", 16.0)
        if front + back > L - 10:
            raise design.DesignError("%s: a %s of %.0f points has no top between its %.0f- and "
                                     "%.0f-point sides" % (where, kind, L, front, back))
        # A long side is eased so the truck rolls onto it; a short one is a sharp face.
        def side(t, run):
            t = min(1.0, max(0.0, t))
            return _smooth(t) if run > 40 else t

        def top(x):
            up = side((x - x0) / front, front)
            down = side((x1 - x) / back, back)
            return hill(x) - 1.0 + (height + 1.0) * min(up, down)

        def bottom(x):
            return max(1.0, hill(x) - bury)

        nt, nb = _split(plan, max(2, round(n * 0.25)))
        upper = _chain(top, x0, x1, nt, (x0 + front, x1 - back))
        lower = _chain(bottom, x0, x1, nb)
    elif kind == "slab":
        thick = plan.get("thick", 30.0)
        if "top" in plan:
            level_top = plan["top"]
        elif "at" in plan:
            level_top = hill(plan["at"]) + plan.get("lift", 0.0)
        else:
            raise design.DesignError("%s: a slab needs 'top' or 'at'" % where)
        tilt = plan.get("tilt", 0.0)
        rough = plan.get("rough", 0.0)

        def top(x):
            t = (x - x0) / L
            return level_top + tilt * t + rough * math.sin(math.pi * 5 * t)

        def bottom(x):
            t = (x - x0) / L
            return level_top + tilt * t - thick * (0.6 + 0.4 * math.sin(math.pi * t))

        nt, nb = _split(plan, max(2, n // 3))
        upper = _chain(top, x0, x1, nt)
        lower = _chain(bottom, x0, x1, nb)
        if min(y for _, y in lower) < 1:
            raise design.DesignError("%s: the slab's underside reaches below the level" % where)
    elif kind == "overhang":
        clear = plan.get("clear", 170.0)
        thick = plan.get("thick", 40.0)
        rough = plan.get("rough", 0.0)
        base = plan.get("base", hill.max_between(x0 - 80, x1 + 80) + clear)

        def top(x):
            t = (x - x0) / L
            return base + thick * (0.45 + 0.55 * math.sin(math.pi * t)) + rough * math.sin(
                math.pi * t) * math.sin(7 * math.pi * t)

        def bottom(x):
            t = (x - x0) / L
            return base + 0.25 * thick * (1 - math.sin(math.pi * t))

        nt, nb = _split(plan, n // 2)
        upper = _chain(top, x0, x1, nt)
        lower = _chain(bottom, x0, x1, nb)
        if max(y for _, y in upper) > frame_top:
            raise design.DesignError("%s: overhang top %.0f is above the frame (%.0f); lower "
                                     "'clear' or 'thick'" % (where, max(y for _, y in upper),
                                                              frame_top))
    else:
        raise AssertionError(kind)
    return upper + list(reversed(lower))


def to_stored(poly, m):
    """Stored 1/320 m units of a final-point outline in module frame m."""
    out = []
    for x, y in poly:
        lx = x / model.STRETCH_X / model.MODULE_SCALE - m.offset_x - m.frame_w / 2
        ly = y / model.STRETCH_Y / model.MODULE_SCALE - m.offset_y - m.frame_h / 2
        out.append((round(lx * 10), round(ly * 10)))
    return out
