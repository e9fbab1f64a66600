"""Reads a level design and turns its terrain profile into ground pieces.

A design is plain text, one statement a line, '#' starts a comment. Lengths
and heights are final points (after the terrain stretch), x from the level's
left end, heights above the level's base line:

    level 7
    seed 7                # noise of this level only
    start 480             # height at x = 0
    flat 700              # level ground
    slope 600 120         # eased climb (or drop, when negative) over 600
    line 300 -80          # straight ramp with sharp ends
    hill 500 60           # bump up and back down (a dip when negative)
    bumps 800 15 4        # four small bumps
    noise 1000 25 [wave 500]   # smooth random roll, back to the same height
    pit 30 [wall 2] [to 420]   # a gap in the ground down to height 0
    flat rest             # whatever is left of the level
    module deck 26 piece 1 from 1100 to 1700 [lift 0] [ramp 120] [thick 40] ...
    module step 14 piece 2 from 2300 to 2700 height 10 front 4 back 100   # see modules.py
    module explicit 26 piece 1   # then stored vertices, one "x y" a line, then "end"
    piece 1                # explicit stored vertices of a ground piece, then "end"

Ground pieces take their vertex counts and frames from the level table; the
profile is cut into them and each is given exactly its number of vertices.
"""

import math
import random

import geometry
import model
import table


class DesignError(Exception):
    pass


class Design:
    def __init__(self, path):
        self.path = path
        self.level = None
        self.seed = 0
        self.start = None
        self.segments = []  # (keyword, args, line number)
        self.explicit_pieces = {}  # piece number -> [(ix, iy)]
        self.modules = []  # dicts


def _units(text, where):
    """Parse a stored coordinate; it must be a whole number of 1/320 m."""
    from fractions import Fraction

    try:
        v = Fraction(text) * model.UNITS_PER_METRE
    except ValueError:
        raise DesignError("%s: '%s' is not a number" % (where, text))
    if v.denominator != 1:
        raise DesignError("%s: %s is not a multiple of 1/320 metre" % (where, text))
    return int(v)


def _keywords(words, where, allowed):
    """Turn 'key value key value' into a dict of floats."""
    if len(words) % 2:
        raise DesignError("%s: expected key/value pairs, got '%s'" % (where, " ".join(words)))
    out = {}
    for k, v in zip(words[::2], words[1::2]):
        if k not in allowed:
            raise DesignError("%s: unknown option '%s' (known: %s)" % (where, k, ", ".join(allowed)))
        try:
            out[k] = float(v)
        except ValueError:
            raise DesignError("%s: option '%s' needs a number, got '%s'" % (where, k, v))
    return out


MODULE_OPTIONS = {
    "deck": ["from", "to", "lift", "ramp", "thick", "arch", "wave", "waves", "bottom"],
    "hump": ["from", "to", "height", "plateau", "bury", "bottom"],
    "overhang": ["from", "to", "clear", "thick", "rough", "bottom", "base"],
    "step": ["from", "to", "height", "front", "back", "bury", "bottom"],
    "drop": ["from", "to", "height", "front", "back", "bury", "bottom"],
    "slab": ["from", "to", "top", "at", "lift", "thick", "tilt", "rough", "bottom"],
    "explicit": [],
}

SEGMENT_ARITY = {"flat": 1, "slope": 2, "line": 2, "hill": 2, "bumps": 3, "noise": 2, "pit": 1}


def parse(path):
    d = Design(path)
    name = path.split("/")[-1]
    with open(path) as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        where = "%s:%d" % (name, i + 1)
        words = lines[i].split("#")[0].split()
        i += 1
        if not words:
            continue
        kw, args = words[0], words[1:]
        try:
            if kw == "level":
                d.level = int(args[0])
            elif kw == "seed":
                d.seed = int(args[0])
            elif kw == "start":
                d.start = float(args[0])
            elif kw in SEGMENT_ARITY:
                d.segments.append((kw, args, where))
            elif kw in ("piece", "module"):
                block = None
                if kw == "piece":
                    number = int(args[0])
                    block = []
                    d.explicit_pieces[number] = block
                else:
                    kind = args[0]
                    if kind not in MODULE_OPTIONS:
                        raise DesignError("%s: unknown module kind '%s'" % (where, kind))
                    if len(args) < 4 or args[2] != "piece":
                        raise DesignError("%s: expected 'module KIND COUNT piece N ...'" % where)
                    plan = {"kind": kind, "count": int(args[1]), "piece": int(args[3]),
                            "where": where}
                    plan.update(_keywords(args[4:], where, MODULE_OPTIONS[kind]))
                    d.modules.append(plan)
                    if kind == "explicit":
                        block = []
                        plan["verts"] = block
                if block is not None:
                    while True:
                        if i >= len(lines):
                            raise DesignError("%s: vertex list has no 'end'" % where)
                        vw = lines[i].split("#")[0].split()
                        vwhere = "%s:%d" % (name, i + 1)
                        i += 1
                        if not vw:
                            continue
                        if vw[0] == "end":
                            break
                        if len(vw) != 2:
                            raise DesignError("%s: expected 'x y'" % vwhere)
                        block.append((_units(vw[0], vwhere), _units(vw[1], vwhere)))
            else:
                raise DesignError("%s: unknown statement '%s'" % (where, kw))
        except (IndexError, ValueError) as e:
            if isinstance(e, DesignError):
                raise
            raise DesignError("%s: cannot read '%s'" % (where, lines[i - 1].strip()))
    if d.level not in table.LEVELS:
        raise DesignError("%s: missing or unknown 'level' number" % name)
    return d


def _ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * t)


class Profile:
    """The designed terrain height as a function of final x."""

    def __init__(self, design, length):
        self.parts = []  # (x0, x1, fn)
        self.corners = []
        self.pits = []  # (x0, x1) of ground-free gaps
        self.length = length
        if design.start is None:
            raise DesignError("%s: level %d needs a 'start' height" % (design.path, design.level))
        x, h = 0.0, design.start
        for index, (kw, args, where) in enumerate(design.segments):
            need = SEGMENT_ARITY[kw]
            if len(args) < need:
                raise DesignError("%s: '%s' needs %d numbers" % (where, kw, need))
            if args[0] == "rest":
                if index != len(design.segments) - 1:
                    raise DesignError("%s: 'rest' only on the last segment" % where)
                L = length - x
            else:
                L = float(args[0])
            if L <= 0:
                raise DesignError("%s: segment length must be positive (%.1f left)" % (where, length - x))
            nums = [float(a) for a in args[1:need]]
            opts = _keywords(args[need:], where, {"pit": ["wall", "to"], "noise": ["wave"]}.get(kw, []))
            x, h = self._add(kw, x, h, L, nums, opts, design, index, where)
        if abs(x - length) > 0.01:
            raise DesignError("%s: the profile is %.1f points long, the level %.1f"
                              % (design.path, x, length))
        self.xs = [p[0] for p in self.parts]

    def _add(self, kw, x, h, L, nums, opts, design, index, where):
        x0 = x
        if kw == "flat":
            self.parts.append((x0, x0 + L, lambda X, h=h: h))
            return x0 + L, h
        if kw in ("slope", "line"):
            dh = nums[0]
            if kw == "slope":
                fn = lambda X, h=h, dh=dh: h + dh * _ease((X - x0) / L)
            else:
                fn = lambda X, h=h, dh=dh: h + dh * (X - x0) / L
                self.corners += [x0, x0 + L]
            self.parts.append((x0, x0 + L, fn))
            return x0 + L, h + dh
        if kw == "hill":
            a = nums[0]
            self.parts.append((x0, x0 + L, lambda X, h=h, a=a: h + a * _ease(2 * (X - x0) / L)
                               if X - x0 < L / 2 else h + a * _ease(2 - 2 * (X - x0) / L)))
            return x0 + L, h
        if kw == "bumps":
            a, n = nums[0], int(nums[1])
            if n < 1:
                raise DesignError("%s: bumps needs at least one bump" % where)
            self.parts.append((x0, x0 + L, lambda X, h=h, a=a, n=n:
                               h + a * (0.5 - 0.5 * math.cos(2 * math.pi * n * (X - x0) / L))))
            return x0 + L, h
        if kw == "noise":
            a = nums[0]
            wave = opts.get("wave", 500.0)
            rng = random.Random(design.seed * 1000 + index)
            terms = [(rng.uniform(1.0, 2.5) / wave, rng.uniform(0, 2 * math.pi), rng.uniform(0.5, 1.0))
                     for _ in range(4)]
            total = sum(t[2] for t in terms)

            def fn(X, h=h, a=a):
                t = (X - x0) / L
                env = math.sin(math.pi * t) ** 2
                v = sum(w * math.sin(2 * math.pi * f * (X - x0) + p) for f, p, w in terms) / total
                return h + a * env * v

            self.parts.append((x0, x0 + L, fn))
            return x0 + L, h
        if kw == "pit":
            wall = opts.get("wall", 2.0)
            h2 = opts.get("to", h)
            gap = L
            if wall <= 0:
                raise DesignError("%s: a pit wall needs a positive width" % where)
            bottom = -2.0
            a, b, c, e = x0, x0 + wall, x0 + wall + gap, x0 + 2 * wall + gap
            self.parts.append((a, b, lambda X, h=h: h + (bottom - h) * (X - a) / wall))
            self.parts.append((b, c, lambda X: bottom))
            self.parts.append((c, e, lambda X, h2=h2: bottom + (h2 - bottom) * (X - c) / wall))
            self.corners += [a, b, c, e]
            self.pits.append((b, c))
            return e, h2
        raise AssertionError(kw)

    def __call__(self, X):
        import bisect

        i = max(0, min(bisect.bisect_right(self.xs, X) - 1, len(self.parts) - 1))
        return self.parts[i][2](X)

    def in_pit(self, X, margin=0.0):
        return any(a - margin <= X <= b + margin for a, b in self.pits)


def build_pieces(design, level):
    """Fill level.pieces from the design: explicit lists or the cut profile."""
    scale, counts, _, _ = table.LEVELS[design.level]
    frames = table.piece_frames(design.level)
    for k, (w, h) in enumerate(frames):
        level.pieces.append(model.Piece([], w / scale, h / scale))
    if design.explicit_pieces:
        for k in range(len(counts)):
            if k + 1 not in design.explicit_pieces:
                raise DesignError("%s: level %d piece %d has no vertex list"
                                  % (design.path, design.level, k + 1))
            level.pieces[k].verts = list(design.explicit_pieces[k + 1])
        if design.segments:
            raise DesignError("%s: explicit pieces and a profile cannot be mixed" % design.path)
        return None
    starts, end = model.piece_starts(level)
    profile = Profile(design, end * model.STRETCH_X)
    for k, piece in enumerate(level.pieces):
        wh = piece.frame_w * scale
        hh = piece.frame_h * scale
        # Final x of the first and last vertex: one handed-over point in from the frame edges.
        first = (starts[k] + 1) * model.STRETCH_X
        last = (starts[k] + wh - 1) * model.STRETCH_X
        xs = []
        x = first
        while x < last - 1e-9:
            xs.append(x)
            x += 2.0
        xs.append(last)
        corners = [c for c in profile.corners if first + 2 < c < last - 2]
        for c in corners:
            xs.append(c)
        xs = sorted(set(round(v, 4) for v in xs))
        ys = [profile(v) for v in xs]
        keep = [0, len(xs) - 1] + [xs.index(round(c, 4)) for c in corners]
        chosen = geometry.simplify_to_count(xs, ys, counts[k], keep)
        if chosen is None:
            raise DesignError("%s: level %d piece %d has %d sharp corners but only %d vertices"
                              % (design.path, design.level, k + 1, len(set(keep)), counts[k]))
        verts = []
        for i in chosen:
            lx = xs[i] / model.STRETCH_X - starts[k] - wh / 2
            ly = ys[i] / model.STRETCH_Y - hh / 2
            verts.append((round(lx * 10 / scale), round(ly * 10 / scale)))
        piece.verts = verts
    level.pits = list(profile.pits)
    return profile
