"""Tests of the level generator: its number format, resampling, and that every
broken rule is caught and named. Run: python3 -m unittest discover tools/levelgen"""

import copy
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import checks  # noqa: E402
import design  # noqa: E402
import emit  # noqa: E402
import geometry  # noqa: E402
import levelgen  # noqa: E402
import model  # noqa: E402


def level_from(number):
    return levelgen.build_level(os.path.join(levelgen.DESIGN_DIR, "level%02d.txt" % number))


def errors_of(level, pits=None):
    return checks.check_level(level, levelgen.compare_reference, pits).errors


class NumberFormatTest(unittest.TestCase):
    def test_units_print_exactly(self):
        from fractions import Fraction

        for k in (0, 1, -1, 319, 320, -9971, 1234567, -7695):
            text = model.units_to_str(k)
            self.assertEqual(Fraction(text) * 320, k, text)
        self.assertEqual(model.units_to_str(-9971), "-31.159375")
        self.assertEqual(model.units_to_str(256), "0.8")
        self.assertEqual(model.units_to_str(640), "2.0")


class SimplifyTest(unittest.TestCase):
    def test_exact_count_keeps_corners_and_extremes(self):
        xs = [float(i) for i in range(101)]
        ys = [abs(50 - x) for x in xs]  # one sharp valley at x 50
        for count in (2, 3, 7, 40):
            chosen = geometry.simplify_to_count(xs, ys, count, [0, 100, 20])
            if count < 3:
                self.assertIsNone(chosen)
                continue
            self.assertEqual(len(chosen), count)
            self.assertIn(20, chosen)
            if count >= 4:
                self.assertIn(50, chosen)

    def test_too_few_samples_is_an_error(self):
        with self.assertRaises(ValueError):
            geometry.simplify_to_count([0.0, 1.0, 2.0], [0.0, 0.0, 0.0], 5, [0, 2])


class DesignErrorTest(unittest.TestCase):
    CASES = [
        ("level 2\nstart 400\nflat 20000\n", "profile is"),
        ("level 2\nstart 400\nflat 100\n", "profile is"),
        ("level 2\nflat rest\n", "needs a 'start'"),
        ("level 2\nstart 400\nwobble 100\n", "unknown statement"),
        ("level 2\nstart 400\nflat rest\nflat 10\n", "'rest' only on the last"),
        ("level 2\nstart 400\npit 20 depth 3\nflat rest\n", "unknown option"),
        ("level 1\npiece 1\n0.0031 0.0\nend\n", "not a multiple of 1/320"),
        ("level 1\npiece 1\n0.0 0.0\n", "has no 'end'"),
        ("level 17\nstart 500\nflat rest\nmodule hump 26 piece 1 from 100 to 400\n", "lists 1 modules"),
        ("level 16\nstart 400\nflat rest\nmodule hump 25 piece 1 from 700 to 900\n", "must have 26 vertices"),
        ("level 16\nstart 400\nflat rest\nmodule hump 26 piece 1 from 1900 to 2300\n", "leaves its frame"),
        ("level 16\nstart 400\nflat rest\nmodule ramp 26 piece 1 from 700 to 900\n", "unknown module kind"),
        ("level 35\nstart 900\nflat 800\npit 20\nflat 100\npit 20\nflat rest\n", "sharp corners"),
    ]

    def test_broken_designs_are_named(self):
        with tempfile.TemporaryDirectory() as tmp:
            for text, phrase in self.CASES:
                path = os.path.join(tmp, "level.txt")
                with open(path, "w") as f:
                    f.write(text)
                with self.subTest(text=text):
                    with self.assertRaises(design.DesignError) as ctx:
                        levelgen.build_level(path)
                    self.assertIn(phrase, str(ctx.exception))


class LevelCheckTest(unittest.TestCase):
    # A level with one of each module: a bridge over a chasm, two overhangs and a hump.
    MODULE_LEVEL = """
level 17
start 500
flat 700
pit 300 wall 30
flat rest
module deck 26 piece 1 from 560 to 1200 ramp 90 thick 40
module overhang 19 piece 2 from 2300 to 2800 clear 170 thick 40
module hump 16 piece 3 from 4300 to 4600 height 20
module overhang 22 piece 4 from 6300 to 6800 clear 170 thick 40
"""

    @classmethod
    def setUpClass(cls):
        cls.level1 = level_from(1)
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "level17.txt")
            with open(path, "w") as f:
                f.write(cls.MODULE_LEVEL)
            cls.modular = levelgen.build_level(path)

    def test_shipped_levels_pass(self):
        for n in (1, 9, 16, 22, 50):
            level = level_from(n)
            self.assertEqual(errors_of(level, level.pits), [], n)
        self.assertEqual(errors_of(self.modular, self.modular.pits), [])

    def broken(self, base, edit):
        level = copy.deepcopy(base)
        edit(level)
        return " / ".join(errors_of(level, level.pits))

    def test_each_broken_rule_is_named(self):
        def move_vertex(piece, i, dx=0, dy=0):
            def edit(level):
                x, y = level.pieces[piece].verts[i]
                level.pieces[piece].verts[i] = (x + dx, y + dy)
            return edit

        def set_module(j, verts):
            def edit(level):
                level.modules[j].verts = verts(level.modules[j].verts)
            return edit

        cases = [
            (self.level1, move_vertex(1, 0, dx=320 * 2), "level 1 piece 2 vertex 1: "),
            (self.level1, move_vertex(1, 0, dx=320 * 2), "left edge"),
            (self.level1, move_vertex(2, 15, dx=-320 * 2), "piece 3 vertex 16"),
            (self.level1, move_vertex(0, 3, dx=-320 * 5), "piece 1 vertex 4: x"),
            (self.level1, move_vertex(0, 5, dy=1), "differs from the worked example"),
            (self.level1, move_vertex(3, 0, dy=-320 * 5), "piece 4 vertex 1: starts"),
            (self.level1, move_vertex(0, 8, dy=-320 * 40), "piece 1 vertex 9: height"),
            (self.level1, lambda lv: lv.pieces[4].verts.pop(), "piece 5 has 18 vertices, the table says 19"),
            (self.level1, lambda lv: setattr(lv, "cargo", 7), "cargo"),
            (self.modular, set_module(0, lambda v: list(reversed(v))), "module 1 is not listed clockwise"),
            (self.modular, set_module(1, lambda v: [(0, 0), (1000, 0), (0, -500), (1000, -500)]),
             "module 2: edge 2 crosses edge 4"),
            (self.modular, set_module(2, lambda v: [(x + 30000, y) for x, y in v]), "outside its frame"),
            (self.modular, set_module(3, lambda v: v[:3] + [v[1]] + v[4:]), "upper edges do not run"),
            (self.modular, lambda lv: setattr(lv.modules[3], "offset_x", 2000.0), "module 4 offset"),
        ]
        for base, edit, phrase in cases:
            with self.subTest(phrase=phrase):
                self.assertIn(phrase, self.broken(base, edit))

    def test_drive_finds_gaps_walls_and_low_ceilings(self):
        def shifted(j, dx_final=0.0, dy_final=0.0):
            # Stored units per final point: x 10 (stretch 2, module scale 1/2), y 10 / 0.75.
            dx, dy = round(dx_final * 10), round(dy_final * 10 / 0.75)

            def edit(level):
                level.modules[j].verts = [(x + dx, y + dy) for x, y in level.modules[j].verts]
            return edit

        cases = [
            (shifted(0, dx_final=500), "open pit"),  # the bridge no longer spans the chasm
            (shifted(0, dy_final=-60), "at x 1058 (piece 1): a wall"),  # a sagging bridge: the far rim
            (shifted(1, dy_final=-80), "headroom"),
            (shifted(3, dy_final=-80), "piece 4): only"),
            (shifted(2, dy_final=25), "at x 4300 (piece 3)"),  # the hump's ends stand out of the ground
        ]
        for edit, phrase in cases:
            with self.subTest(phrase=phrase):
                self.assertIn(phrase, self.broken(self.modular, edit))
        self.assertEqual(self.broken(self.modular, shifted(2, dy_final=2)), "")


class ObstacleTest(unittest.TestCase):
    # A slab that leaves a gap at both ends of its pit, then a ramp up to a cliff.
    LEVEL = """
level 18
start 500
flat 700
pit 300 wall 4
flat rest
module slab 27 piece 1 from {slab_from} to 984 top 497 tilt 6 thick 34
module {kind} 34 piece 2 from 2300 to 2900 height {height} front {front} back 6
"""

    def errors(self, slab_from=724, kind="drop", height=50, front=260):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "level18.txt")
            with open(path, "w") as f:
                f.write(self.LEVEL.format(slab_from=slab_from, kind=kind, height=height, front=front))
            level = levelgen.build_level(path)
        return " / ".join(errors_of(level, level.pits))

    def test_obstacles_within_reach_pass(self):
        self.assertEqual(self.errors(), "")
        self.assertEqual(self.errors(kind="step", height=20, front=4), "")

    def test_obstacles_beyond_reach_are_named(self):
        cases = [
            (dict(slab_from=760), "open pit"),  # the near gap grows past a wheel's reach
            (dict(height=95), "degrees steep"),  # a cliff too high to land from
            (dict(kind="step", height=40, front=4), "a wall"),  # a face too tall to climb
        ]
        for options, phrase in cases:
            with self.subTest(phrase=phrase):
                self.assertIn(phrase, self.errors(**options))


class EmitTest(unittest.TestCase):
    def test_tables_read_back_unchanged(self):
        for n in (1, 16, 22):
            level = level_from(n)
            back = emit.parse_cpp(emit.cpp_source(level), "level%02d.cpp" % n)
            self.assertEqual([p.verts for p in back.pieces], [p.verts for p in level.pieces])
            self.assertEqual([(p.frame_w, p.frame_h) for p in back.pieces],
                             [(p.frame_w, p.frame_h) for p in level.pieces])
            self.assertEqual([(m.verts, m.offset_x, m.type) for m in back.modules],
                             [(m.verts, m.offset_x, m.type) for m in level.modules])
            self.assertEqual((back.number, back.scale, back.cargo), (n, level.scale, 8))

    def test_off_grid_literal_is_rejected(self):
        text = emit.cpp_source(level_from(2)).replace("{-31.", "{-31.0001", 1)
        with self.assertRaises(emit.ParseError):
            emit.parse_cpp(text, "level02.cpp")

    def test_generation_is_repeatable(self):
        self.assertEqual(emit.cpp_source(level_from(30)), emit.cpp_source(level_from(30)))


class CheckTest(unittest.TestCase):
    """--check compares every committed table with what its design gives."""

    def check_with(self, edit):
        import contextlib
        import io
        import shutil
        with tempfile.TemporaryDirectory() as data:
            for name in os.listdir(levelgen.DATA_DIR):
                shutil.copy(os.path.join(levelgen.DATA_DIR, name), data)
            edit(data)
            saved = levelgen.DATA_DIR
            levelgen.DATA_DIR = data
            errors = io.StringIO()
            try:
                with contextlib.redirect_stderr(errors):
                    code = levelgen.main(["--check", "3", "16"])
            finally:
                levelgen.DATA_DIR = saved
        return code, errors.getvalue()

    def test_committed_tables_pass(self):
        code, errors = self.check_with(lambda data: None)
        self.assertEqual(code, 0, errors)
        self.assertNotIn("differs", errors)

    def test_hand_edits_fail(self):
        def nudge_first_vertex(data):
            path = os.path.join(data, "level16.cpp")
            with open(path) as f:
                text = f.read()
            # Still on the grid and within every rule: only the comparison catches it.
            with open(path, "w") as f:
                f.write(text.replace("{-31.", "{-31.5", 1))

        def add_comment(data):
            with open(os.path.join(data, "level03.cpp"), "a") as f:
                f.write("// tweaked by hand\n")

        for edit, level in ((nudge_first_vertex, 16), (add_comment, 3)):
            code, errors = self.check_with(edit)
            self.assertEqual(code, 1)
            self.assertIn("levels/data/level%02d.cpp differs" % level, errors)


if __name__ == "__main__":
    unittest.main()
