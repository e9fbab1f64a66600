"""Physics outlines the pictures are drawn around, in points (origin at the body, y up).

The game builds its bodies from the same numbers; the pictures must cover them.
"""

from __future__ import annotations

Point = tuple[float, float]

# Chassis shapes 1..4: bed chain (rear top, down to the floor, up to the front of the bed),
# polygon A under the rear and polygon B for the cab.
CHASSIS: dict[int, dict[str, list[Point]]] = {
    1: {
        "chain": [(-71.4, 39.2), (-71.8, 25.0), (-0.5, -14.7), (23.7, 39.0)],
        "a": [(-72.3, 23.7), (-25.8, -18.5), (0.1, -17.4)],
        "b": [(27.4, 46.4), (2.3, -18.3), (73.4, -20.5), (73.9, 46.7)],
    },
    2: {
        "chain": [(-71.8, 46.4), (-73.5, 40.5), (-6.5, -7.6), (5.9, -8.0), (25.0, 38.8)],
        "a": [(-61.2, 28.7), (-42.7, -19.2), (0.9, -24.4)],
        "b": [(29.8, 45.2), (2.3, -23.8), (73.7, -18.4), (72.7, 13.8), (66.6, 45.6)],
    },
    3: {
        "chain": [(-65.8, 43.2), (-73.2, 26.7), (-72.6, 12.8), (3.4, -0.4), (28.3, 43.4)],
        "a": [(-63.6, 8.1), (-37.2, -19.3), (2.7, -22.4), (3.6, -2.7)],
        "b": [(31.2, 45.4), (4.7, -0.8), (3.0, -21.9), (74.1, -23.9), (73.6, 18.8),
              (65.2, 46.8)],
    },
    4: {
        "chain": [(-52.9, 42.3), (-72.4, 25.1), (11.7, -0.7), (29.1, 44.0)],
        "a": [(-71.8, 19.3), (-31.7, -19.6), (10.3, -23.3), (12.2, -4.2)],
        "b": [(35.0, 46.2), (14.7, -3.5), (13.8, -23.7), (74.0, -22.8), (73.7, 47.0)],
    },
}

TRUCK_SIZE = (150, 96)
# Truck picture index 1..8 -> chassis shape.
TRUCK_SHAPE = {1: 1, 2: 2, 3: 3, 4: 4, 5: 1, 6: 2, 7: 3, 8: 4}
# Rear light centre per shape, in the picture's own coordinates from its lower left.
REAR_LIGHT = {1: (18, 50), 2: (18, 62), 3: (14, 48), 4: (6, 58)}
WHEEL_CENTRES = [(-40.0, -26.0), (40.0, -26.0)]
DIRT_SPOT = (8, 0)

# Goods polygons, counter-clockwise.
GOODS_POLYGONS: dict[str, list[Point]] = {
    "A": [(-1.0, 8.1), (-5.3, 6.4), (-7.3, -2.6), (-6.3, -7.8), (7.3, -6.7), (5.7, 7.7)],
    "B": [(1.9, 7.9), (-6.3, 6.1), (-7.6, -1.2), (-7.2, -7.6), (8.0, -7.4), (6.7, 7.7)],
    "C": [(-4.0, 8.3), (-8.0, 1.7), (-2.6, -7.9), (8.0, -7.7), (7.4, 4.2), (2.1, 7.8)],
    "D": [(-7.2, 7.5), (-7.9, -6.0), (-5.7, -7.4), (7.5, -6.0), (6.2, 7.9)],
    "octagon": [(-4.0, 6.0), (-7.5, 2.6), (-7.4, -3.4), (-3.8, -6.0), (5.1, -5.4),
                (7.9, -2.9), (8.0, 3.0), (3.7, 6.1)],
}
GOODS_SHAPE = {
    1: "box", 2: "box", 3: "circle", 4: "circle", 5: "circle", 6: "A", 7: "B", 8: "C",
    9: "D", 10: "box", 11: "box", 12: "octagon", 13: "octagon", 14: "octagon",
    15: "octagon", 16: "box", 17: "box", 18: "box", 19: "box", 20: "box",
}

SHELF_SIZE = (156, 170)
SHELF_PLANK: list[Point] = [(-76.0, 83.9), (-77.0, 71.4), (76.3, 44.8), (77.1, 56.9)]

# The main menu's demonstration ground, metres from the window centre.
MENU_GROUND_M: list[Point] = [
    (-17.678125, 4.896875), (-17.675, -1.465625), (-8.93125, -1.66875), (-8.025, -1.74375),
    (-6.825, -1.959375), (-5.565625, -2.225), (-4.125, -2.546875), (-2.9125, -2.784375),
    (-1.703125, -2.865625), (-0.53125, -2.690625), (0.821875, -2.375), (2.096875, -2.128125),
    (3.803125, -1.815625), (5.35625, -1.590625), (6.659375, -1.478125),
    (7.921875, -1.440625), (8.878125, -1.528125), (17.690625, -1.4875), (17.7, 4.90625),
]


def centroid(poly: list[Point]) -> Point:
    a = cx = cy = 0.0
    n = len(poly)
    for i in range(n):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % n]
        c = x0 * y1 - x1 * y0
        a += c
        cx += (x0 + x1) * c
        cy += (y0 + y1) * c
    a *= 0.5
    return (cx / (6 * a), cy / (6 * a))


def shrink(poly: list[Point], f: float) -> list[Point]:
    cx, cy = centroid(poly)
    return [(cx + (x - cx) * f, cy + (y - cy) * f) for x, y in poly]


def clip_above(poly: list[Point], y0: float) -> list[Point]:
    """The part of a polygon with y >= y0 (Sutherland-Hodgman against one line)."""
    out: list[Point] = []
    n = len(poly)
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        pin, qin = p[1] >= y0, q[1] >= y0
        if pin:
            out.append(p)
        if pin != qin:
            t = (y0 - p[1]) / (q[1] - p[1])
            out.append((p[0] + (q[0] - p[0]) * t, y0))
    return out


def clip_below(poly: list[Point], y0: float) -> list[Point]:
    flipped = clip_above([(x, -y) for x, y in poly], -y0)
    return [(x, -y) for x, y in flipped]
