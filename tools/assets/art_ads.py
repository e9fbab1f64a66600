"""The more-games strip: icons of our other (made-up) games, its banner and its button."""

from __future__ import annotations


from svgkit import (OUTLINE, PAL, circle, document, ellipse, line, path, poly, rect,
                    star_points, text)

S = 36


def _rocket() -> list[str]:
    return [path("M18,5 C25,11 25,20 22,26 L14,26 C11,20 11,11 18,5 Z", "#ffffff", OUTLINE, 1.5),
            circle(18, 15, 3, PAL["glass"], OUTLINE, 1.2),
            poly([(14, 21), (9, 28), (14, 26)], PAL["red"], OUTLINE, 1.2),
            poly([(22, 21), (27, 28), (22, 26)], PAL["red"], OUTLINE, 1.2),
            poly([(15, 27), (18, 33), (21, 27)], PAL["yellow"], OUTLINE, 1.2)]


def _fish() -> list[str]:
    return [path("M6,18 C12,8 24,8 28,18 C24,28 12,28 6,18 Z", PAL["orange"], OUTLINE, 1.5),
            poly([(27, 18), (33, 11), (33, 25)], PAL["orange"], OUTLINE, 1.5),
            circle(12, 16, 2, OUTLINE, None), path("M16,12 Q19,18 16,24", None, OUTLINE, 1.2)]


def _blocks() -> list[str]:
    out = []
    for x, y, c in [(7, 21, PAL["red"]), (18, 21, PAL["blue"]), (12, 10, PAL["yellow"])]:
        out.append(rect(x, y, 11, 11, c, OUTLINE, 1.5, rx=1.5))
    return out


def _flag() -> list[str]:
    out = [line(9, 6, 9, 32, OUTLINE, 2.2), rect(10, 7, 19, 13, "#ffffff", OUTLINE, 1.5)]
    for i in range(4):
        for j in range(3):
            if (i + j) % 2 == 0:
                out.append(rect(10 + i * 4.75, 7 + j * 4.33, 4.75, 4.33, OUTLINE, None))
    return out


def _penguin() -> list[str]:
    return [ellipse(18, 20, 10, 12, OUTLINE, None), ellipse(18, 22, 6.5, 9, "#ffffff", None),
            circle(15.5, 14, 1.5, OUTLINE, None), circle(20.5, 14, 1.5, OUTLINE, None),
            poly([(16, 17), (20, 17), (18, 20)], PAL["orange"], None),
            ellipse(14, 32, 3.5, 1.5, PAL["orange"], None),
            ellipse(22, 32, 3.5, 1.5, PAL["orange"], None)]


def _bubbles() -> list[str]:
    return [circle(13, 21, 8, PAL["glass"], OUTLINE, 1.5), circle(24, 13, 6, "#ffd1e6", OUTLINE,
                                                                   1.5),
            circle(25, 26, 4, "#d6ffc9", OUTLINE, 1.5), circle(10, 18, 2, "#ffffff", None)]


def _carrot() -> list[str]:
    return [poly([(11, 12), (25, 12), (18, 33)], PAL["orange"], OUTLINE, 1.5),
            path("M18,12 L14,4 M18,12 L18,3 M18,12 L22,4", None, PAL["green_dark"], 2.5),
            line(14, 18, 18, 18, "#c8661a", 1.2), line(17, 24, 20, 24, "#c8661a", 1.2)]


def _star() -> list[str]:
    return [circle(25, 11, 5, "#fff6c9", None),
            poly(star_points(16, 20, 11, 5), PAL["yellow"], OUTLINE, 1.5),
            circle(28, 27, 1.5, "#ffffff", None), circle(8, 9, 1.2, "#ffffff", None)]


def _balloon() -> list[str]:
    return [path("M18,4 C29,4 31,18 22,24 L14,24 C5,18 7,4 18,4 Z", PAL["red"], OUTLINE, 1.5),
            path("M18,4 C22,8 22,18 20,24 L16,24 C14,18 14,8 18,4 Z", PAL["yellow"], None),
            line(14.5, 24, 15, 28, OUTLINE, 1), line(21.5, 24, 21, 28, OUTLINE, 1),
            rect(14, 28, 8, 5, PAL["wood"], OUTLINE, 1.2, rx=1)]


def _anchor() -> list[str]:
    return [circle(18, 8, 3, None, OUTLINE, 2.5), line(18, 11, 18, 30, OUTLINE, 3),
            line(12, 15, 24, 15, OUTLINE, 3),
            path("M8,22 Q10,31 18,31 Q26,31 28,22", None, OUTLINE, 3),
            circle(18, 8, 3, None, PAL["yellow"], 1), line(18, 11, 18, 30, PAL["yellow"], 1.2)]


def _bee() -> list[str]:
    return [ellipse(13, 11, 5, 7, "#ffffff", OUTLINE, 1.2, extra='opacity="0.9"'),
            ellipse(23, 11, 5, 7, "#ffffff", OUTLINE, 1.2, extra='opacity="0.9"'),
            ellipse(18, 21, 10, 8, PAL["yellow"], OUTLINE, 1.5),
            rect(15, 13.5, 3, 15, OUTLINE, None), rect(21, 14.5, 3, 13, OUTLINE, None),
            circle(10, 19, 1.4, OUTLINE, None)]


def _icecream() -> list[str]:
    return [poly([(11, 17), (25, 17), (18, 33)], "#e3ad70", OUTLINE, 1.5),
            line(14, 21, 22, 21, "#c98b4e", 1), line(16, 26, 20, 26, "#c98b4e", 1),
            circle(18, 13, 7.5, PAL["pink"], OUTLINE, 1.5),
            circle(21, 6, 2, PAL["red"], OUTLINE, 1)]


def _moon() -> list[str]:
    return [circle(16, 18, 10, "#fff1c2", OUTLINE, 1.5), circle(13, 15, 2, "#e6d29a", None),
            circle(19, 22, 2.6, "#e6d29a", None),
            ellipse(26, 9, 6, 2, None, "#ffffff", 1.2), circle(26, 9, 3, PAL["purple"], OUTLINE,
                                                                1)]


def _train() -> list[str]:
    return [rect(6, 14, 16, 12, PAL["red"], OUTLINE, 1.5, rx=1.5),
            rect(20, 9, 10, 17, PAL["blue"], OUTLINE, 1.5, rx=1.5),
            rect(23, 12, 5, 5, PAL["glass"], None), rect(8, 8, 4, 6, OUTLINE, None),
            circle(11, 28, 3.5, "#3f3a46", OUTLINE, 1.2), circle(25, 28, 3.5, "#3f3a46",
                                                                 OUTLINE, 1.2),
            circle(9, 5, 2, "#ffffff", None, extra='opacity="0.8"')]


ADS = [(PAL["navy"], _rocket), (PAL["blue"], _fish), (PAL["green"], _blocks),
       (PAL["red"], _flag), ("#7cc8ef", _penguin), (PAL["purple"], _bubbles),
       (PAL["green_dark"], _carrot), ("#3a3162", _star), ("#7cc8ef", _balloon),
       (PAL["teal"], _anchor), (PAL["orange"], _bee), ("#ffe3ef", _icecream),
       ("#2a2330", _moon), (PAL["yellow"], _train)]


def ad_icon(i: int) -> str:
    bg, emblem = ADS[i - 1]
    out = [rect(1, 1, S - 2, S - 2, bg, OUTLINE, 2, rx=8),
           path(f"M4,12 Q4,4 12,4 L{S - 12},4", None, "#ffffff", 1.5, extra='opacity="0.4"')]
    return document(S, S, out + emblem())


def banner() -> str:
    w, h = 320, 44
    out = [rect(1, 1, w - 2, h - 2, "#2d4a7a", OUTLINE, 2, rx=10),
           rect(5, 4, w - 10, 12, "#ffffff", None, rx=6, extra='opacity="0.15"'),
           text(30, 20, "OUR", 11, PAL["yellow"], None, 0),
           text(30, 34, "GAMES", 11, PAL["yellow"], None, 0)]
    return document(w, h, out)


def more_games() -> str:
    w, h = 48, 36
    out = [rect(1, 1, w - 2, h - 2, PAL["orange"], OUTLINE, 2, rx=8),
           text(w / 2, 16, "MORE", 11, "#ffffff", OUTLINE, 2.5),
           circle(w / 2, 25, 6, "#ffffff", OUTLINE, 1.2),
           line(w / 2 - 3.5, 25, w / 2 + 3.5, 25, PAL["orange"], 2),
           line(w / 2, 21.5, w / 2, 28.5, PAL["orange"], 2)]
    return document(w, h, out)


def pictures() -> dict[str, str]:
    out = {f"ad{i}.png": ad_icon(i) for i in range(1, 15)}
    out["adbanner.png"] = banner()
    out["more_games.png"] = more_games()
    return out


