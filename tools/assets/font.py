"""Moire.ttf: the game's caption font, a subset of Noto Sans CJK SC Bold (SIL OFL 1.1)."""

from __future__ import annotations

import pathlib

from fontTools import subset
from fontTools.ttLib import TTCollection

SOURCE = pathlib.Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc")
SOURCE_LICENCE = pathlib.Path("/usr/share/doc/fonts-noto-cjk/copyright")
FACE = "Noto Sans CJK SC Bold"

# Every caption the game draws: printable ASCII plus the Chinese words it shows.
CHINESE = ('关卡金币时间到继续重试车库选择菜单是否返回买选定放清除全部成绩？暂停第行已略过有'
           '得分剩余秒送达最高幽灵上需要项退出音乐效语言屏按键开静启默认新，取消从「」移来向'
           '右左下油门刹确游戏看截图中文手柄：另一个正用存不保在档自制件误倾斜前进坡头抬起松')
TEXT = "".join(chr(c) for c in range(0x20, 0x7F)) + CHINESE

LICENCE_HEADER = """Moire.ttf is a subset of Noto Sans CJK SC Bold (the Debian package fonts-noto-cjk),
cut down to the characters the game draws and renamed "Moire". Copyright 2014-2021 Adobe
(http://www.adobe.com/), licensed under the SIL Open Font License, Version 1.1, reproduced below.
The subset is made by tools/assets/font.py.

"""


def _face(collection: TTCollection):
    for f in collection.fonts:
        if f["name"].getDebugName(4) == FACE:
            return f
    raise SystemExit(f"{FACE} not found in {SOURCE}")


def _licence_text() -> str:
    lines = SOURCE_LICENCE.read_text(encoding="utf-8").splitlines()
    start = len(lines) - lines[::-1].index("License: SIL-1.1")
    body = []
    for line in lines[start:]:
        if not line.startswith(" "):
            break
        body.append("" if line.strip() == "." else line[1:])
    return "\n".join(body).strip() + "\n"


def write(assets: pathlib.Path) -> None:
    font = _face(TTCollection(str(SOURCE)))
    opts = subset.Options()
    opts.layout_features = ["kern", "liga"]
    opts.name_IDs = ["*"]
    opts.notdef_outline = True
    opts.hinting = True
    sub = subset.Subsetter(opts)
    sub.populate(text=TEXT)
    sub.subset(font)
    name = font["name"]
    for rec in name.names:
        if rec.nameID in (1, 4, 16):
            rec.string = "Moire"
        elif rec.nameID == 6:
            rec.string = "Moire-Bold"
        elif rec.nameID == 3:
            rec.string = "Moire-Bold subset of NotoSansCJKsc-Bold 2.004"
    out = assets / "Moire.ttf"
    # Keep the source's own timestamp so a rebuild gives the same bytes.
    font.recalcTimestamp = False
    font.save(str(out))
    (assets / "Moire.LICENSE.txt").write_text(LICENCE_HEADER + _licence_text(), encoding="utf-8")
    print(f"font: {out.name} {out.stat().st_size} bytes")


