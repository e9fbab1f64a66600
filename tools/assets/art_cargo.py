"""Cargo items, the loading chute and the reward coins."""

from __future__ import annotations

import math

import geometry as geo
from svgkit import (OUTLINE, PAL, Frame, circle, document, ellipse, line, path, poly, rect,
                    smooth_closed, text)

SW = 1.2  # outline width of small items

# Box goods: picture size is the physics box.
# Eight items share a bed about 95 points long, so they stay small.
BOX_SIZES = {1: (18, 18), 2: (19, 14), 10: (19, 15), 11: (16, 16), 16: (18, 12),
             17: (12, 18), 18: (18, 14), 19: (19, 14), 20: (17, 17)}
CIRCLE_SIZES = {3: 14, 4: 16, 5: 17}
POLY_SIZE = 18


def _box(t: int) -> list[str]:
    w, h = BOX_SIZES[t]
    e = SW / 2
    iw, ih = w - SW, h - SW
    if t == 1:  # wooden crate
        return [rect(e, e, iw, ih, PAL["wood"], OUTLINE, SW, rx=1),
                rect(3, 3, w - 6, h - 6, None, PAL["wood_dark"], 1.2),
                line(3.5, 3.5, w - 3.5, h - 3.5, PAL["wood_dark"], 2),
                line(3.5, h - 3.5, w - 3.5, 3.5, PAL["wood_dark"], 2),
                rect(e, e, iw, ih, None, OUTLINE, SW, rx=1)]
    if t == 2:  # cardboard parcel
        return [rect(e, e, iw, ih, "#d8a869", OUTLINE, SW, rx=1),
                rect(w / 2 - 2, e, 4, ih, "#f0d7a8", None),
                rect(3, h - 6, 6, 3, "#ffffff", OUTLINE, 0.6),
                line(w / 2 - 2, e, w / 2 - 2, h - e, "#b58347", 0.8),
                line(w / 2 + 2, e, w / 2 + 2, h - e, "#b58347", 0.8),
                rect(e, e, iw, ih, None, OUTLINE, SW, rx=1)]
    if t == 10:  # television
        return [rect(e, e, iw, ih, "#6b5a7b", OUTLINE, SW, rx=2.5),
                rect(3, 3, w - 9, h - 6, "#7fd3e8", OUTLINE, 1, rx=2),
                line(5, 6, 8, 4.5, "#ffffff", 1),
                circle(w - 3.2, 5, 1.2, PAL["yellow"], None),
                circle(w - 3.2, 9, 1.2, PAL["red"], None)]
    if t == 11:  # gift
        return [rect(e, e, iw, ih, PAL["pink"], OUTLINE, SW, rx=1),
                rect(w / 2 - 2, e, 4, ih, PAL["yellow"], None),
                rect(e, h / 2 - 2, iw, 4, PAL["yellow"], None),
                path(f"M{w/2},{h/2-2} C{w/2-6},{h/2-8} {w/2-7},{h/2+1} {w/2},{h/2-2} Z",
                     PAL["gold"], OUTLINE, 0.8),
                path(f"M{w/2},{h/2-2} C{w/2+6},{h/2-8} {w/2+7},{h/2+1} {w/2},{h/2-2} Z",
                     PAL["gold"], OUTLINE, 0.8),
                rect(e, e, iw, ih, None, OUTLINE, SW, rx=1)]
    if t == 16:  # gold bars
        out = []
        bh = (h - SW) / 2
        for i in range(2):
            y = e + i * bh
            out.append(rect(e, y, iw, bh, PAL["gold"], OUTLINE, SW, rx=1))
            out.append(line(w / 2, y, w / 2, y + bh, PAL["gold_dark"], 1))
            out.append(line(3, y + 2, 7, y + 2, "#fff7c2", 1))
        return out
    if t == 17:  # milk carton
        return [rect(e, 6, iw, h - 6 - e, "#ffffff", OUTLINE, SW),
                path(f"M{e},6 L{w/2},{e} L{w-e},6 Z", "#dcecff", OUTLINE, SW),
                rect(e + 1, 10, iw - 2, 6, PAL["blue"], None),
                path(f"M{w/2-2.5},14 q2.5,-4 5,0", None, "#ffffff", 1)]
    if t == 18:  # stack of books
        cols = [PAL["red"], PAL["green"], PAL["blue"]]
        out = []
        bh = (h - SW) / 3
        for i, c in enumerate(cols):
            y = e + i * bh
            out.append(rect(e, y, iw, bh, c, OUTLINE, SW, rx=1))
            out.append(rect(w - 5 - (i % 2) * 3, y + 1.2, 3, bh - 2.4, PAL["cream"], None))
        return out
    if t == 19:  # toolbox
        return [rect(e, 5, iw, h - 5 - e, PAL["red"], OUTLINE, SW, rx=1.5),
                path(f"M{w/2-6},5.5 L{w/2-6},{e} L{w/2+6},{e} L{w/2+6},5.5 L{w/2+3.5},5.5 "
                     f"L{w/2+3.5},2.6 L{w/2-3.5},2.6 L{w/2-3.5},5.5 Z", PAL["grey_dark"], OUTLINE,
                     0.8),
                rect(e, 8, iw, 2.5, PAL["red_dark"], None),
                rect(w / 2 - 2, 8, 4, 4, PAL["steel"], OUTLINE, 0.8),
                rect(e, 5, iw, h - 5 - e, None, OUTLINE, SW, rx=1.5)]
    if t == 20:  # safe
        return [rect(e, e, iw, ih, "#5e6773", OUTLINE, SW, rx=2),
                rect(2.5, 2.5, w - 5, h - 5, "#7b8592", OUTLINE, 1, rx=1.5),
                circle(w / 2, h / 2, 4, PAL["steel"], OUTLINE, 1),
                line(w / 2, h / 2, w / 2 + 2.5, h / 2 - 2.5, OUTLINE, 1),
                rect(w - 5, h / 2 - 3, 1.6, 6, PAL["gold"], None)]
    raise KeyError(t)


def _circle(t: int) -> list[str]:
    s = CIRCLE_SIZES[t]
    c = s / 2
    r = c - SW / 2
    if t == 3:  # beach ball
        out = [circle(c, c, r, "#ffffff", OUTLINE, SW)]
        for i, col in enumerate([PAL["red"], PAL["blue"], PAL["yellow"]]):
            a = i * 120
            out.append(path(f"M{c},{c} L{c + r * math.cos(math.radians(a)):.2f},"
                            f"{c + r * math.sin(math.radians(a)):.2f} A{r},{r} 0 0 1 "
                            f"{c + r * math.cos(math.radians(a + 60)):.2f},"
                            f"{c + r * math.sin(math.radians(a + 60)):.2f} Z", col, None))
        out += [circle(c, c, 2, "#ffffff", OUTLINE, 0.8), circle(c, c, r, None, OUTLINE, SW)]
        return out
    if t == 4:  # watermelon
        out = [circle(c, c, r, PAL["green"], OUTLINE, SW)]
        for dx in (-5, 0, 5):
            out.append(path(f"M{c + dx},{c - r + 1} Q{c + dx * 1.6},{c} {c + dx},{c + r - 1}",
                            None, PAL["green_dark"], 1.6))
        out += [ellipse(c - 3, c - 4, 2.5, 1.5, "#b6ec8f", None),
                circle(c, c, r, None, OUTLINE, SW)]
        return out
    if t == 5:  # spare tyre
        out = [circle(c, c, r, "#3f3a46", OUTLINE, SW),
               circle(c, c, r * 0.55, PAL["steel"], OUTLINE, 1),
               circle(c, c, r * 0.2, "#5e6773", None)]
        for i in range(10):
            a = math.radians(i * 36)
            out.append(line(c + r * 0.78 * math.cos(a), c + r * 0.78 * math.sin(a),
                            c + (r - 0.5) * math.cos(a), c + (r - 0.5) * math.sin(a),
                            "#6d6677", 1.2))
        return out
    raise KeyError(t)


def _polygon(t: int) -> list[str]:
    f = Frame(POLY_SIZE, POLY_SIZE)
    name = geo.GOODS_SHAPE[t]
    outline = f.ps(geo.GOODS_POLYGONS[name])
    soft = smooth_closed(outline, 0.15)
    c = POLY_SIZE / 2
    if t == 6:  # sack of grain
        return [path(soft, "#d9b77a", OUTLINE, SW),
                path(f"M{c-3},{3.5} Q{c},{5.5} {c+4},{3.2}", None, "#8d5b33", 1.4),
                text(c + 0.5, 14, "G", 6, "#8d5b33", None, 0)]
    if t == 7:  # flour bag
        return [path(soft, "#f4efe4", OUTLINE, SW),
                rect(4, 8, 10, 5, PAL["blue"], None, rx=1),
                line(c - 2, 3, c + 6, 3, OUTLINE, 1)]
    if t == 8:  # lump of ore
        return [path(soft, PAL["rock"], OUTLINE, SW),
                poly([(6, 7), (9, 5), (10, 9)], PAL["gold"], OUTLINE, 0.7),
                poly([(11, 11), (14, 10), (13, 13)], PAL["gold"], OUTLINE, 0.7),
                circle(5, 12, 1, PAL["rock_dark"], None)]
    if t == 9:  # bucket of paint
        return [path(soft, PAL["steel"], OUTLINE, SW),
                path(f"M{f.p(-7.5, 4)[0]},{f.p(-7.5, 4)[1]} L{f.p(6.5, 4)[0]},"
                     f"{f.p(6.5, 4)[1]} L{f.p(6.9, -1)[0]},{f.p(6.9, -1)[1]} "
                     f"L{f.p(-7.7, -1)[0]},{f.p(-7.7, -1)[1]} Z", PAL["orange"], None),
                path(f"M{f.p(-4, 7.2)[0]},{f.p(-4, 7.2)[1]} Q{c},{-1} "
                     f"{f.p(4.5, 7.4)[0]},{f.p(4.5, 7.4)[1]}", None, OUTLINE, 1)]
    if t == 12:  # globe
        return [path(soft, PAL["blue"], OUTLINE, SW),
                path("M5,6 q3,-2 5,0 q1,3 -2,4 q-3,0 -3,-4 Z", PAL["green"], None),
                path("M10,11 q3,0 3,2 q-2,2 -4,0 Z", PAL["green"], None)]
    if t == 13:  # cabbage
        return [path(soft, "#9be36a", OUTLINE, SW),
                path(f"M{c},3.5 Q{c-4},{c} {c},{15}", None, PAL["green_dark"], 1),
                path(f"M{c},3.5 Q{c+4},{c} {c},{15}", None, PAL["green_dark"], 1),
                path(f"M4,9 Q{c},11 14,8.5", None, PAL["green_dark"], 0.8)]
    if t == 14:  # pumpkin
        return [path(soft, PAL["orange"], OUTLINE, SW),
                path(f"M{c-3},3.5 Q{c-5},{c} {c-3},{14.5}", None, "#c8661a", 1),
                path(f"M{c+3},3.5 Q{c+5},{c} {c+3},{14.5}", None, "#c8661a", 1),
                rect(c - 0.8, 1.4, 2.2, 3, PAL["green_dark"], OUTLINE, 0.6)]
    if t == 15:  # alarm clock
        return [path(soft, PAL["purple"], OUTLINE, SW),
                circle(c + 0.2, c, 4.6, "#ffffff", OUTLINE, 0.8),
                line(c + 0.2, c, c + 0.2, c - 3.2, OUTLINE, 1),
                line(c + 0.2, c, c + 2.6, c + 1, OUTLINE, 1)]
    raise KeyError(t)


def goods_size(t: int) -> tuple[int, int]:
    shape = geo.GOODS_SHAPE[t]
    if shape == "box":
        return BOX_SIZES[t]
    if shape == "circle":
        return (CIRCLE_SIZES[t], CIRCLE_SIZES[t])
    return (POLY_SIZE, POLY_SIZE)


def goods(t: int) -> str:
    shape = geo.GOODS_SHAPE[t]
    if shape == "box":
        w, h = BOX_SIZES[t]
        return document(w, h, _box(t))
    if shape == "circle":
        s = CIRCLE_SIZES[t]
        return document(s, s, _circle(t))
    return document(POLY_SIZE, POLY_SIZE, _polygon(t))


def shelf() -> str:
    w, h = geo.SHELF_SIZE
    f = Frame(w, h)
    plank = geo.SHELF_PLANK
    top_l, bot_l, bot_r, top_r = plank[0], plank[1], plank[2], plank[3]
    out = []
    # Legs stand on the ground at the picture's bottom edge.
    for lx, top_y in ((-62.0, 70.0), (60.0, 46.0)):
        out.append(rect(*f.p(lx - 4, top_y), 8, top_y + h / 2 - 1, PAL["wood_dark"], OUTLINE, 2))
    out.append(line(*f.p(-60, 10), *f.p(58, 40), PAL["wood_dark"], 5))
    out.append(line(*f.p(-60, 10), *f.p(58, 40), OUTLINE, 1, extra='opacity="0.4"'))
    out.append(line(*f.p(-58, -60), *f.p(58, 30), PAL["wood_dark"], 5))
    out.append(rect(*f.p(-75, -h / 2 + 6), 150, 5, PAL["grey_dark"], OUTLINE, 1.5, rx=2))
    # The chute itself: a slide with a lip, covering the physics plank.
    chute = [(top_l[0] - 1, top_l[1] + 1.5), (bot_l[0] - 1, bot_l[1] - 2),
             (bot_r[0] + 1, bot_r[1] - 2), (top_r[0] + 1, top_r[1] + 1.5)]
    out.append(poly(f.ps(chute), PAL["steel"], OUTLINE, 2))
    out.append(line(*f.p(top_l[0] + 2, top_l[1] - 3), *f.p(top_r[0] - 2, top_r[1] - 3),
                    "#ffffff", 1.5))
    out.append(poly(f.ps([(-78, 92), (-78, 70), (-71, 70), (-71, 86)]), PAL["red"], OUTLINE, 1.6))
    for x in range(-50, 70, 30):
        out.append(circle(*f.p(x, 80 - (x + 76) * 0.176 - 5), 1.2, PAL["grey_dark"], None))
    # Hazard sign on the front leg.
    out.append(poly(f.ps([(60, 20), (70, 2), (50, 2)]), PAL["yellow"], OUTLINE, 1.5))
    out.append(text(*f.p(60, 4), "!", 12, OUTLINE, None, 0))
    return document(w, h, out)


def coin(size: int, value: str, rim: str, face: str) -> str:
    c = size / 2
    r = c - 1
    out = [circle(c, c, r, rim, OUTLINE, 1.6),
           circle(c, c, r * 0.74, face, OUTLINE, 1),
           text(c, c + size * 0.17, value, size * 0.42, "#ffffff", OUTLINE, 1.6),
           path(f"M{c - r * 0.55},{c - r * 0.3} A{r * 0.62},{r * 0.62} 0 0 1 "
                f"{c - r * 0.1},{c - r * 0.62}", None, "#fff7c2", 1.4)]
    return document(size, size, out)


def pictures() -> dict[str, str]:
    out = {f"goods{t}.png": goods(t) for t in range(1, 21)}
    out["shelf.png"] = shelf()
    out["reward.png"] = coin(20, "5", PAL["gold"], "#ffdf5e")
    out["reward2.png"] = coin(28, "10", "#ff9f1c", PAL["gold"])
    return out

