"""Screen mock-ups for the contact sheet: the pictures placed as the screens place them.

Only for review: captions are drawn in the system copy of the caption font's source.
"""

from __future__ import annotations

import base64
import math
import pathlib
import struct

import geometry as geo
from svgkit import FONT, fmt, polyline, rect

H = 320


class Screen:
    def __init__(self, assets: pathlib.Path, w: int):
        self.assets = assets
        self.W = w
        self.parts: list[str] = []

    def size(self, name: str) -> tuple[int, int]:
        return struct.unpack(">II", (self.assets / name).read_bytes()[16:24])

    def put(self, name: str, x: float, y: float, ax: float = 0.5, ay: float = 0.5,
            scale: float = 1.0, rot: float = 0.0, opacity: float = 1.0) -> tuple[float, float]:
        """Places a picture with its anchor at (x, y), y up; rot is clockwise degrees."""
        w, h = self.size(name)
        uri = base64.b64encode((self.assets / name).read_bytes()).decode()
        sx, sy = x, H - y
        t = f"translate({fmt(sx)},{fmt(sy)})"
        if rot:
            t += f" rotate({fmt(rot)})"
        if scale != 1:
            t += f" scale({fmt(scale)})"
        self.parts.append(f'<image transform="{t}" x="{fmt(-ax * w)}" y="{fmt(-(1 - ay) * h)}" '
                          f'width="{w}" height="{h}" opacity="{fmt(opacity)}" '
                          f'href="data:image/png;base64,{uri}"/>')
        return w, h

    def caption(self, s: str, x: float, y: float, size: float = 14, fill: str = "#ffffff"):
        self.parts.append(f'<text x="{fmt(x)}" y="{fmt(H - y + size * 0.36)}" '
                          f'font-family="{FONT}" font-weight="bold" font-size="{fmt(size)}" '
                          f'text-anchor="middle" fill="{fill}">{s}</text>')

    def button(self, name: str, text_: str, x: float, y: float, size: float = 14):
        w, h = self.put(name, x, y)
        if text_:
            self.caption(text_, x, y, size)
        return w, h

    def column(self, names: list[tuple[str, str]], x: float, y: float, pad: float,
               ax: float = 0.5) -> None:
        hs = [self.size(n)[1] for n, _ in names]
        top = y + (sum(hs) + pad * (len(names) - 1)) / 2
        for (n, t), h in zip(names, hs):
            w, _ = self.put(n, x, top - h / 2, ax=ax)
            if t:
                self.caption(t, x + (0.5 - ax) * w, top - h / 2)
            top -= h + pad

    def row(self, names: list[tuple[str, str]], x: float, y: float, pad: float) -> None:
        ws = [self.size(n)[0] for n, _ in names]
        left = x - (sum(ws) + pad * (len(names) - 1)) / 2
        for (n, t), w in zip(names, ws):
            self.button(n, t, left + w / 2, y)
            left += w + pad

    def svg(self) -> str:
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.W}" height="{H}" '
                f'viewBox="0 0 {self.W} {H}"><rect width="{self.W}" height="{H}" '
                f'fill="#000"/>{"".join(self.parts)}</svg>')


def truck_with_wheels(s: Screen, truck: int, wheel: int, x: float, y: float, z_goods=()):
    tn = "truck.png" if truck == 1 else f"truck{truck}.png"
    wn = "wheel.png" if wheel == 1 else f"wheel{wheel}.png"
    for name, gx, gy in z_goods:
        s.put(name, x + gx, y + gy)
    s.put(tn, x, y)
    for cx, cy in geo.WHEEL_CENTRES:
        s.put(wn, x + cx, y + cy)


def hill(s: Screen, pts: list[tuple[float, float]]) -> None:
    """A stretch of ground drawn the way the level draws its hill: fill, then the grass band."""
    uri2 = base64.b64encode((s.assets / "terrain2.png").read_bytes()).decode()
    uri1 = base64.b64encode((s.assets / "terrain1.png").read_bytes()).decode()
    d = f"M{fmt(pts[0][0])},{H} " + " ".join(f"L{fmt(x)},{fmt(H - y)}" for x, y in pts) + \
        f" L{fmt(pts[-1][0])},{H} Z"
    s.parts.append(f'<defs><pattern id="fill{s.W}" width="128" height="128" '
                   f'patternUnits="userSpaceOnUse" y="{H % 128}"><image width="128" height="128" '
                   f'href="data:image/png;base64,{uri2}"/></pattern>'
                   f'<pattern id="band{s.W}" width="64" height="11" patternUnits="userSpaceOnUse">'
                   f'<image width="64" height="64" href="data:image/png;base64,{uri1}"/>'
                   f'</pattern></defs>')
    s.parts.append(f'<path d="{d}" fill="url(#fill{s.W})"/>')
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        a = math.degrees(math.atan2(y1 - y0, x1 - x0))
        length = math.hypot(x1 - x0, y1 - y0)
        s.parts.append(f'<rect transform="translate({fmt(x0)},{fmt(H - y0)}) rotate({fmt(-a)})" '
                       f'x="-1" y="-10" width="{fmt(length + 2)}" height="11" '
                       f'fill="url(#band{s.W})"/>')


def game(assets: pathlib.Path, w: int, result: str | None = None) -> str:
    s = Screen(assets, w)
    W = w
    s.put("background_game.png", 0, 0, 0, 0)
    fw, fh = s.size("foreground_game_0.png")
    for k in range(0, W, fw):
        s.put("foreground_game_0.png", k - 10, 0, 0, 0)
    ground = 70
    s.put("tree7.png", 40, ground, 0.5, 0.1)
    s.put("tree2.png", 330, ground + 40, 0.5, 0.1)
    s.put("shelf.png", 0.35 * 156, ground + 85)
    s.put("go.png", W * 0.43, ground, 0, 0)
    s.put("reward.png", 300, ground + 80)
    s.put("reward2.png", 420, ground + 95)
    truck_with_wheels(s, 1, 1, W * 0.25, ground + 45,
                      [("goods1.png", -40, 8), ("goods4.png", -22, 0), ("goods11.png", -56, 20),
                       ("goods7.png", -12, 14)])
    s.put("goods3.png", 60, ground + 160)
    hill(s, [(-5, ground), (W * 0.5, ground), (W * 0.75, ground + 40), (W + 5, ground + 40)])
    hud(s, level=1 if result is None else 3)
    if result:
        overlay(s, result)
    return s.svg()


def hud(s: Screen, level: int) -> None:
    W = s.W
    rw, _ = s.size("restart.png")
    ew, _ = s.size("exit.png")
    s.put("restart.png", W * 0.01 + rw * 0.5, H * 0.05)
    s.put("exit.png", W * 0.99 - ew * 0.5, H * 0.05)
    y = H * 0.948
    for board, icon, x, text_ in [("board2.png", None, 0.1, f"关卡{level}"),
                                  ("board2.png", "coins.png", 0.3, "      120"),
                                  ("board3.png", "cargo.png", 0.5, "      8 / 2"),
                                  ("board2.png", "clock.png", 0.7, "      87")]:
        bw, _ = s.button(board, text_, W * x, y)
        if icon:
            iw, _ = s.size(icon)
            s.put(icon, W * x - bw * 0.5 + iw * 0.6, y)
    s.put("progress_board.png", W * 0.5, H * 0.05)
    prof = [((W - 250) / 2 + i * 25, H * 0.04 + 5 + 5 * math.sin(i)) for i in range(11)]
    s.parts.append(polyline([(x, H - y) for x, y in prof], "#e6e6e6", 2,
                            extra='stroke-opacity="0.5"'))
    tw, _ = s.size("progress_truck.png")
    s.put("progress_truck.png", W * 0.5 - 125 + 0.3 * 250, H * 0.05)
    if level == 1:
        s.put("help.png", W * 0.5, H * 0.75)


def overlay(s: Screen, result: str) -> None:
    W = s.W
    s.parts.append(rect(0, 0, W, H, "#000000", None, extra='opacity="0.25"'))
    first = "继续" if result != "gameover_crash.png" else "重试"
    second = "重试" if result != "gameover_crash.png" else "菜单"
    s.column([("board1.png", first), ("board1.png", second), ("board1.png", "车库"),
              ("board1.png", "选择关卡")], W * 0.5, H * 0.35, H * 0.03)
    s.put(result, W * 0.5, H * 0.75)
    if result == "goodjob.png":
        s.put("mission_completed.png", W * 0.8, H * 0.6, rot=-45)
    if result != "gameover_crash.png":
        for k, x in enumerate((0.4, 0.5, 0.6)):
            s.put("yellowstarbig.png" if k < 2 else "greystarbig.png", W * x, H * 0.6)


def main_menu(assets: pathlib.Path, w: int, exit_question: bool = False) -> str:
    s = Screen(assets, w)
    W = w
    s.put("background_menu.png", W * 0.5, H * 0.5)
    # The demonstration truck on its ground, resting on its wheels.
    gx = 3.0
    gy = H / 2 - 1.6 * 32 + 26 + 18 + 2
    truck_with_wheels(s, 2, 3, W / 2 + gx * 32 - 150, gy)
    _, th = s.size("morvalen_title.png")
    if not exit_question:
        s.put("morvalen_title.png", W * 0.5, H - 2 * th)
        s.column([("play.png", ""), ("moregames.png", ""), ("garage.png", "")], W * 0.5, H * 0.38,
                 s.size("moregames.png")[1] * 0.5, ax=0.0)
    s.put("effectOnNormal.png", W * 0.15, H * 0.08)
    fw, _ = s.size("facebookNormal.png")
    s.row([("facebookNormal.png", ""), ("twitterNormal.png", "")], W * 0.9, H * 0.08, fw * 0.5)
    if exit_question:
        s.put("exitnotice.png", W * 0.5, H * 0.75)
        s.row([("board3.png", "是"), ("board3.png", "否")], W * 0.5, H * 0.5, 64)
    _, bh = s.size("adbanner.png")
    by = H - bh * 0.5
    s.put("adbanner.png", W * 0.5, by)
    s.put("more_games.png", W * 0.5 + 126, by)
    s.row([("ad12.png", ""), ("ad11.png", ""), ("ad13.png", ""), ("ad9.png", "")], W * 0.5, by, 18)
    return s.svg()


def level_select(assets: pathlib.Path, w: int) -> str:
    s = Screen(assets, w)
    W = w
    s.put("background_level.png", 0, 0, 0, 0)
    for i in range(10):
        x = W / 6 + (i % 5) * W / 6
        y = H * 0.7 - (i // 5) * H * 0.25
        bw, bh = s.put("levelboard1.png", x, y)
        if i < 4:
            s.caption(str(i + 1), x, y - bh / 2 + 0.6 * bh, 20)
            for k, fx in enumerate((0.25, 0.5, 0.75)):
                st = "yellowstar.png" if k < 3 - i % 3 and i < 3 else "greystar.png"
                s.put(st, x - bw / 2 + fx * bw, y - bh / 2 + 0.2 * bh)
        else:
            s.parts.append(rect(x - bw / 2, H - y - bh / 2, bw, bh, "#000", None,
                                extra='opacity="0.2"'))
            s.put("lock.png", x, y)
    mw, mh = s.size("menu.png")
    s.put("menu.png", W * 0.99 - 0.5 * mw, H * 0.02 + 0.5 * mh)
    cw, ch = s.size("clearscores.png")
    s.put("clearscores.png", W * 0.01 + 0.5 * cw, H * 0.02 + 0.5 * ch)
    d, _ = s.size("big_dot.png")
    for c in range(5):
        s.put("big_dot.png", W * 0.5 - 3 * d + c * 1.5 * d, H * 0.05)
    s.put("small_dot.png", W * 0.5 - 3 * d, H * 0.05)
    return s.svg()


def shop(assets: pathlib.Path, w: int, product: str = "truck2.png") -> str:
    s = Screen(assets, w)
    W = w
    s.put("background_wall.png", W * 0.5, H * 0.38)
    s.put(product, W * 0.5, H * 0.38)
    s.put("background_shop.png", W * 0.5, H * 0.5)
    s.put("shop_current.png", W * 0.5, H * 0.92, rot=6)
    s.caption("100", W * 0.5, H * 0.92)
    bw, _ = s.size("board2.png")
    s.button("board2.png", "返回", W * 0.99 - 0.5 * bw, H * 0.05)
    s.button("board2.png", "菜单", W * 0.01 + 0.5 * bw, H * 0.05)
    s.row([("shop_left.png", ""), ("shop_right.png", "")], W * 0.5, H * 0.35, 344)
    s.button("board2.png", "买", W * 0.5, H * 0.12)
    s.parts.append(rect(W * 0.5 - bw / 2, H - H * 0.12 - 14, bw, 28, "#000", None,
                        extra='opacity="0.2"'))
    s.row([("shop_truck.png", ""), ("shop_wheel.png", "")], W * 0.5, H * 0.75, 20)
    s.caption("2000 金币", W * 0.5, H * 0.22, 14, "#ffe204")
    lw, lh = s.size("lock.png")
    s.put("lock.png", W * 0.5 + 4 * lw, H * 0.22 + 3.25 * lh, scale=0.6)
    return s.svg()


def all_mockups(assets: pathlib.Path) -> list[tuple[str, int, str]]:
    out = []
    for w in (568, 480):
        out += [(f"game {w}x320", w, game(assets, w)),
                (f"result {w}x320", w, game(assets, w, "congratulations.png")),
                (f"last level {w}x320", w, game(assets, w, "goodjob.png")),
                (f"main menu {w}x320", w, main_menu(assets, w)),
                (f"exit question {w}x320", w, main_menu(assets, w, True)),
                (f"level select {w}x320", w, level_select(assets, w)),
                (f"garage {w}x320", w, shop(assets, w)),
                (f"garage wheels {w}x320", w, shop(assets, w, "wheel6.png"))]
    return out


