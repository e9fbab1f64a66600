"""One review picture of every generated picture with its name and size (not loaded by the game)."""

from __future__ import annotations

import base64
import pathlib
import struct
import subprocess
import tempfile

import geometry as geo
from svgkit import document, rect, text

SHEET_W = 1400
PAD = 10
LABEL_H = 28


def png_size(p: pathlib.Path) -> tuple[int, int]:
    head = p.read_bytes()[:24]
    return struct.unpack(">II", head[16:24])


def _uri(p: pathlib.Path) -> str:
    return "data:image/png;base64," + base64.b64encode(p.read_bytes()).decode()


def _image(p: pathlib.Path, x: float, y: float, w: float, h: float) -> str:
    return (f'<image x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" '
            f'preserveAspectRatio="none" href="{_uri(p)}"/>')


def _previews(assets: pathlib.Path) -> list[tuple[str, float, float, list]]:
    """Each truck on a different wheel set, wheels where the physics puts them."""
    out = []
    for i in range(1, 9):
        tn = "truck.png" if i == 1 else f"truck{i}.png"
        wi = (i - 1) % 7 + 1
        wn = "wheel.png" if wi == 1 else f"wheel{wi}.png"
        ws, _ = png_size(assets / wn)
        parts = [("img", assets / tn, 0, 0, 150, 96)]
        for cx, cy in geo.WHEEL_CENTRES:
            parts.append(("img", assets / wn, 75 + cx - ws / 2, 48 - cy - ws / 2, ws, ws))
        out.append((f"{tn} + {wn}", 150, 96 + 26, parts))
    return out


def write(assets: pathlib.Path, out: pathlib.Path, names: list[str]) -> None:
    cells = []
    for n in names:
        w, h = png_size(assets / n)
        s = 0.5 if w > 300 else 1.0
        cells.append((f"{n}  {w}×{h}" + ("  (½)" if s < 1 else ""), w * s, h * s,
                      [("img", assets / n, 0, 0, w * s, h * s)]))
    cells += _previews(assets)
    body = []
    x = y = PAD
    row_h = 0.0
    for label, w, h, parts in cells:
        cw = max(w, 7.0 * len(label)) + PAD
        if x + cw > SHEET_W:
            x = PAD
            y += row_h + LABEL_H + PAD
            row_h = 0
        body.append(rect(x - 2, y - 2, w + 4, h + 4, "url(#checker)", "#b0b0b0", 1))
        for _, p, px, py, pw, ph in parts:
            body.append(_image(p, x + px, y + py, pw, ph))
        body.append(text(x, y + h + 16, label, 11, "#222222", None, 0, anchor="start",
                         weight="normal"))
        x += cw + PAD
        row_h = max(row_h, h)
    total_h = int(y + row_h + LABEL_H + PAD)
    defs = ['<pattern id="checker" width="16" height="16" patternUnits="userSpaceOnUse">'
            '<rect width="16" height="16" fill="#f4f4f4"/><rect width="8" height="8" '
            'fill="#dedede"/><rect x="8" y="8" width="8" height="8" fill="#dedede"/></pattern>']
    svg = document(SHEET_W, total_h, [rect(0, 0, SHEET_W, total_h, "#ffffff", None)] + body, defs)
    with tempfile.TemporaryDirectory() as tmp:
        src = pathlib.Path(tmp) / "sheet.svg"
        src.write_text(svg, encoding="utf-8")
        subprocess.run(["rsvg-convert", "-o", str(out), str(src)], check=True)
    print(f"contact sheet: {out} ({len(names)} pictures)")




def write_mockups(assets: pathlib.Path, out: pathlib.Path) -> None:
    """The screens as the game lays them out, on both screen sizes, for review."""
    import mockups
    shots = mockups.all_mockups(assets)
    col_w = 568 + 3 * PAD
    body = []
    x = y = PAD
    for i, (label, w, svg) in enumerate(shots):
        col = i % 2
        x = PAD + col * col_w
        inner = svg[svg.index(">") + 1:svg.rindex("</svg>")]
        body.append(f'<svg x="{x}" y="{y}" width="{w}" height="320" viewBox="0 0 {w} 320" '
                    f'overflow="hidden">{inner}</svg>')
        body.append(text(x, y + 320 + 16, label, 12, "#222222", None, 0, anchor="start",
                         weight="normal"))
        if col == 1:
            y += 320 + LABEL_H + PAD
    total_w, total_h = 2 * col_w + PAD, y + (320 + LABEL_H + PAD if len(shots) % 2 else 0) + PAD
    svg = document(total_w, total_h, [rect(0, 0, total_w, total_h, "#ffffff", None)] + body)
    with tempfile.TemporaryDirectory() as tmp:
        src = pathlib.Path(tmp) / "mockups.svg"
        src.write_text(svg, encoding="utf-8")
        subprocess.run(["rsvg-convert", "-o", str(out), str(src)], check=True)
    print(f"screen mock-ups: {out}")
