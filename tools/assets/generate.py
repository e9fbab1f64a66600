"""Regenerates every file in assets/ and the contact sheet from the sources in this folder.

Pictures: SVG written by the art_* modules, rasterised by rsvg-convert at one pixel per point.
Sounds: sox synthesis, lame encoding. Font: a fontTools subset. Particles: a property list.

Also writes screen_mockups.png: the screens laid out as the game does, for review.

Also writes the application icon into packaging/icons/.

Usage: generate.py [--only pictures|icon|sounds|font|particles|sheet] [--match SUBSTRING]
"""

from __future__ import annotations

import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
ASSETS = ROOT / "assets"
sys.path.insert(0, str(HERE))

import art_ads  # noqa: E402
import art_cargo  # noqa: E402
import art_icon  # noqa: E402
import art_screens  # noqa: E402
import art_ui  # noqa: E402
import art_vehicles  # noqa: E402
import art_world  # noqa: E402
import contact_sheet  # noqa: E402
import font  # noqa: E402
import particles  # noqa: E402
import sounds  # noqa: E402

MODULES = [art_vehicles, art_cargo, art_world, art_ui, art_screens, art_ads]


def all_pictures() -> dict[str, str]:
    pics: dict[str, str] = {}
    for mod in MODULES:
        for name, svg in mod.pictures().items():
            if name in pics:
                raise SystemExit(f"picture {name} is made twice")
            pics[name] = svg
    return pics


def svg_size(svg: str) -> tuple[int, int]:
    m = re.search(r'<svg[^>]*width="(\d+)" height="(\d+)"', svg)
    if not m:
        raise SystemExit("svg without integer size")
    return int(m.group(1)), int(m.group(2))


def render_pictures(match: str | None) -> None:
    pics = all_pictures()
    with tempfile.TemporaryDirectory() as tmp:
        for name, svg in sorted(pics.items()):
            if match and match not in name:
                continue
            w, h = svg_size(svg)
            src = pathlib.Path(tmp) / (name[:-4] + ".svg")
            src.write_text(svg, encoding="utf-8")
            subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o",
                            str(ASSETS / name), str(src)], check=True)
    print(f"pictures: {len(pics)}")


def render_icon() -> None:
    """packaging/icons/: the scalable icon and a picture at each size the theme wants."""
    out = ROOT / "packaging" / "icons"
    out.mkdir(parents=True, exist_ok=True)
    svg = art_icon.icon()
    (out / "morvalen.svg").write_text(svg, encoding="utf-8")
    for size in art_icon.PNG_SIZES:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        str(out / f"morvalen-{size}.png"), str(out / "morvalen.svg")], check=True)
    # The desktop window's own icon, loaded like any other picture.
    subprocess.run(["rsvg-convert", "-w", str(art_icon.WINDOW_SIZE), "-h",
                    str(art_icon.WINDOW_SIZE), "-o", str(ASSETS / "morvalen_icon.png"),
                    str(out / "morvalen.svg")], check=True)
    print(f"icon: {len(art_icon.PNG_SIZES)} sizes and the window's")


def main() -> None:
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", choices=["pictures", "icon", "sounds", "font", "particles",
                                       "sheet"])
    ap.add_argument("--match")
    args = ap.parse_args()
    ASSETS.mkdir(exist_ok=True)
    steps = {
        "pictures": lambda: render_pictures(args.match),
        "icon": render_icon,
        "particles": lambda: particles.write(ASSETS),
        "font": lambda: font.write(ASSETS),
        "sounds": lambda: sounds.write(ASSETS, args.match),
        "sheet": lambda: (contact_sheet.write(ASSETS, HERE / "contact_sheet.png",
                                              sorted(all_pictures())),
                          contact_sheet.write_mockups(ASSETS, HERE / "screen_mockups.png")),
    }
    for name, step in steps.items():
        if args.only in (None, name):
            step()


if __name__ == "__main__":
    main()
