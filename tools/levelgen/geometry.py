"""Plane geometry the generator and the checks share (final points, y up)."""

import bisect
import heapq
import math


class Polyline:
    """A polyline with increasing x, evaluated as a function of x."""

    def __init__(self, pts):
        self.pts = pts
        self.xs = [p[0] for p in pts]

    def segment(self, x):
        i = bisect.bisect_right(self.xs, x) - 1
        return max(0, min(i, len(self.pts) - 2))

    def __call__(self, x):
        i = self.segment(x)
        (x0, y0), (x1, y1) = self.pts[i], self.pts[i + 1]
        if x1 == x0:
            return max(y0, y1)
        t = (x - x0) / (x1 - x0)
        return y0 + (y1 - y0) * t

    def max_between(self, a, b):
        ys = [self(a), self(b)] + [y for x, y in self.pts if a <= x <= b]
        return max(ys)


def simplify_to_count(xs, ys, count, keep):
    """Choose exactly `count` of the samples, keeping the indices in `keep`.

    Adds, one at a time, the sample that lies furthest (vertically) from the
    polyline chosen so far; once the shape is matched, the longest span is
    halved. Returns the chosen indices in order, or None when `keep` alone
    holds more than `count` samples.
    """
    chosen = sorted(set(keep))
    if len(chosen) > count:
        return None
    n = len(xs)

    def worst(a, b):
        best_i, best_d = -1, -1.0
        if b - a < 2:
            return best_i, best_d
        xa, ya, xb, yb = xs[a], ys[a], xs[b], ys[b]
        for i in range(a + 1, b):
            t = (xs[i] - xa) / (xb - xa)
            d = abs(ys[i] - (ya + (yb - ya) * t))
            if d > best_d:
                best_i, best_d = i, d
        return best_i, best_d

    heap = []

    def push(a, b):
        i, d = worst(a, b)
        if i < 0:
            return
        if d < 0.05:
            # Shape already matched: prefer the longest span so vertices spread out.
            mid = min(range(a + 1, b), key=lambda j: abs(xs[j] - (xs[a] + xs[b]) / 2))
            heapq.heappush(heap, (-(d + 1e-6 * (xs[b] - xs[a])), mid, a, b))
        else:
            heapq.heappush(heap, (-(d + 1.0), i, a, b))

    for a, b in zip(chosen, chosen[1:]):
        push(a, b)
    sel = set(chosen)
    while len(sel) < count:
        if not heap:
            raise ValueError("not enough samples for %d vertices" % count)
        _, i, a, b = heapq.heappop(heap)
        sel.add(i)
        push(a, i)
        push(i, b)
    assert n >= count
    return sorted(sel)


def signed_area(poly):
    s = 0.0
    for i in range(len(poly)):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % len(poly)]
        s += x0 * y1 - x1 * y0
    return s / 2


def _orient(a, b, c):
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])


def _on_segment(a, b, c):
    return min(a[0], b[0]) <= c[0] <= max(a[0], b[0]) and min(a[1], b[1]) <= c[1] <= max(a[1], b[1])


def segments_cross(p1, p2, q1, q2):
    d1, d2 = _orient(q1, q2, p1), _orient(q1, q2, p2)
    d3, d4 = _orient(p1, p2, q1), _orient(p1, p2, q2)
    if ((d1 > 0 and d2 < 0) or (d1 < 0 and d2 > 0)) and ((d3 > 0 and d4 < 0) or (d3 < 0 and d4 > 0)):
        return True
    if d1 == 0 and _on_segment(q1, q2, p1):
        return True
    if d2 == 0 and _on_segment(q1, q2, p2):
        return True
    if d3 == 0 and _on_segment(p1, p2, q1):
        return True
    if d4 == 0 and _on_segment(p1, p2, q2):
        return True
    return False


def first_self_crossing(poly):
    """(i, j) of the first pair of non-adjacent edges that touch, or None."""
    n = len(poly)
    for i in range(n):
        a1, a2 = poly[i], poly[(i + 1) % n]
        for j in range(i + 1, n):
            if j == i or (j + 1) % n == i or (i + 1) % n == j:
                continue
            if segments_cross(a1, a2, poly[j], poly[(j + 1) % n]):
                return i, j
    return None


def vertical_crossings(poly, x):
    """Sorted y values where the vertical line at x crosses the polygon outline."""
    ys = []
    n = len(poly)
    for i in range(n):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
        if (x0 <= x < x1) or (x1 <= x < x0):
            t = (x - x0) / (x1 - x0)
            ys.append(y0 + (y1 - y0) * t)
    ys.sort()
    return ys


def slope_degrees(dx, dy):
    return math.degrees(math.atan2(dy, dx))
