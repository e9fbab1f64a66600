"""Small SVG vocabulary shared by every picture: one outline colour, one palette, one font."""

from __future__ import annotations

import math
from typing import Iterable, Sequence

Point = tuple[float, float]

OUTLINE = "#2a2330"
FONT = "Noto Sans CJK SC"

PAL = {
    "sky_top": "#7cc8ef",
    "sky_low": "#d9f3fb",
    "grass": "#6cc24a",
    "grass_dark": "#4a9630",
    "grass_light": "#a3e26f",
    "earth": "#b9814d",
    "earth_dark": "#8d5b33",
    "earth_light": "#d29c63",
    "rock": "#a39790",
    "rock_dark": "#7b6f69",
    "wood": "#c98b4e",
    "wood_dark": "#96602f",
    "wood_light": "#e3ad70",
    "red": "#e8473f",
    "red_dark": "#b52f2a",
    "orange": "#f5962a",
    "yellow": "#ffd23f",
    "green": "#5cc15a",
    "green_dark": "#3b8f3a",
    "blue": "#3b8fd9",
    "blue_dark": "#2a64a3",
    "navy": "#2d4a7a",
    "purple": "#8e5cc9",
    "teal": "#2bb5a7",
    "pink": "#f06292",
    "gold": "#ffc928",
    "gold_dark": "#d9921a",
    "grey": "#a7b0ba",
    "grey_dark": "#5e6773",
    "steel": "#cfd6de",
    "white": "#ffffff",
    "cream": "#fff4dc",
    "black": "#2a2330",
    "glass": "#bfe9ff",
    "brown": "#7a4a28",
}


def fmt(v: float) -> str:
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points: Iterable[Point]) -> str:
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def style(fill: str | None, stroke: str | None, sw: float, extra: str = "") -> str:
    parts = [f'fill="{fill or "none"}"']
    if stroke and sw > 0:
        parts.append(f'stroke="{stroke}" stroke-width="{fmt(sw)}" '
                     'stroke-linejoin="round" stroke-linecap="round"')
    if extra:
        parts.append(extra)
    return " ".join(parts)


def path(d: str, fill: str | None, stroke: str | None = OUTLINE, sw: float = 2,
         extra: str = "") -> str:
    return f'<path d="{d}" {style(fill, stroke, sw, extra)}/>'


def poly(points: Sequence[Point], fill: str | None, stroke: str | None = OUTLINE,
         sw: float = 2, extra: str = "") -> str:
    return f'<polygon points="{pts(points)}" {style(fill, stroke, sw, extra)}/>'


def polyline(points: Sequence[Point], stroke: str = OUTLINE, sw: float = 2,
             extra: str = "") -> str:
    return f'<polyline points="{pts(points)}" {style(None, stroke, sw, extra)}/>'


def rect(x: float, y: float, w: float, h: float, fill: str | None,
         stroke: str | None = OUTLINE, sw: float = 2, rx: float = 0,
         extra: str = "") -> str:
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" '
            f'rx="{fmt(rx)}" {style(fill, stroke, sw, extra)}/>')


def circle(cx: float, cy: float, r: float, fill: str | None,
           stroke: str | None = OUTLINE, sw: float = 2, extra: str = "") -> str:
    return (f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" '
            f'{style(fill, stroke, sw, extra)}/>')


def ellipse(cx: float, cy: float, rx: float, ry: float, fill: str | None,
            stroke: str | None = OUTLINE, sw: float = 2, extra: str = "") -> str:
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
            f'{style(fill, stroke, sw, extra)}/>')


def line(x1: float, y1: float, x2: float, y2: float, stroke: str = OUTLINE,
         sw: float = 2, extra: str = "") -> str:
    return (f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" '
            f'{style(None, stroke, sw, extra)}/>')


def text(x: float, y: float, s: str, size: float, fill: str = "#ffffff",
         stroke: str | None = OUTLINE, sw: float = 3, anchor: str = "middle",
         weight: str = "bold", extra: str = "") -> str:
    """Text whose baseline is y; the outline is painted under the fill."""
    outline = ""
    if stroke and sw > 0:
        outline = (f'stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" '
                   'paint-order="stroke"')
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{FONT}" font-size="{fmt(size)}" '
            f'font-weight="{weight}" text-anchor="{anchor}" fill="{fill}" {outline} '
            f'{extra}>{s}</text>')


def group(body: Iterable[str] | str, transform: str = "", extra: str = "") -> str:
    inner = body if isinstance(body, str) else "\n".join(body)
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t} {extra}>\n{inner}\n</g>"


def lin_grad(gid: str, stops: Sequence[tuple[float, str]], x1: float = 0, y1: float = 0,
             x2: float = 0, y2: float = 1) -> str:
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" '
            f'y2="{fmt(y2)}">{s}</linearGradient>')


def rad_grad(gid: str, stops: Sequence[tuple[float, str, float]]) -> str:
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>'
                for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">{s}</radialGradient>'


def document(w: int, h: int, body: Iterable[str] | str, defs: Iterable[str] = ()) -> str:
    inner = body if isinstance(body, str) else "\n".join(body)
    d = "".join(defs)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n<defs>{d}</defs>\n{inner}\n</svg>\n')


def star_points(cx: float, cy: float, r_out: float, r_in: float, n: int = 5,
                rot: float = -90) -> list[Point]:
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def regular_polygon(cx: float, cy: float, r: float, n: int, rot: float = -90) -> list[Point]:
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)),
             cy + r * math.sin(math.radians(rot + i * 360 / n))) for i in range(n)]


def gear_path(cx: float, cy: float, r_out: float, r_in: float, teeth: int) -> str:
    pts_: list[Point] = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts_.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts_) + " Z"


class Frame:
    """Maps game points (origin at the picture centre, y up) to picture pixels (y down)."""

    def __init__(self, w: float, h: float, ox: float | None = None, oy: float | None = None):
        self.w, self.h = w, h
        self.ox = w / 2 if ox is None else ox
        self.oy = h / 2 if oy is None else oy

    def p(self, x: float, y: float) -> Point:
        return (self.ox + x, self.oy - y)

    def ps(self, points: Iterable[Point]) -> list[Point]:
        return [self.p(x, y) for x, y in points]


def smooth_closed(points: Sequence[Point], t: float = 0.18) -> str:
    """Closed path through the points with softened corners (quadratic joins)."""
    n = len(points)
    out = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        a = (p1[0] + (p0[0] - p1[0]) * t, p1[1] + (p0[1] - p1[1]) * t)
        b = (p1[0] + (p2[0] - p1[0]) * t, p1[1] + (p2[1] - p1[1]) * t)
        out.append(("M" if i == 0 else "L") + f"{fmt(a[0])},{fmt(a[1])}")
        out.append(f"Q{fmt(p1[0])},{fmt(p1[1])} {fmt(b[0])},{fmt(b[1])}")
    return " ".join(out) + " Z"


def embed(doc: str, x: float, y: float, prefix: str, scale: float = 1.0,
          transform: str = "") -> str:
    """Places a whole picture inside another one; its ids get a prefix so they stay unique."""
    import re
    m = re.search(r'width="(\d+)" height="(\d+)"', doc)
    w, h = int(m.group(1)), int(m.group(2))
    inner = doc[doc.index(">", doc.index("<svg")) + 1:doc.rindex("</svg>")]
    inner = re.sub(r'id="([^"]+)"', lambda mm: f'id="{prefix}{mm.group(1)}"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", lambda mm: f"url(#{prefix}{mm.group(1)})", inner)
    t = f' transform="{transform}"' if transform else ""
    return (f'<g{t}><svg x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w * scale)}" '
            f'height="{fmt(h * scale)}" viewBox="0 0 {w} {h}" overflow="visible">{inner}</svg></g>')
