"""Full-screen pictures: splash, menu, level select and the garage."""

from __future__ import annotations

import art_cargo
import art_vehicles
import art_world
import geometry as geo
from svgkit import (OUTLINE, PAL, circle, document, embed, fmt, group, lin_grad, line, path,
                    poly, rect, text)

W, H = 568, 320


def _sky(defs: list[str], top: str = PAL["sky_top"], low: str = PAL["sky_low"]) -> str:
    defs.append(lin_grad("sky", [(0, top), (1, low)]))
    return rect(0, 0, W, H, "url(#sky)", None)


def _truck_on_wheels(index: int, wheel: int, x: float, y: float, prefix: str,
                     scale: float = 1.0) -> list[str]:
    """A truck picture with its wheels where the physics puts them; (x, y) is the body centre."""
    tw, th = geo.TRUCK_SIZE
    ws = art_vehicles.WHEEL_STYLES[wheel]["size"]
    out = [embed(art_vehicles.truck(index), x - tw * scale / 2, y - th * scale / 2,
                 prefix + "t", scale)]
    for i, (cx, cy) in enumerate(geo.WHEEL_CENTRES):
        out.append(embed(art_vehicles.wheel(wheel), x + (cx - ws / 2) * scale,
                         y - (cy + ws / 2) * scale, f"{prefix}w{i}", scale))
    return out


def _hills(defs: list[str]) -> list[str]:
    return [path(art_world._ridge(W, 190, [(20, 2, 0.3), (10, 5, 1.1)], H), "#a9c9e6", None),
            path(art_world._ridge(W, 222, [(14, 3, 2.2), (7, 7, 0.4)], H), "#8fc79a", None)]


def splash(name: str = "MORVALEN", tagline: str = "DELIVER THE GOODS!") -> str:
    defs: list[str] = []
    out = [_sky(defs)] + _hills(defs)
    out.append(rect(0, 250, W, 70, PAL["grass"], OUTLINE, 2))
    out.append(rect(0, 262, W, 58, PAL["earth"], None))
    out.append(rect(0, 250, W, 12, PAL["grass"], None))
    out.append(line(0, 262, W, 262, PAL["grass_dark"], 3))
    out += [art_world._cloud(90, 70, 1.2), art_world._cloud(470, 50, 1.0)]
    # Cargo sits in the bed, behind the truck as in the game.
    tx, ty, k = 300, 187, 1.35
    for i, (gx, gy, t) in enumerate([(-12, 1, 1), (-30, 12, 11), (3, 12, 4), (-48, 22, 7),
                                     (-20, 24, 14)]):
        gw, gh = art_cargo.goods_size(t)
        out.append(embed(art_cargo.goods(t), tx + (gx - gw / 2) * k, ty - (gy + gh / 2) * k,
                         f"g{i}", k))
    out += _truck_on_wheels(1, 1, tx, ty, "s", k)
    out += [text(W / 2 + 4, 132, name, 72, OUTLINE, None, 0, extra='opacity="0.3"'),
            text(W / 2, 126, name, 72, PAL["yellow"], OUTLINE, 8),
            text(W / 2, 160, tagline, 20, "#ffffff", OUTLINE, 4)]
    return document(W, H, out, defs)


def background_menu() -> str:
    defs: list[str] = []
    out = [_sky(defs), circle(90, 60, 26, "#ffe066", OUTLINE, 2)] + _hills(defs)
    out += [art_world._cloud(200, 60, 1.0), art_world._cloud(430, 90, 0.8)]
    # The ground follows the demonstration truck's physics edges.
    ground = [(W / 2 + x * 32, H / 2 - y * 32) for x, y in geo.MENU_GROUND_M[1:-1]]
    ground = [(-4, ground[0][1])] + ground + [(W + 4, ground[-1][1])]
    fill = ground + [(W + 4, H + 4), (-4, H + 4)]
    out.append(poly(fill, PAL["earth"], None))
    out.append(path("M" + " L".join(f"{fmt(x)},{fmt(y + 5)}" for x, y in ground), None,
                    PAL["grass_dark"], 12))
    out.append(path("M" + " L".join(f"{fmt(x)},{fmt(y + 2)}" for x, y in ground), None,
                    PAL["grass"], 8))
    out.append(path("M" + " L".join(f"{fmt(x)},{fmt(y - 2)}" for x, y in ground), None,
                    OUTLINE, 2))
    for x, y, r in [(60, 280, 6), (150, 300, 4), (420, 290, 7), (520, 300, 5), (300, 305, 5)]:
        out.append(circle(x, y, r, PAL["earth_dark"], None))
    out.append(embed(art_world.tree(1), 40, ground[1][1] - 72, "tr1"))
    out.append(embed(art_world.tree(2), 500, ground[-2][1] - 88, "tr2"))
    return document(W, H, out, defs)


def background_level() -> str:
    defs: list[str] = []
    out = [_sky(defs, "#6fb9e6", "#cdeefa")] + _hills(defs)
    out += [art_world._cloud(70, 50, 0.9), art_world._cloud(300, 34, 0.7),
            art_world._cloud(500, 70, 0.8)]
    out.append(rect(0, 262, W, 58, "#7fc468", None))
    out.append(path("M0,300 Q140,270 284,286 T568,276 L568,320 L0,320 Z", "#d2b48a", None))
    out.append(path("M0,300 Q140,270 284,286 T568,276", None, "#b8956a", 2))
    return document(W, H, out, defs)


# The shop front's opening, where the product on show is seen (picture coordinates).
SHOP_OPENING = (164, 130, 404, 240)


def background_shop(name: str = "GARAGE") -> str:
    x0, y0, x1, y1 = SHOP_OPENING
    out = []
    facade = (f"M0,0 L{W},0 L{W},{H} L0,{H} Z M{x0},{y0} L{x0},{y1} L{x1},{y1} L{x1},{y0} Z")
    out.append(path(facade, "#c9694a", None, extra='fill-rule="evenodd"'))
    bricks = []
    for row, y in enumerate(range(0, H, 12)):
        off = 0 if row % 2 == 0 else 14
        bricks.append(line(0, y, W, y, "#a9523a", 1.5))
        for x in range(-off, W, 28):
            bricks.append(line(x, y, x, y + 12, "#a9523a", 1.5))
    out.append(f'<clipPath id="front"><path d="{facade}" clip-rule="evenodd" '
               'fill-rule="evenodd"/></clipPath>')
    out.append(group(bricks, extra='clip-path="url(#front)"'))
    # Door frame, lintel with the name, rolled-up door and the counter for the price line.
    out.append(rect(x0 - 10, y0 - 32, x1 - x0 + 20, y1 - y0 + 42, None, OUTLINE, 2))
    out.append(rect(x0 - 10, y0 - 32, x1 - x0 + 20, 24, PAL["navy"], OUTLINE, 2, rx=3))
    out.append(text((x0 + x1) / 2, y0 - 14, name, 18, PAL["yellow"], OUTLINE, 3))
    out.append(rect(x0 - 2, y0 - 8, x1 - x0 + 4, 10, "#8f98a3", OUTLINE, 2))
    out.append(rect(x0 - 10, y0, 8, y1 - y0, "#e6e0d6", OUTLINE, 2))
    out.append(rect(x1 + 2, y0, 8, y1 - y0, "#e6e0d6", OUTLINE, 2))
    out.append(rect(x0 - 20, y1, x1 - x0 + 40, 24, "#3a3340", OUTLINE, 2, rx=4))
    out.append(rect(0, H - 36, W, 36, "#7b6f69", OUTLINE, 2))
    for x in range(0, W, 40):
        out.append(line(x, H - 36, x, H, "#675c57", 1.5))
    # Lamps beside the door.
    for x in (x0 - 40, x1 + 40):
        out.append(rect(x - 5, y0 + 10, 10, 16, PAL["grey_dark"], OUTLINE, 1.5, rx=2))
        out.append(circle(x, y0 + 30, 7, "#fff6a8", OUTLINE, 1.5))
    return document(W, H, out)


def background_wall() -> str:
    out = [rect(0, 0, W, H, "#5f6b7a", None),
           rect(0, 0, W, 40, "#4d5766", None)]
    # Pegboard with tools, seen behind the product through the shop door.
    out.append(rect(150, 92, 268, 70, "#c9a46c", OUTLINE, 2, rx=3))
    for x in range(160, 418, 12):
        for y in range(100, 160, 12):
            out.append(circle(x, y, 1.2, "#9c7a48", None))
    out += [path("M180,104 l6,0 l0,24 l-6,0 Z", PAL["red"], OUTLINE, 1.5),
            circle(250, 118, 10, None, OUTLINE, 4), rect(300, 102, 6, 34, PAL["grey"], OUTLINE,
                                                         1.5),
            rect(380, 104, 24, 8, PAL["blue"], OUTLINE, 1.5, rx=2)]
    # The lift the products stand on, and the floor.
    out.append(rect(0, 196, W, H - 196, "#4a4450", None))
    out.append(line(0, 196, W, 196, OUTLINE, 2))
    out.append(rect(170, 182, 228, 10, PAL["yellow"], OUTLINE, 2, rx=2))
    for x in range(178, 396, 16):
        out.append(poly([(x, 183), (x + 6, 183), (x + 2, 191), (x - 4, 191)], OUTLINE, None))
    out.append(rect(276, 192, 16, 8, PAL["grey_dark"], OUTLINE, 2))
    return document(W, H, out)


def pictures() -> dict[str, str]:
    return {"Default.png": splash(), "background_menu.png": background_menu(),
            "background_level.png": background_level(), "background_shop.png": background_shop(),
            "background_wall.png": background_wall(),
            # The desktop's Chinese ones.
            "Default_zh.png": splash("莫瓦伦", "把货送到！"),
            "background_shop_zh.png": background_shop("车库")}
