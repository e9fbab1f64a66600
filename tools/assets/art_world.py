"""The level's world: sky, distant hills, ground textures, trees, signs and particle textures."""

from __future__ import annotations

import math
import random

from svgkit import (OUTLINE, PAL, circle, document, ellipse, fmt, group, lin_grad, line, path,
                    poly, rad_grad, rect, regular_polygon, star_points, text)


def _cloud(x: float, y: float, s: float, fill: str = "#ffffff") -> str:
    parts = [ellipse(x, y, 22 * s, 10 * s, fill, None), circle(x - 10 * s, y - 6 * s, 10 * s, fill, None),
             circle(x + 6 * s, y - 9 * s, 13 * s, fill, None), circle(x + 18 * s, y - 2 * s, 8 * s, fill, None)]
    return group(parts)


def _ridge_line(w: float, base: float, amp: list[tuple[float, int, float]]) -> list[str]:
    out = []
    for i in range(0, int(w) + 1, 4):
        y = base + sum(a * math.sin(2 * math.pi * k * i / w + ph) for a, k, ph in amp)
        out.append(f"{i},{fmt(y)}")
    return out


def _ridge(w: float, base: float, amp: list[tuple[float, int, float]], bottom: float) -> str:
    """Closed path of a periodic ridge line: base + sum(a * sin(2*pi*k*x/w + phase))."""
    return (f"M0,{fmt(bottom)} L" + " L".join(_ridge_line(w, base, amp)) +
            f" L{fmt(w)},{fmt(bottom)} Z")


def _ridge_outline(w: float, base: float, amp: list[tuple[float, int, float]]) -> str:
    """Only the top of a ridge: stroking the whole shape would draw seams at the tile edges."""
    return "M" + " L".join(_ridge_line(w, base - 0.5, amp))


def background_game() -> str:
    w, h = 568, 320
    defs = [lin_grad("sky", [(0, PAL["sky_top"]), (1, PAL["sky_low"])])]
    out = [rect(0, 0, w, h, "url(#sky)", None),
           circle(430, 110, 26, "#fff3b0", None, extra='opacity="0.55"'),
           circle(430, 110, 19, "#ffe066", OUTLINE, 2)]
    for x, y, s in [(80, 70, 1.2), (250, 45, 0.9), (380, 100, 0.7), (540, 140, 0.8), (160, 130, 0.6)]:
        out.append(_cloud(x, y, s))
    out.append(path(_ridge(w, 200, [(22, 2, 0.3), (12, 5, 1.1), (6, 11, 2.0)], h), "#a9c9e6",
                    None))
    out.append(path(_ridge(w, 232, [(16, 3, 2.2), (8, 7, 0.4)], h), "#8fb8a0", None))
    return document(w, h, out, defs)


def foreground() -> str:
    w, h = 512, 128
    far = [(14, 2, 0.5), (8, 5, 2.1), (4, 9, 1.0)]
    near = [(8, 3, 1.3), (5, 8, 0.2)]
    out = [path(_ridge(w, 58, far, h + 4), "#7fbf6a", None),
           path(_ridge_outline(w, 58, far), None, OUTLINE, 2)]
    rnd = random.Random(7)
    # Bushes repeat with the tile: each is drawn again one tile to the left and right.
    for _ in range(9):
        x = rnd.uniform(0, w)
        y = 58 + sum(a * math.sin(2 * math.pi * k * x / w + ph)
                     for a, k, ph in [(14, 2, 0.5), (8, 5, 2.1), (4, 9, 1.0)])
        r = rnd.uniform(6, 11)
        for dx in (-w, 0, w):
            out.append(circle(x + dx, y + 2, r, "#5fa64e", OUTLINE, 1.5))
    out.append(path(_ridge(w, 96, near, h + 4), "#69b457", None))
    out.append(path(_ridge_outline(w, 96, near), None, OUTLINE, 2))
    return document(w, h, out)


def terrain_border() -> str:
    # Only the top 10 rows are sampled: blade tips at row 0, the ground line at row 10.
    w = h = 64
    out = [rect(0, 10, w, h - 10, PAL["earth"], None),
           rect(0, 3, w, 8, PAL["grass"], None),
           rect(0, 8, w, 2.5, PAL["grass_dark"], None),
           rect(0, 10.5, w, 1.5, OUTLINE, None, extra='opacity="0.35"')]
    rnd = random.Random(3)
    for i in range(16):
        x = i * 4 + rnd.uniform(-0.8, 0.8)
        tip = rnd.uniform(0, 2.5)
        for dx in (-w, 0, w):
            out.append(poly([(x + dx - 2.2, 4), (x + dx + 0.3, tip), (x + dx + 2.2, 4)],
                            PAL["grass"], None))
    for i in range(8):
        x = i * 8 + 3
        out.append(line(x, 5, x + 1, 3.5, PAL["grass_light"], 1))
    return document(w, h, out)


def terrain_fill() -> str:
    w = h = 128
    out = [rect(0, 0, w, h, PAL["earth"], None)]
    rnd = random.Random(11)
    for _ in range(26):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        rx, ry = rnd.uniform(3, 8), rnd.uniform(2, 5)
        col = rnd.choice([PAL["earth_dark"], PAL["earth_light"], PAL["rock"]])
        for dx in (-w, 0, w):
            for dy in (-h, 0, h):
                if col == PAL["rock"]:
                    out.append(ellipse(x + dx, y + dy, rx, ry, col, PAL["rock_dark"], 1.2))
                else:
                    out.append(ellipse(x + dx, y + dy, rx * 0.7, ry * 0.5, col, None))
    for _ in range(40):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        out.append(circle(x, y, 1, PAL["earth_dark"], None))
    return document(w, h, out)


# Trees: (width, height, kind, main colour).
TREES = {
    1: (60, 80, "round", "#5cb84a"), 2: (44, 96, "pine", "#3f9a4a"),
    3: (48, 38, "bush", "#6cc24a"), 4: (40, 90, "birch", "#9bd46a"),
    5: (64, 90, "palm", "#4fae44"), 6: (36, 60, "cactus", "#56a85a"),
    7: (64, 80, "apple", "#5cb84a"), 8: (36, 64, "pine", "#4aa257"),
    9: (34, 84, "poplar", "#6cbf4f"), 10: (44, 38, "flowers", "#5fb04a"),
    11: (60, 78, "round", "#f0902a"), 12: (40, 44, "mushroom", "#e8473f"),
    13: (30, 50, "sunflower", "#ffd23f"), 14: (60, 88, "twinpine", "#3f9a4a"),
    15: (44, 70, "snag", "#8d5b33"), 16: (66, 80, "blossom", "#f6a5c0"),
    17: (26, 90, "cypress", "#2f7d45"), 18: (40, 72, "lollipop", "#8fd14f"),
}


def _trunk(cx: float, top: float, bottom: float, wd: float, col: str = "#8d5b33") -> str:
    return path(f"M{fmt(cx - wd / 2)},{fmt(bottom)} L{fmt(cx - wd / 3)},{fmt(top)} "
                f"L{fmt(cx + wd / 3)},{fmt(top)} L{fmt(cx + wd / 2)},{fmt(bottom)} Z", col,
                OUTLINE, 2)


def tree(i: int) -> str:
    w, h, kind, col = TREES[i]
    cx = w / 2
    b = h - 1
    out: list[str] = []
    if kind in ("round", "apple", "blossom"):
        out.append(_trunk(cx, h * 0.45, b, w * 0.16))
        r = w * 0.3
        blobs = [(cx, h * 0.3, r * 1.05), (cx - r * 0.8, h * 0.42, r * 0.8),
                 (cx + r * 0.8, h * 0.42, r * 0.8)]
        for x, y, rr in blobs:
            out.append(circle(x, y, rr, col, OUTLINE, 2))
        out.append(ellipse(cx, h * 0.38, r * 1.3, r * 0.55, col, None))
        out.append(circle(cx - r * 0.3, h * 0.22, r * 0.3, "#ffffff", None,
                          extra='opacity="0.25"'))
        if kind == "apple":
            for x, y in [(cx - 10, h * 0.32), (cx + 9, h * 0.28), (cx + 2, h * 0.45),
                         (cx - 16, h * 0.47), (cx + 16, h * 0.44)]:
                out.append(circle(x, y, 3, PAL["red"], OUTLINE, 1))
        if kind == "blossom":
            for x, y in [(cx - 8, h * 0.3), (cx + 10, h * 0.25), (cx + 3, h * 0.42),
                         (cx - 17, h * 0.45), (cx + 18, h * 0.45)]:
                out.append(circle(x, y, 2.5, "#ffffff", None))
    elif kind in ("pine", "twinpine"):
        def pine(px: float, ph: float, pw: float) -> list[str]:
            res = [_trunk(px, b - ph * 0.2, b, pw * 0.18)]
            for k in range(3):
                top = b - ph + k * ph * 0.22
                bot = top + ph * 0.42
                half = pw * (0.3 + 0.1 * k)
                res.append(poly([(px, top), (px + half, bot), (px - half, bot)], col, OUTLINE, 2))
            return res
        if kind == "pine":
            out += pine(cx, h - 4, w)
        else:
            out += pine(w * 0.33, h * 0.7, w * 0.62)
            out += pine(w * 0.62, h - 4, w * 0.72)
    elif kind == "bush":
        for x, y, r in [(w * 0.3, h * 0.62, 12), (w * 0.7, h * 0.62, 12), (w * 0.5, h * 0.45, 14)]:
            out.append(circle(x, y, r, col, OUTLINE, 2))
        out.append(rect(6, h * 0.6, w - 12, h * 0.4 - 1, col, None))
        out.append(line(5, b, w - 5, b, OUTLINE, 2))
    elif kind == "birch":
        out.append(rect(cx - 4, h * 0.35, 8, b - h * 0.35, "#f4f1ea", OUTLINE, 2))
        for y in range(int(h * 0.45), int(b), 9):
            out.append(line(cx - 4, y, cx, y, OUTLINE, 1.5))
        out.append(ellipse(cx, h * 0.28, w * 0.45, h * 0.24, col, OUTLINE, 2))
    elif kind == "palm":
        out.append(path(f"M{cx - 3},{b} Q{cx + 8},{h * 0.6} {cx + 2},{h * 0.32} L{cx + 7},"
                        f"{h * 0.32} Q{cx + 14},{h * 0.6} {cx + 4},{b} Z", "#b98a52", OUTLINE, 2))
        px, py = cx + 4, h * 0.32
        for a in (-175, -140, -108, -72, -40, -5):
            rad = math.radians(a)
            length = 27 if abs(a + 90) > 40 else 22
            ex = px + length * math.cos(rad)
            ey = py + length * math.sin(rad) + (10 if abs(a + 90) > 60 else 2)
            mx, my = (px + ex) / 2, (py + ey) / 2 - 6
            nx, ny = -(ey - py) / length, (ex - px) / length
            out.append(path(f"M{fmt(px)},{fmt(py)} Q{fmt(mx + nx * 7)},{fmt(my + ny * 7)} "
                            f"{fmt(ex)},{fmt(ey)} Q{fmt(mx - nx * 2)},{fmt(my - ny * 2)} "
                            f"{fmt(px)},{fmt(py)} Z", col, OUTLINE, 1.6))
        out.append(circle(px - 1, py + 2, 3, "#8d5b33", OUTLINE, 1))
    elif kind == "cactus":
        out.append(rect(cx - 6, h * 0.12, 12, b - h * 0.12, col, OUTLINE, 2, rx=6))
        out.append(path(f"M{cx - 6},{h * 0.55} L{cx - 13},{h * 0.55} L{cx - 13},{h * 0.3}",
                        None, OUTLINE, 8))
        out.append(path(f"M{cx - 6},{h * 0.55} L{cx - 13},{h * 0.55} L{cx - 13},{h * 0.3}",
                        None, col, 4.5))
        out.append(path(f"M{cx + 6},{h * 0.45} L{cx + 13},{h * 0.45} L{cx + 13},{h * 0.25}",
                        None, OUTLINE, 8))
        out.append(path(f"M{cx + 6},{h * 0.45} L{cx + 13},{h * 0.45} L{cx + 13},{h * 0.25}",
                        None, col, 4.5))
        out.append(circle(cx, h * 0.12, 3, PAL["pink"], OUTLINE, 1))
    elif kind == "poplar":
        out.append(_trunk(cx, h * 0.7, b, 7))
        out.append(ellipse(cx, h * 0.42, w * 0.42, h * 0.38, col, OUTLINE, 2))
    elif kind == "flowers":
        for x, y, r in [(w * 0.3, h * 0.64, 11), (w * 0.7, h * 0.64, 11), (w * 0.5, h * 0.48, 12)]:
            out.append(circle(x, y, r, col, OUTLINE, 2))
        out.append(rect(5, h * 0.62, w - 10, h * 0.38 - 1, col, None))
        out.append(line(4, b, w - 4, b, OUTLINE, 2))
        for x, y, c in [(12, 18, PAL["pink"]), (24, 13, PAL["yellow"]), (34, 20, PAL["pink"]),
                        (18, 26, "#ffffff"), (30, 28, PAL["yellow"])]:
            out.append(circle(x, y, 2.6, c, OUTLINE, 1))
    elif kind == "mushroom":
        out.append(rect(cx - 6, h * 0.45, 12, b - h * 0.45, PAL["cream"], OUTLINE, 2, rx=3))
        out.append(path(f"M2,{h * 0.52} Q{cx},{-h * 0.25} {w - 2},{h * 0.52} Z", col, OUTLINE, 2))
        for x, y in [(cx - 9, h * 0.3), (cx + 7, h * 0.22), (cx + 1, h * 0.42)]:
            out.append(circle(x, y, 3, "#ffffff", None))
    elif kind == "sunflower":
        for x, top in [(cx - 6, h * 0.4), (cx + 5, h * 0.2)]:
            out.append(line(x, b, x, top, PAL["green_dark"], 3))
            out.append(circle(x, top, 6.5, col, OUTLINE, 1.5))
            out.append(circle(x, top, 3, "#8d5b33", None))
        out.append(ellipse(cx - 1, h * 0.7, 6, 3, PAL["green"], OUTLINE, 1))
    elif kind == "snag":
        out.append(_trunk(cx, h * 0.2, b, 12, col))
        out.append(path(f"M{cx},{h * 0.5} L{cx - 16},{h * 0.3} M{cx},{h * 0.38} L{cx + 15},"
                        f"{h * 0.18} M{cx - 8},{h * 0.4} L{cx - 12},{h * 0.2}", None, OUTLINE, 5))
        out.append(path(f"M{cx},{h * 0.5} L{cx - 16},{h * 0.3} M{cx},{h * 0.38} L{cx + 15},"
                        f"{h * 0.18} M{cx - 8},{h * 0.4} L{cx - 12},{h * 0.2}", None, col, 2.5))
    elif kind == "cypress":
        out.append(_trunk(cx, h * 0.8, b, 6))
        out.append(path(f"M{cx},2 Q{w - 1},{h * 0.5} {cx},{h * 0.84} Q1,{h * 0.5} {cx},2 Z",
                        col, OUTLINE, 2))
    elif kind == "lollipop":
        out.append(rect(cx - 2.5, h * 0.45, 5, b - h * 0.45, "#8d5b33", OUTLINE, 2))
        out.append(circle(cx, h * 0.3, w * 0.42, col, OUTLINE, 2))
        out.append(circle(cx, h * 0.3, w * 0.25, "#b5e67c", None))
    return document(w, h, out)


def go_sign(word: str = "GO") -> str:
    w, h = 48, 64
    out = [rect(20, 24, 6, h - 25, PAL["wood_dark"], OUTLINE, 2),
           path("M3,4 L36,4 L46,15 L36,26 L3,26 Z", PAL["green"], OUTLINE, 2),
           text(20, 21, word, 15 if word.isascii() else 13, "#ffffff", OUTLINE, 2.5)]
    return document(w, h, out)


def stop_sign(word: str = "STOP") -> str:
    w, h = 40, 64
    oct_ = regular_polygon(20, 20, 18.5, 8, rot=22.5)
    out = [rect(17, 30, 6, h - 31, PAL["grey_dark"], OUTLINE, 2),
           poly(oct_, PAL["red"], OUTLINE, 2),
           poly(regular_polygon(20, 20, 15, 8, rot=22.5), None, "#ffffff", 1.5),
           text(20, 24.5 if word.isascii() else 25.5, word, 10.5 if word.isascii() else 15,
                "#ffffff", None, 0)]
    return document(w, h, out)


def depot(word: str = "DEPOT") -> str:
    w, h = 220, 150
    out = [rect(10, 50, 200, h - 51, "#d98a5f", OUTLINE, 2),
           poly([(4, 54), (110, 20), (216, 54)], PAL["red_dark"], OUTLINE, 2),
           rect(40, 70, 140, h - 71, "#b8bfc8", OUTLINE, 2)]
    for y in range(78, h - 2, 9):
        out.append(line(41, y, 179, y, "#8f98a3", 1.5))
    for x in (14, 186):
        for y in (66, 96):
            out.append(rect(x + 2, y, 18, 16, PAL["glass"], OUTLINE, 1.5))
    out += [rect(66, 30, 88, 22, PAL["yellow"], OUTLINE, 2, rx=4),
            text(110, 47, word, 15, OUTLINE, None, 0),
            line(204, 20, 204, 50, OUTLINE, 2),
            path("M204,20 L190,25 L204,30 Z", PAL["green"], OUTLINE, 1.5)]
    return document(w, h, out)


def fire() -> str:
    defs = [rad_grad("g", [(0, "#ffffff", 1), (0.35, "#ffffff", 0.85), (1, "#ffffff", 0)])]
    return document(32, 32, [circle(16, 16, 16, "url(#g)", None)], defs)


def stars() -> str:
    defs = [rad_grad("g", [(0, "#ffffff", 0.8), (1, "#ffffff", 0)])]
    return document(32, 32, [circle(16, 16, 16, "url(#g)", None),
                             poly(star_points(16, 16.8, 14, 6), "#ffffff", None)], defs)


def dirt() -> str:
    defs = [rad_grad("g", [(0, "#ffffff", 1), (0.6, "#f2f2f2", 0.9), (1, "#ffffff", 0)])]
    return document(16, 16, [circle(8, 8, 8, "url(#g)", None),
                             circle(5.5, 6, 2.2, "#d8d8d8", None),
                             circle(10.5, 10, 1.8, "#d0d0d0", None)], defs)


def pictures() -> dict[str, str]:
    out = {"background_game.png": background_game(), "foreground_game_0.png": foreground(),
           "terrain1.png": terrain_border(), "terrain2.png": terrain_fill(),
           "go.png": go_sign(), "stop.png": stop_sign(), "dest_bg.png": depot(),
           "fire.png": fire(), "stars.png": stars(), "dirt.png": dirt(),
           # The desktop's signs in Chinese, beside Chinese captions.
           "go_zh.png": go_sign("出发"), "stop_zh.png": stop_sign("停"),
           "dest_bg_zh.png": depot("仓库")}
    for i in TREES:
        out[f"tree{i}.png"] = tree(i)
    return out
