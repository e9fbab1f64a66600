"""Level data as the game stores it, and the coordinate conversions around it.

Stored coordinates are integers in units of 1/320 metre (a tenth of a point on
the authoring canvas). Three spaces appear in this tool:

- stored: metres relative to a frame centre, before the authoring scale;
- level: the handed-over points the terrain builder works in (y up);
- final: level points after the terrain stretch (x 2.0, y 1.5), what the
  player sees. Designs are written in final points.
"""

from dataclasses import dataclass, field

import table

STRETCH_X = 2.0
STRETCH_Y = 1.5
UNITS_PER_METRE = 320
MODULE_SCALE = 0.5


@dataclass
class Piece:
    verts: list  # [(ix, iy)] in 1/320 m
    frame_w: float  # stored points
    frame_h: float


@dataclass
class Module:
    verts: list
    frame_w: float
    frame_h: float
    offset_x: float  # stored points
    offset_y: float
    type: int = table.MODULE_TYPE


@dataclass
class Level:
    number: int
    scale: float
    pieces: list = field(default_factory=list)
    modules: list = field(default_factory=list)
    cargo: int = table.CARGO
    pits: list = field(default_factory=list)  # [(x0, x1)] final x of pits the design means


def units_to_str(k):
    """Exact decimal text of k / 320 (320 = 2^6 * 5, so it always terminates)."""
    sign = "-" if k < 0 else ""
    k = abs(k)
    whole, rest = divmod(k * 1000000 // UNITS_PER_METRE, 1000000)
    assert k * 1000000 % UNITS_PER_METRE == 0
    if rest == 0:
        return "%s%d.0" % (sign, whole)
    return ("%s%d.%06d" % (sign, whole, rest)).rstrip("0")


def piece_starts(level):
    """Level x at which each piece's frame begins (handed-over points)."""
    starts, x = [], 0.0
    for p in level.pieces:
        starts.append(x)
        x += p.frame_w * level.scale + 2
    return starts, x


def piece_vertex_level(level, k, ix, iy, starts):
    """Handed-over level point of a stored piece vertex."""
    p = level.pieces[k]
    s = level.scale
    return (ix / 10.0 * s + p.frame_w * s / 2 + starts[k], iy / 10.0 * s + p.frame_h * s / 2)


def module_vertex_final(m, ix, iy):
    x = (ix / 10.0 + m.frame_w / 2 + m.offset_x) * MODULE_SCALE
    y = (iy / 10.0 + m.frame_h / 2 + m.offset_y) * MODULE_SCALE
    return (x * STRETCH_X, y * STRETCH_Y)


def module_final_polygon(m):
    return [module_vertex_final(m, ix, iy) for ix, iy in m.verts]


def hill_line(level):
    """The stretched hill line with its flat ends, as the terrain builder makes it.

    Returns (points, destination_x); points are final (x, y), y clamped at 0
    except for the very first vertex.
    """
    starts, dest = piece_starts(level)
    pts = [(0.0, 0.0)]
    for k, p in enumerate(level.pieces):
        for ix, iy in p.verts:
            x, y = piece_vertex_level(level, k, ix, iy, starts)
            if len(pts) >= 2 and y < 0:
                y = 0.0
            if len(pts) >= 2 and x == pts[-1][0] / STRETCH_X:
                x += 1
            pts.append((x * STRETCH_X, y * STRETCH_Y))
    dest *= STRETCH_X
    pts[0] = (0.0, pts[1][1])
    pts.append((dest, pts[-1][1]))
    return pts, dest


def final_frame_of_module(m):
    """Final-space box of a module's frame: (x0, x1, y0, y1)."""
    x0 = m.offset_x * MODULE_SCALE * STRETCH_X
    x1 = (m.offset_x + m.frame_w) * MODULE_SCALE * STRETCH_X
    y0 = m.offset_y * MODULE_SCALE * STRETCH_Y
    y1 = (m.offset_y + m.frame_h) * MODULE_SCALE * STRETCH_Y
    return x0, x1, y0, y1
