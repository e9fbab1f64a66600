"""The application icon: the truck with cargo on a hill, on a rounded sky tile.

The desktop's menus show it (packaging/icons/), the game's window too (assets/).
"""

from __future__ import annotations

import art_cargo
import art_vehicles
import art_world
import geometry as geo
from svgkit import OUTLINE, PAL, document, embed, lin_grad, path, rect

SIZE = 256
# The sizes the hicolor theme gets as pictures; the SVG is the scalable one.
PNG_SIZES = (48, 64, 128, 256)
# The desktop window's icon (assets/morvalen_icon.png).
WINDOW_SIZE = 128


def icon() -> str:
    s = SIZE
    defs = [lin_grad("isky", [(0, PAL["sky_top"]), (1, PAL["sky_low"])])]
    out = [rect(8, 8, s - 16, s - 16, "url(#isky)", OUTLINE, 8, rx=44)]
    # Clip the ground to the tile so it keeps the rounded corners.
    defs.append(f'<clipPath id="itile"><rect x="12" y="12" width="{s - 24}" '
                f'height="{s - 24}" rx="40"/></clipPath>')
    ground = (f"M0,{s} L0,176 Q64,150 128,168 T{s},160 L{s},{s} Z")
    out.append(f'<g clip-path="url(#itile)">'
               + path(ground, PAL["grass"], OUTLINE, 6)
               + path(f"M0,{s} L0,200 Q64,178 128,194 T{s},188 L{s},{s} Z", PAL["earth"], None)
               + "</g>")
    out.append(art_world._cloud(70, 62, 0.9))
    # The truck a little tilted up the hill, goods piled in its bed as on the splash.
    tw, th = geo.TRUCK_SIZE
    k = 1.28
    cx, cy = 130, 134
    body = []
    for i, (gx, gy, t) in enumerate([(-12, 1, 1), (-30, 12, 11), (-48, 22, 7), (-20, 24, 14)]):
        gw, gh = art_cargo.goods_size(t)
        body.append(embed(art_cargo.goods(t), cx + (gx - gw / 2) * k, cy - (gy + gh / 2) * k,
                          f"ig{i}", k))
    body.append(embed(art_vehicles.truck(1), cx - tw * k / 2, cy - th * k / 2, "it", k))
    ws = art_vehicles.WHEEL_STYLES[1]["size"]
    for i, (wx, wy) in enumerate(geo.WHEEL_CENTRES):
        body.append(embed(art_vehicles.wheel(1), cx + (wx - ws / 2) * k, cy - (wy + ws / 2) * k,
                          f"iw{i}", k))
    out.append(f'<g transform="rotate(-6 {cx} {cy})">' + "".join(body) + "</g>")
    return document(s, s, out, defs)
