"""Draws a level as the player meets it (after the stretch) to a PNG.

SVG is written first and turned into PNG by rsvg-convert.
"""

import os
import subprocess
import tempfile

import model

PX_PER_POINT = 0.14
MARGIN = 12


def _path(points, sx, y_of):
    return " ".join("%.1f,%.1f" % (x * sx + MARGIN, y_of(y)) for x, y in points)


def level_svg(level, report, solids):
    pts, dest = solids.hill_pts, solids.dest
    top = max([y for _, y in pts] + [y for _, _, p in solids.polys for _, y in p] + [100])
    width = dest * PX_PER_POINT + 2 * MARGIN
    height = (top + 60) * PX_PER_POINT + 2 * MARGIN + 28
    base = height - MARGIN

    def y_of(y):
        return base - y * PX_PER_POINT

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (width, height),
           '<rect width="100%" height="100%" fill="#cfe8f5"/>']
    # Ground fill, broken where the hill line lies at 0 on both ends of a segment (open pits).
    run = []
    for a, b in zip(pts, pts[1:]):
        if a[1] > 0 or b[1] > 0:
            if not run:
                run = [a]
            run.append(b)
        elif run:
            out.append(_fill(run, y_of))
            run = []
    if run:
        out.append(_fill(run, y_of))
    for _, _, poly in solids.polys:
        out.append('<polygon points="%s" fill="#b0793f" stroke="#4a2d10" stroke-width="1"/>'
                   % _path(poly, PX_PER_POINT, y_of))
    zone = dest - 1.5 * 150
    out.append('<rect x="%.1f" y="0" width="%.1f" height="%.1f" fill="#f0c000" opacity="0.25"/>'
               % (zone * PX_PER_POINT + MARGIN, (dest - zone) * PX_PER_POINT, base))
    starts, _ = model.piece_starts(level)
    for s in starts[1:]:
        x = s * model.STRETCH_X * PX_PER_POINT + MARGIN
        out.append('<line x1="%.1f" y1="20" x2="%.1f" y2="%.1f" stroke="#7090a0" '
                   'stroke-dasharray="3,3" stroke-width="0.7"/>' % (x, x, base))
    if report.surface:
        out.append('<polyline points="%s" fill="none" stroke="#d02020" stroke-width="1"/>'
                   % _path(report.surface, PX_PER_POINT, y_of))
    st = report.stats
    caption = ("Level %d   length %.0f   climb %.0f deg   drop %.0f deg   step %.0f   fall %.0f   "
               "gaps %d   headroom %s" % (
                   level.number, dest, st.get("climb", 0), st.get("descent", 0), st.get("step", 0),
                   st.get("drop", 0), len(report.gaps),
                   "%.0f" % st["clearance"] if st.get("clearance") is not None else "-"))
    out.append('<text x="%d" y="18" font-family="sans-serif" font-size="14" fill="#102030">%s</text>'
               % (MARGIN, caption))
    out.append("</svg>")
    return "\n".join(out)


def _fill(run, y_of):
    pts = [(run[0][0], 0)] + run + [(run[-1][0], 0)]
    return '<polygon points="%s" fill="#6f9a3a" stroke="#3b5a1a" stroke-width="1"/>' % _path(
        pts, PX_PER_POINT, y_of)


def write_png(svg, path):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
        tmp = f.name
    try:
        subprocess.run(["rsvg-convert", "-o", path, tmp], check=True)
    finally:
        os.unlink(tmp)
