"""Boards, buttons, icons, stars and the pictures that carry their own words."""

from __future__ import annotations

import math

from svgkit import (OUTLINE, PAL, circle, document, ellipse, fmt, group, line, path, poly,
                    rect, regular_polygon, star_points, text)

WOOD = "#a8642e"
WOOD_TOP = "#c8844a"
WOOD_LOW = "#8a4f22"


def board(w: int, h: int, base: str = WOOD, top: str = WOOD_TOP, low: str = WOOD_LOW,
          nails: bool = True) -> list[str]:
    """A blank plank; the game writes the caption over it in white."""
    r = min(h * 0.32, 9)
    out = [rect(1, 1, w - 2, h - 2, base, OUTLINE, 2, rx=r),
           rect(3, 2.5, w - 6, h * 0.32, top, None, rx=r * 0.7),
           rect(3, h - 2.5 - h * 0.2, w - 6, h * 0.2, low, None, rx=r * 0.6),
           rect(1, 1, w - 2, h - 2, None, OUTLINE, 2, rx=r)]
    if nails and w > 60:
        for x in (7, w - 7):
            out.append(circle(x, h / 2, 1.6, "#e9c9a0", OUTLINE, 0.8))
    return out


def star(size: int, fill: str, rim: str) -> str:
    c = size / 2
    pts = star_points(c, c + size * 0.04, c - 1, (c - 1) * 0.48)
    out = [poly(pts, fill, OUTLINE, max(1.0, size / 20))]
    if fill != PAL["grey"]:
        inner = star_points(c - size * 0.06, c - size * 0.02, (c - 1) * 0.45, (c - 1) * 0.22)
        out.append(poly(inner, rim, None, extra='opacity="0.55"'))
    return document(size, size, out)


def round_button(size: int, fill: str, icon: list[str]) -> str:
    c = size / 2
    out = [circle(c, c, c - 1, fill, OUTLINE, 2),
           path(f"M{c - c * 0.6},{c - c * 0.35} A{c * 0.7},{c * 0.7} 0 0 1 {c + c * 0.35},"
                f"{c - c * 0.62}", None, "#ffffff", 1.6, extra='opacity="0.5"')]
    return document(size, size, out + icon)


def pill_button(w: int, h: int, fill: str, label: str, icon: list[str]) -> str:
    # The icon owns the left 44 points; the word is centred in the rest.
    r = h / 2 - 1
    size = 19 if len(label) <= 7 else 16
    out = [rect(1, 1, w - 2, h - 2, fill, OUTLINE, 2, rx=r),
           rect(5, 3, w - 10, h * 0.3, "#ffffff", None, rx=h * 0.15, extra='opacity="0.3"'),
           text(44 + (w - 52) / 2, h / 2 + size * 0.36, label, size, "#ffffff", OUTLINE, 3.5)]
    return document(w, h, out + icon)


def notice(w: int, h: int, words: str, fill: str, size: float = 30, under: str = "",
           under_size: float = 16) -> str:
    """A headline on a ribbon, and optionally a smaller line under it."""
    ribbon = [(6, 12), (w - 6, 12), (w - 18, h / 2 + 2), (w - 6, h - 8), (6, h - 8),
              (18, h / 2 + 2)]
    out = [poly(ribbon, fill, OUTLINE, 2),
           rect(18, 14, w - 36, 6, "#ffffff", None, extra='opacity="0.25"')]
    if not under:
        out.append(text(w / 2, h / 2 + size * 0.36 + 2, words, size, "#ffffff", OUTLINE, 4))
        return document(w, h, out)
    # Both lines centred together on the ribbon's middle.
    gap = 5
    top = (h + 4) / 2 - (size * 0.72 + gap + under_size * 0.88) / 2
    out.append(text(w / 2, top + size * 0.72, words, size, "#ffffff", OUTLINE, 4))
    out.append(text(w / 2, top + size * 0.72 + gap + under_size * 0.88, under, under_size,
                    "#ffffff", OUTLINE, 3.5))
    return document(w, h, out)


def hud_coins() -> str:
    out = [ellipse(11, 16, 8.5, 3.5, PAL["gold_dark"], OUTLINE, 1.4),
           ellipse(11, 12.5, 8.5, 3.5, PAL["gold"], OUTLINE, 1.4),
           ellipse(11, 9, 8.5, 3.5, PAL["gold"], OUTLINE, 1.4),
           ellipse(11, 9, 4, 1.5, "#fff1a6", None)]
    return document(22, 22, out)


def hud_cargo() -> str:
    out = [rect(2, 5, 18, 15, PAL["wood"], OUTLINE, 1.6, rx=1.5),
           line(2, 10, 20, 10, PAL["wood_dark"], 1.4),
           rect(9, 5, 4, 5, PAL["cream"], None),
           rect(2, 5, 18, 15, None, OUTLINE, 1.6, rx=1.5)]
    return document(22, 22, out)


def hud_clock(vip: bool) -> str:
    face = PAL["gold"] if vip else "#ffffff"
    rim = PAL["orange"] if vip else PAL["red"]
    out = [rect(9, 1, 4, 3, rim, OUTLINE, 1),
           circle(11, 12.5, 8.6, rim, OUTLINE, 1.6),
           circle(11, 12.5, 6.2, face, OUTLINE, 1),
           line(11, 12.5, 11, 8.5, OUTLINE, 1.4),
           line(11, 12.5, 14, 13.5, OUTLINE, 1.4)]
    if vip:
        out += [circle(18, 5, 4.2, PAL["green"], OUTLINE, 1),
                line(15.8, 5, 20.2, 5, "#ffffff", 1.4), line(18, 2.8, 18, 7.2, "#ffffff", 1.4)]
    return document(22, 22, out)


def progress_board() -> str:
    w, h = 274, 20
    out = [rect(1, 3, w - 2, h - 6, "#2a2330", OUTLINE, 2, rx=7, extra='fill-opacity="0.55"'),
           line(12, h / 2, w - 14, h / 2, "#ffffff", 1, extra='stroke-dasharray="4 5" '
                'opacity="0.35"'),
           rect(4, 5, 3, h - 10, PAL["green"], None, rx=1)]
    # Chequered finish at the right end.
    for i in range(2):
        for j in range(3):
            if (i + j) % 2 == 0:
                out.append(rect(w - 10 + i * 3.5, 5 + j * 3.4, 3.5, 3.4, "#ffffff", None))
    return document(w, h, out)


def lock() -> str:
    w, h = 28, 32
    out = [path("M7,15 L7,10 A7,7 0 0 1 21,10 L21,15", None, OUTLINE, 6),
           path("M7,15 L7,10 A7,7 0 0 1 21,10 L21,15", None, PAL["steel"], 3),
           rect(2, 14, 24, 17, PAL["gold"], OUTLINE, 2, rx=3),
           rect(4, 16, 20, 4, "#fff1a6", None, rx=2, extra='opacity="0.7"'),
           circle(14, 22, 2.6, OUTLINE, None),
           rect(13, 23, 2, 5, OUTLINE, None)]
    return document(w, h, out)


def level_board() -> str:
    s = 64
    out = [rect(1, 1, s - 2, s - 2, PAL["wood"], OUTLINE, 2, rx=6),
           rect(7, 7, s - 14, s - 24, WOOD_LOW, OUTLINE, 1.5, rx=4),
           rect(7, s - 15, s - 14, 9, PAL["wood_dark"], None, rx=3, extra='opacity="0.6"')]
    for x, y in [(4.5, 4.5), (s - 4.5, 4.5), (4.5, s - 4.5), (s - 4.5, s - 4.5)]:
        out.append(circle(x, y, 1.5, "#e9c9a0", OUTLINE, 0.8))
    return document(s, s, out)


def dots() -> dict[str, str]:
    return {"big_dot.png": document(12, 12, [circle(6, 6, 5, "#ffffff", OUTLINE, 1.5,
                                                    extra='fill-opacity="0.6"')]),
            "small_dot.png": document(8, 8, [circle(4, 4, 3.4, PAL["orange"], OUTLINE, 1)])}


def icon_restart(c: float, s: float) -> list[str]:
    return [path(f"M{c + s * 0.45},{c - s * 0.1} A{s * 0.45},{s * 0.45} 0 1 1 {c + s * 0.1},"
                 f"{c - s * 0.44}", None, "#ffffff", s * 0.16),
            poly([(c + s * 0.05, c - s * 0.68), (c + s * 0.42, c - s * 0.44),
                  (c + s * 0.05, c - s * 0.2)], "#ffffff", None)]


def icon_home(c: float, s: float) -> list[str]:
    return [poly([(c - s * 0.55, c), (c, c - s * 0.55), (c + s * 0.55, c)], "#ffffff", None),
            rect(c - s * 0.35, c - s * 0.05, s * 0.7, s * 0.55, "#ffffff", None),
            rect(c - s * 0.1, c + s * 0.15, s * 0.2, s * 0.35, PAL["blue_dark"], None)]


def icon_exit(c: float, s: float) -> list[str]:
    return [rect(c - s * 0.45, c - s * 0.5, s * 0.55, s, None, "#ffffff", s * 0.13),
            line(c - s * 0.05, c, c + s * 0.55, c, "#ffffff", s * 0.16),
            poly([(c + s * 0.62, c), (c + s * 0.32, c - s * 0.25), (c + s * 0.32, c + s * 0.25)],
                 "#ffffff", None)]


def icon_trash(c: float, s: float) -> list[str]:
    return [rect(c - s * 0.5, c - s * 0.42, s, s * 0.14, "#ffffff", None, rx=1),
            rect(c - s * 0.14, c - s * 0.56, s * 0.28, s * 0.14, "#ffffff", None),
            path(f"M{c - s * 0.4},{c - s * 0.22} L{c + s * 0.4},{c - s * 0.22} L{c + s * 0.32},"
                 f"{c + s * 0.56} L{c - s * 0.32},{c + s * 0.56} Z", "#ffffff", None),
            line(c - s * 0.12, c - s * 0.08, c - s * 0.1, c + s * 0.42, PAL["red_dark"], 1.6),
            line(c + s * 0.12, c - s * 0.08, c + s * 0.1, c + s * 0.42, PAL["red_dark"], 1.6)]


def icon_speaker(c: float, s: float, on: bool) -> list[str]:
    out = [path(f"M{c - s * 0.55},{c - s * 0.2} L{c - s * 0.3},{c - s * 0.2} L{c},{c - s * 0.5} "
                f"L{c},{c + s * 0.5} L{c - s * 0.3},{c + s * 0.2} L{c - s * 0.55},{c + s * 0.2} Z",
                "#ffffff", None)]
    if on:
        for r in (0.3, 0.55):
            out.append(path(f"M{c + s * 0.12},{c - s * r} A{s * r},{s * r} 0 0 1 {c + s * 0.12},"
                            f"{c + s * r}", None, "#ffffff", s * 0.12))
    else:
        out.append(line(c + s * 0.15, c - s * 0.25, c + s * 0.6, c + s * 0.25, "#ffffff", s * 0.14))
        out.append(line(c + s * 0.15, c + s * 0.25, c + s * 0.6, c - s * 0.25, "#ffffff", s * 0.14))
    return out


def icon_heart(c: float, s: float) -> list[str]:
    return [path(f"M{c},{c + s * 0.5} C{c - s * 0.9},{c - s * 0.05} {c - s * 0.4},{c - s * 0.75} "
                 f"{c},{c - s * 0.25} C{c + s * 0.4},{c - s * 0.75} {c + s * 0.9},{c - s * 0.05} "
                 f"{c},{c + s * 0.5} Z", "#ffffff", None)]


def icon_share(c: float, s: float) -> list[str]:
    a, b, d = (c - s * 0.4, c), (c + s * 0.4, c - s * 0.4), (c + s * 0.4, c + s * 0.4)
    return [line(*a, *b, "#ffffff", s * 0.12), line(*a, *d, "#ffffff", s * 0.12),
            circle(*a, s * 0.2, "#ffffff", None), circle(*b, s * 0.2, "#ffffff", None),
            circle(*d, s * 0.2, "#ffffff", None)]


def icon_truck(x: float, y: float, s: float, col: str) -> list[str]:
    """Side view of a little truck whose box spans about 2s by 1.2s around (x, y)."""
    return [rect(x - s, y - s * 0.6, s * 1.2, s * 0.9, col, OUTLINE, 1.5, rx=1.5),
            path(f"M{x + s * 0.2},{y + s * 0.3} L{x + s * 0.2},{y - s * 0.4} L{x + s * 0.65},"
                 f"{y - s * 0.4} L{x + s},{y} L{x + s},{y + s * 0.3} Z", col, OUTLINE, 1.5),
            path(f"M{x + s * 0.32},{y - s * 0.28} L{x + s * 0.6},{y - s * 0.28} L{x + s * 0.82},"
                 f"{y - s * 0.02} L{x + s * 0.32},{y - s * 0.02} Z", PAL["glass"], None),
            circle(x - s * 0.55, y + s * 0.38, s * 0.28, "#3f3a46", OUTLINE, 1.4),
            circle(x + s * 0.6, y + s * 0.38, s * 0.28, "#3f3a46", OUTLINE, 1.4)]


def icon_wheel(x: float, y: float, r: float) -> list[str]:
    out = [circle(x, y, r, "#3f3a46", OUTLINE, 1.6), circle(x, y, r * 0.55, PAL["steel"],
                                                            OUTLINE, 1.2)]
    for i in range(5):
        a = math.radians(i * 72 - 90)
        out.append(circle(x + r * 0.3 * math.cos(a), y + r * 0.3 * math.sin(a), r * 0.08,
                          PAL["grey_dark"], None))
    return out


def icon_wrench(c: float, y: float, s: float, notch: str = PAL["orange"]) -> list[str]:
    """An open-ended spanner, turned 45 degrees; the jaw is cut in the button's colour."""
    parts = [rect(-s * 0.1, -s * 0.2, s * 0.2, s * 0.78, "#ffffff", OUTLINE, 1.5, rx=s * 0.08),
             circle(0, -s * 0.32, s * 0.27, "#ffffff", OUTLINE, 1.5),
             rect(-s * 0.1, -s * 0.64, s * 0.2, s * 0.32, notch, None),
             rect(-s * 0.085, -s * 0.25, s * 0.17, s * 0.1, "#ffffff", None)]
    return [group(parts, transform=f"translate({fmt(c)},{fmt(y)}) rotate(45)")]


# The words of the help picture: each side's two lines, then the two lines under both: the
# first climb tips a truck back under held drive, so the first thing to learn is to ease off.
HELP_WORDS = {
    "en": ("BRAKE", "REVERSE", "DRIVE", "FORWARD", "EASE OFF ON THE FIRST CLIMB",
           "TILT THE PHONE TO BALANCE"),
    "zh": ("刹车", "倒车", "前进", "加速", "上第一个坡时松开油门", "倾斜手机保持平衡"),
}


def help_picture(lang: str = "en") -> str:
    brake, reverse, drive, forward, climb, tilt = HELP_WORDS[lang]
    w, h = 280, 90
    out = [rect(1, 1, w - 2, h - 2, "#2a2330", OUTLINE, 2, rx=12, extra='fill-opacity="0.72"'),
           line(w / 2, 8, w / 2, 50, "#ffffff", 1.5, extra='stroke-dasharray="4 4" '
                'opacity="0.6"')]

    def hand(x: float, y: float) -> list[str]:
        return [rect(x - 5, y - 12, 7, 18, "#ffd9b3", OUTLINE, 1.5, rx=3.5),
                rect(x - 9, y - 1, 20, 15, "#ffd9b3", OUTLINE, 1.5, rx=6),
                circle(x - 1.5, y - 14, 7, None, PAL["yellow"], 1.5, extra='opacity="0.8"')]

    # Left half brakes and reverses, right half drives: the picture mirrors the screen.
    out += hand(24, 28) + hand(w - 24, 28)
    out += [poly([(42, 25), (52, 18), (52, 32)], PAL["red"], OUTLINE, 1.5),
            text(94, 24, brake, 15, "#ffffff", None, 0),
            text(94, 40, reverse, 11, "#ffd9b3", None, 0),
            poly([(w - 42, 25), (w - 52, 18), (w - 52, 32)], PAL["green"], OUTLINE, 1.5),
            text(w - 94, 24, drive, 15, "#ffffff", None, 0),
            text(w - 94, 40, forward, 11, "#ffd9b3", None, 0)]
    # The lesson of the first climb: a truck nose up on a slope, a lifted finger.
    out += [path("M18,74 L54,58 L54,74 Z", PAL["green"], OUTLINE, 1.2),
            group(icon_truck(0, 0, 9, PAL["red"]), transform="translate(35,60) rotate(-24)"),
            text(w / 2 + 24, 66, climb, 12, PAL["yellow"], None, 0),
            text(w / 2 + 24, 82, tilt, 10, "#ffd9b3", None, 0)]
    return document(w, h, out)


def title(name: str = "MORVALEN") -> str:
    w, h = 300, 48
    out = [text(w / 2 + 4, 42, name, 44, OUTLINE, None, 0, extra='opacity="0.35"'),
           text(w / 2, 38, name, 44, PAL["yellow"], OUTLINE, 6),
           text(w / 2, 38, name, 44, "url(#tg)", None, 0)]
    from svgkit import lin_grad
    return document(w, h, out, [lin_grad("tg", [(0, "#fff3a0"), (0.55, PAL["yellow"]),
                                                (1, PAL["orange"])])])


def exit_notice(question: str = "LEAVE THE GAME?",
                under: str = "Your trucks will wait for you.") -> str:
    w, h = 260, 70
    out = [rect(1, 1, w - 2, h - 2, PAL["cream"], OUTLINE, 2, rx=12),
           rect(6, 6, w - 12, 8, "#ffffff", None, rx=4),
           text(w / 2, 33, question, 20, PAL["red_dark"], None, 0),
           text(w / 2, 55, under, 12, "#7a4a28", None, 0)]
    return document(w, h, out)


def mission_badge(top: str = "MISSION", low: str = "COMPLETED") -> str:
    w, h = 110, 40
    out = [rect(2, 2, w - 4, h - 4, "#ffffff", PAL["red"], 3, rx=6, extra='fill-opacity="0.85"'),
           rect(6, 6, w - 12, h - 12, None, PAL["red"], 1.2, rx=4),
           text(w / 2, 19, top, 12, PAL["red"], None, 0),
           text(w / 2, 32, low, 12, PAL["red"], None, 0)]
    return document(w, h, out)


def shop_sign() -> str:
    w, h = 110, 36
    out = board(w, h, nails=False)
    out += [circle(15, h / 2, 9, PAL["gold"], OUTLINE, 1.5),
            poly(star_points(15, h / 2 + 0.6, 5.5, 2.4), "#fff7c2", None)]
    return document(w, h, out)


def shop_arrow(right: bool) -> str:
    w, h = 40, 48
    pts = [(8, 6), (34, 24), (8, 42)] if right else [(32, 6), (6, 24), (32, 42)]
    out = [poly(pts, PAL["orange"], OUTLINE, 3),
           poly([(x * 0.6 + (12 if right else 8), y * 0.6 + 9.6) for x, y in pts], "#ffc26b",
                None)]
    return document(w, h, out)


def shop_tab(kind: str) -> str:
    w, h = 64, 40
    out = [rect(1, 1, w - 2, h - 2, PAL["blue"], OUTLINE, 2, rx=9),
           rect(5, 3, w - 10, 10, "#ffffff", None, rx=5, extra='opacity="0.25"')]
    out += icon_truck(w / 2, h / 2 - 1, 14, PAL["red"]) if kind == "truck" else \
        icon_wheel(w / 2, h / 2, 13)
    return document(w, h, out)


def time_card(seconds: int, name: str = "TIME CARD") -> str:
    w, h = 120, 76
    col = PAL["teal"] if seconds == 30 else PAL["purple"]
    out = [rect(1, 1, w - 2, h - 2, col, OUTLINE, 2, rx=9),
           rect(6, 6, w - 12, 16, "#ffffff", None, rx=6, extra='opacity="0.2"'),
           text(w / 2, 19, name, 12, "#ffffff", None, 0),
           circle(30, 47, 17, "#ffffff", OUTLINE, 2),
           line(30, 47, 30, 36, OUTLINE, 2.2), line(30, 47, 38, 50, OUTLINE, 2.2),
           text(80, 57, f"+{seconds}s", 24, PAL["yellow"], OUTLINE, 3.5)]
    return document(w, h, out)


def menu_buttons(play: str, more: str, garage: str, suffix: str) -> dict[str, str]:
    return {
        f"play{suffix}.png": pill_button(170, 36, PAL["green"], play,
                                         [poly([(24, 9), (42, 18), (24, 27)], "#ffffff",
                                               OUTLINE, 2)]),
        f"moregames{suffix}.png": pill_button(170, 36, PAL["blue"], more,
                                              [rect(20 + (i % 2) * 10, 8 + (i // 2) * 10, 8, 8,
                                                    "#ffffff", OUTLINE, 1.2, rx=2)
                                               for i in range(4)]),
        f"garage{suffix}.png": pill_button(170, 36, PAL["orange"], garage,
                                           icon_wrench(29, 19, 26)),
    }


def word_pictures_zh() -> dict[str, str]:
    """The desktop's Chinese pictures, and the English failure notice it shows beside them:
    a screen in one language shows words in that language only."""
    out = menu_buttons("开始", "更多游戏", "车库", "_zh")
    out.update({
        "help_zh.png": help_picture("zh"),
        "morvalen_title_zh.png": title("莫瓦伦"),
        "exitnotice_zh.png": exit_notice("离开游戏？", "你的货车会等着你。"),
        "congratulations_zh.png": notice(300, 60, "恭喜过关！", PAL["green"], 30),
        "gameover_crash_zh.png": notice(300, 60, "货车撞毁！", PAL["red"]),
        "gameover_less_item_zh.png": notice(300, 60, "送货失败", PAL["orange"], 30),
        "gameover_less_item_en.png": notice(300, 60, "DELIVERY FAILED", PAL["orange"], 28),
        "goodjob_zh.png": notice(240, 60, "干得好！", PAL["blue"], 32),
        "mission_completed_zh.png": mission_badge("任务", "完成"),
        "vipcard_zh.png": time_card(30, "时间卡"),
        "vipcard2_zh.png": time_card(60, "时间卡"),
    })
    return out


def pictures() -> dict[str, str]:
    yel, gold = PAL["yellow"], "#fff7c2"
    out = {
        "board1.png": document(140, 24, board(140, 24)),
        "board2.png": document(84, 28, board(84, 28)),
        "board3.png": document(100, 28, board(100, 28)),
        "levelboard1.png": level_board(),
        "yellowstar.png": star(14, yel, gold),
        "greystar.png": star(14, PAL["grey"], PAL["grey"]),
        "yellowstarbig.png": star(34, yel, gold),
        "greystarbig.png": star(34, PAL["grey"], PAL["grey"]),
        "lock.png": lock(),
        "coins.png": hud_coins(),
        "cargo.png": hud_cargo(),
        "clock.png": hud_clock(False),
        "clockvip.png": hud_clock(True),
        "progress_board.png": progress_board(),
        "restart.png": round_button(32, PAL["green"], icon_restart(16, 16)),
        "exit.png": round_button(32, PAL["red"], icon_exit(15, 14)),
        "menu.png": round_button(40, PAL["blue"], icon_home(20, 20)),
        "clearscores.png": round_button(40, PAL["red"], icon_trash(20, 20)),
        "effectOnNormal.png": round_button(32, PAL["teal"], icon_speaker(17, 16, True)),
        "effectOffNormal.png": round_button(32, PAL["grey_dark"], icon_speaker(15, 16, False)),
        "facebookNormal.png": round_button(32, PAL["pink"], icon_heart(16, 16)),
        "twitterNormal.png": round_button(32, PAL["blue"], icon_share(16, 16)),
        "help.png": help_picture(),
        "morvalen_title.png": title(),
        "exitnotice.png": exit_notice(),
        "congratulations.png": notice(300, 60, "CONGRATULATIONS!", PAL["green"], 27),
        "gameover_crash.png": notice(300, 60, "TRUCK WRECKED!", PAL["red"]),
        # One notice for a time-out and for too few goods, so it names neither, in both of
        # the game's languages.
        "gameover_less_item.png": notice(300, 72, "DELIVERY FAILED", PAL["orange"], 24,
                                         "送货失败", 18),
        "goodjob.png": notice(240, 60, "GOOD JOB!", PAL["blue"], 32),
        "mission_completed.png": mission_badge(),
        "shop_current.png": shop_sign(),
        "shop_left.png": shop_arrow(False),
        "shop_right.png": shop_arrow(True),
        "shop_truck.png": shop_tab("truck"),
        "shop_wheel.png": shop_tab("wheel"),
        "vipcard.png": time_card(30),
        "vipcard2.png": time_card(60),
    }
    out.update(menu_buttons("PLAY", "MORE GAMES", "GARAGE", ""))
    out.update(word_pictures_zh())
    out.update(dots())
    return out


__all__ = ["pictures", "board", "icon_truck", "icon_wheel", "regular_polygon"]
