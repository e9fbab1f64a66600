"""Trucks, wheels, the brake light and the small progress-bar truck."""

from __future__ import annotations

import math

import geometry as geo
from svgkit import (OUTLINE, PAL, Frame, circle, document, fmt, group, line, path, poly,
                    polyline, rect, star_points)

ARCH_R = 23.0
WELL = "#3b3140"
# Every outline stops this far inside the truck picture, so no edge of it is cut off. The
# picture keeps its size: its width sets where the goods count as delivered.
EDGE = 1.0

# Per truck: body, darker body, accent, trim, decoration.
TRUCK_STYLES = {
    1: dict(body="#e8473f", dark="#b8322c", accent="#ffffff", trim="#ffd23f", deco="stripe"),
    2: dict(body="#3b8fd9", dark="#2a64a3", accent="#ffd23f", trim="#ffffff", deco="bolt"),
    3: dict(body="#5cc15a", dark="#3b8f3a", accent="#fff4dc", trim="#8d5b33", deco="farm"),
    4: dict(body="#ffc928", dark="#d9921a", accent="#2a2330", trim="#2a2330", deco="hazard"),
    5: dict(body="#8e5cc9", dark="#663d9e", accent="#ff8a1f", trim="#ffd23f", deco="flames"),
    6: dict(body="#f5962a", dark="#cf6e12", accent="#ffffff", trim="#e8473f", deco="rescue"),
    7: dict(body="#3a3645", dark="#25222e", accent="#ffc928", trim="#ffc928", deco="luxury"),
    8: dict(body="#2bb5a7", dark="#1d8a7f", accent="#f06292", trim="#fff4dc", deco="dots"),
}


def _limit(pad: float) -> geo.Point:
    """How far from the body origin a line of half width `pad` may reach."""
    w, h = geo.TRUCK_SIZE
    return (w / 2 - EDGE - pad, h / 2 - EDGE - pad)


def _inside(x: float, y: float, pad: float) -> geo.Point:
    lx, ly = _limit(pad)
    return (min(max(x, -lx), lx), min(max(y, -ly), ly))


def _rect_x(x: float, width: float, sw: float) -> float:
    """The left of a rectangle moved just enough to keep it and its outline inside."""
    lx = _limit(sw / 2)[0]
    return min(max(x, -lx), lx - width)


def _rear_x(shape: dict) -> float:
    rear = min(min(x for x, _ in shape["chain"]), min(x for x, _ in shape["a"])) - 2.0
    return max(rear, -_limit(1.0)[0])


def _hull(shape: dict, f: Frame, y_bot: float) -> str:
    chain, b = shape["chain"], shape["b"]
    rear_x = _rear_x(shape)
    front_x = min(max(x for x, _ in b) + 1.0, _limit(1.0)[0])
    k = max((i for i, (_, y) in enumerate(b) if y < 0), key=lambda i: b[i][0])
    cab = [b[(k + 1 + j) % len(b)] for j in range(len(b) - k - 1)] + [b[0]]
    ax = math.sqrt(ARCH_R ** 2 - (y_bot + 26.0) ** 2)
    # The sill is above the wheel centre, so the arch over the wheel is the smaller arc.
    large = 0 if y_bot > -26.0 else 1
    d = []

    def at(x: float, y: float) -> str:
        px, py = f.p(*_inside(x, y, 1.0))
        return f"{fmt(px)},{fmt(py)}"

    def m(cmd: str, x: float, y: float) -> None:
        d.append(cmd + at(x, y))

    m("M", rear_x, chain[0][1] + 1.5)
    m("L", rear_x, y_bot + 5)
    m("Q", rear_x, y_bot)
    d[-1] += " " + at(rear_x + 5, y_bot)
    for cx in (-40.0, 40.0):
        m("L", cx - ax, y_bot)
        ex, ey = f.p(cx + ax, y_bot)
        d.append(f"A{fmt(ARCH_R)},{fmt(ARCH_R)} 0 {large} 1 {fmt(ex)},{fmt(ey)}")
    m("L", front_x - 4, y_bot)
    m("Q", front_x, y_bot)
    d[-1] += " " + at(front_x, y_bot + 4)
    for x, y in cab:
        m("L", min(x + 1.0, front_x) if x > 60 else x, y + 0.8)
    for x, y in reversed(chain):
        m("L", x, y)
    return " ".join(d) + " Z"


def _window(shape: dict, y_low: float) -> list[geo.Point]:
    inset = geo.shrink(shape["b"], 0.8)
    top = max(y for _, y in inset)
    win = geo.clip_above(inset, y_low)
    return [(x, min(y, top - 1.0)) for x, y in win]


def _decoration(kind: str, st: dict, f: Frame, shape: dict) -> list[str]:
    out: list[str] = []
    acc, trim = st["accent"], st["trim"]
    if kind == "stripe":
        out.append(rect(*f.p(-80, -4), 160, 4, acc, None))
        out.append(rect(*f.p(-80, -9), 160, 2, trim, None))
    elif kind == "bolt":
        pts = [(-66, 0), (-40, 6), (-34, -2), (-4, 4), (-6, -4), (14, 0), (-6, -9), (-4, -4),
               (-34, -10), (-40, -4)]
        out.append(poly(f.ps(pts), acc, OUTLINE, 1.2))
    elif kind == "farm":
        out.append(rect(*f.p(-80, 2), 160, 8, acc, None))
        for x in range(-66, 0, 10):
            out.append(line(*f.p(x, 2), *f.p(x, -6), st["trim"], 1.5))
    elif kind == "hazard":
        for x in range(-90, 20, 10):
            out.append(poly(f.ps([(x, -2), (x + 5, -2), (x + 13, -12), (x + 8, -12)]),
                            acc, None))
        out.append(line(*f.p(-80, -2), *f.p(80, -2), OUTLINE, 1.2))
        out.append(line(*f.p(-80, -12), *f.p(80, -12), OUTLINE, 1.2))
    elif kind == "flames":
        fl = [(-70, -14), (-58, -2), (-52, -8), (-40, 6), (-34, -4), (-22, 4), (-16, -6),
              (-4, 0), (0, -10), (10, -8), (14, -16)]
        out.append(poly(f.ps(fl + [(14, -20), (-70, -20)]), acc, OUTLINE, 1.2))
        inner = [(x * 0.9 - 4, (y + 20) * 0.55 - 20) for x, y in fl]
        out.append(poly(f.ps(inner + [(10, -20), (-70, -20)]), trim, None))
    elif kind == "rescue":
        for x in range(-70, 10, 16):
            out.append(rect(*f.p(x, -2), 8, 8, acc, None))
            out.append(rect(*f.p(x + 8, -2), 8, 8, trim, None))
        out.append(line(*f.p(-80, -2), *f.p(80, -2), OUTLINE, 1.2))
        out.append(line(*f.p(-80, -10), *f.p(80, -10), OUTLINE, 1.2))
    elif kind == "luxury":
        out.append(rect(*f.p(-80, 1), 160, 1.6, acc, None))
        out.append(rect(*f.p(-80, -4), 160, 1.6, acc, None))
        out.append(poly(star_points(*f.p(-34, -10), 4.5, 2, 5), acc, None))
    elif kind == "dots":
        for i, (x, y) in enumerate([(-60, 4), (-46, -6), (-30, 2), (-14, -8), (-52, -14),
                                    (-22, -14), (50, -12), (62, -4)]):
            out.append(circle(*f.p(x, y), 3.2 if i % 2 else 2.4, acc, None))
    return out


def truck(index: int) -> str:
    w, h = geo.TRUCK_SIZE
    f = Frame(w, h)
    shape_no = geo.TRUCK_SHAPE[index]
    shape = geo.CHASSIS[shape_no]
    st = TRUCK_STYLES[index]
    y_bot = min(y for y, in ((p[1],) for p in shape["a"] + shape["b"])) - 1.5
    hull = _hull(shape, f, y_bot)
    body: list[str] = []
    defs = [f'<clipPath id="hull"><path d="{hull}"/></clipPath>',
            f'<clipPath id="above"><rect x="0" y="0" width="{w}" '
            f'height="{fmt(f.p(0, y_bot)[1])}"/></clipPath>']
    # Wheel wells stay dark so the body reads as solid down to its sill.
    wells = [circle(*f.p(cx, cy), ARCH_R + 1.0, WELL, None) for cx, cy in geo.WHEEL_CENTRES]
    body.append(group(wells, extra='clip-path="url(#above)"'))
    body.append(path(hull, st["body"], None))
    inner = [rect(0, f.p(0, y_bot + 9)[1], w, 12, st["dark"], None)]
    inner += _decoration(st["deco"], st, f, shape)
    # Bed side: a lighter panel just under the rim.
    chain = shape["chain"]
    under = [(x, y - 4) for x, y in reversed(chain)]
    inner.append(poly(f.ps(chain + under), st["dark"], None, extra='opacity="0.35"'))
    body.append(group(inner, extra='clip-path="url(#hull)"'))
    body.append(path(hull, None, OUTLINE, 2))
    # Cab window and door.
    b = shape["b"]
    win = _window(shape, 14.0)
    body.append(poly(f.ps(win), PAL["glass"], OUTLINE, 1.6))
    wx0 = min(x for x, _ in win)
    wx1 = max(x for x, _ in win)
    body.append(poly(f.ps([(wx0 + 4, 40), (wx0 + 9, 40), (wx0 + 3, 17), (wx0 + 1, 17)]),
                     "#ffffff", None, extra='opacity="0.7"'))
    door_x = wx1 - 2
    body.append(line(*f.p(door_x, 12), *f.p(door_x, y_bot + 3), OUTLINE, 1.2))
    body.append(rect(*f.p(door_x - 9, 9), 6, 2.4, st["trim"], OUTLINE, 1, rx=1))
    # Mirror, headlight, bumpers.
    front_x = max(x for x, _ in b)
    body.append(rect(*f.p(_rect_x(front_x - 3, 4, 1.2), 4), 4, 8, "#fff6a8", OUTLINE, 1.2,
                     rx=1.5))
    body.append(rect(*f.p(_rect_x(front_x - 6, 9, 1.2), y_bot + 5), 9, 5, PAL["steel"],
                     OUTLINE, 1.2, rx=2))
    rear_x = _rear_x(shape)
    body.append(rect(*f.p(_rect_x(rear_x - 1, 8, 1.2), y_bot + 5), 8, 5, PAL["steel"],
                     OUTLINE, 1.2, rx=2))
    # Bed rim and rear post.
    rim = [_inside(x, y, 2.0) for x, y in chain]
    body.append(polyline(f.ps(rim), OUTLINE, 4))
    body.append(polyline(f.ps(rim), st["trim"], 1.6))
    r0, r1 = chain[0], chain[1]
    post = [(r0[0] - 2.5, r0[1] + 1.5), (r0[0] + 2.5, r0[1] + 1.5), (r1[0] + 2.5, r1[1]),
            (r1[0] - 2.5, r1[1])]
    body.append(poly(f.ps(_inside(x, y, 0.75) for x, y in post), st["dark"], OUTLINE, 1.5))
    # Unlit tail lamp where the brake light sprite shows.
    lx, ly = geo.REAR_LIGHT[shape_no]
    body.append(rect(lx - 4, h - ly - 3.5, 8, 7, "#8a1f22", OUTLINE, 1.2, rx=2))
    # Mud flap behind the rear wheel.
    body.append(rect(*f.p(-66, y_bot + 1), 3, 8, OUTLINE, None, rx=1))
    return document(w, h, body, defs)


WHEEL_STYLES = {
    1: dict(size=34, rim="#a7b0ba", hub="#5e6773", spokes=5, tread=12, style="bolts"),
    2: dict(size=36, rim="#e8473f", hub="#ffd23f", spokes=5, tread=14, style="star"),
    3: dict(size=38, rim="#ffd23f", hub="#2a2330", spokes=6, tread=10, style="chunky"),
    4: dict(size=34, rim="#ffffff", hub="#cfd6de", spokes=8, tread=16, style="whitewall"),
    5: dict(size=36, rim="#3b8fd9", hub="#ffffff", spokes=6, tread=14, style="spokes"),
    6: dict(size=40, rim="#f5962a", hub="#2a2330", spokes=4, tread=9, style="monster"),
    7: dict(size=38, rim="#ffc928", hub="#d9921a", spokes=12, tread=18, style="wire"),
}


def wheel(index: int) -> str:
    st = WHEEL_STYLES[index]
    s = st["size"]
    c = s / 2
    r = c - 0.8
    out: list[str] = []
    # Tread blocks stick out of the tyre so the spin is easy to see.
    blocks = []
    n = st["tread"]
    depth = 3.2 if st["style"] in ("chunky", "monster") else 1.8
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        pts = [(c + (r - depth) * math.cos(a0), c + (r - depth) * math.sin(a0)),
               (c + r * math.cos(a0 + 0.08), c + r * math.sin(a0 + 0.08)),
               (c + r * math.cos(a1 - 0.08), c + r * math.sin(a1 - 0.08)),
               (c + (r - depth) * math.cos(a1), c + (r - depth) * math.sin(a1))]
        blocks.append(poly(pts, "#3f3a46", OUTLINE, 1.2))
    out.append(circle(c, c, r - depth + 0.5, "#3f3a46", OUTLINE, 1.6))
    out += blocks
    tyre_in = r - depth - 1.5
    rim_r = tyre_in * (0.72 if st["style"] != "monster" else 0.62)
    if st["style"] == "whitewall":
        out.append(circle(c, c, tyre_in, "#ffffff", OUTLINE, 1.2))
        rim_r = tyre_in * 0.7
    out.append(circle(c, c, rim_r, st["rim"], OUTLINE, 1.5))
    sp = st["spokes"]
    if st["style"] in ("star", "spokes", "wire", "monster"):
        for i in range(sp):
            a = 2 * math.pi * i / sp
            out.append(line(c, c, c + rim_r * 0.92 * math.cos(a), c + rim_r * 0.92 * math.sin(a),
                            OUTLINE, 2.2 if st["style"] != "wire" else 1.0))
    if st["style"] == "star":
        out.append(poly(star_points(c, c, rim_r * 0.85, rim_r * 0.4, 5), st["hub"], OUTLINE, 1))
    if st["style"] in ("bolts", "chunky", "whitewall"):
        for i in range(sp):
            a = 2 * math.pi * i / sp
            out.append(circle(c + rim_r * 0.58 * math.cos(a), c + rim_r * 0.58 * math.sin(a),
                              1.3, st["hub"], None))
    out.append(circle(c, c, rim_r * 0.32, st["hub"], OUTLINE, 1.2))
    # One bright mark on the rim makes rolling obvious.
    out.append(circle(c + rim_r * 0.62, c, 1.4, "#ffffff", None))
    return document(s, s, out)


def rear_light() -> str:
    body = [rect(1, 1, 8, 6, "#ff3b30", OUTLINE, 1.2, rx=2),
            rect(2.5, 2, 3, 2, "#ffd0c8", None, rx=1)]
    return document(10, 8, body)


def progress_truck() -> str:
    w, h = 24, 16
    body = [
        rect(1, 3, 13, 8, PAL["red"], OUTLINE, 1.2, rx=1.5),
        path("M14,11 L14,4 L19,4 L23,8 L23,11 Z", PAL["red"], OUTLINE, 1.2),
        path("M15.5,5.5 L18.5,5.5 L21,8 L15.5,8 Z", PAL["glass"], None),
        circle(6, 12, 3, "#3f3a46", OUTLINE, 1.2),
        circle(18, 12, 3, "#3f3a46", OUTLINE, 1.2),
        circle(6, 12, 1, PAL["steel"], None),
        circle(18, 12, 1, PAL["steel"], None),
    ]
    return document(w, h, body)


def pictures() -> dict[str, str]:
    out = {}
    for i in range(1, 9):
        out["truck.png" if i == 1 else f"truck{i}.png"] = truck(i)
    for i in range(1, 8):
        out["wheel.png" if i == 1 else f"wheel{i}.png"] = wheel(i)
    out["rearlight.png"] = rear_light()
    out["progress_truck.png"] = progress_truck()
    return out
