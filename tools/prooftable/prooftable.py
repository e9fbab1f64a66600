#!/usr/bin/env python3
"""Plays levels through the executable, as a user starts it, for each seed, size and player
model, and prints the table: passes of each model at each size with a 90 % interval, mean
seconds left and stars. Exits 1 when a run fails to start or report, or when a level falls short
of the bar of the expert (8 of 10 seeds) or the autopilot (all).

    prooftable.py GAME [--levels 1-50] [--seeds 20] [--seed-base 0] [--sizes 480x320,1136x640]
                  [--models expert,average,rhythm,autopilot] [--rhythm-levels LEVELS]
                  [--rhythm-seeds 10] [--rhythm-grid all|I,J,...] [--jobs 4]
                  [--bars basic|curve] [--markdown FILE] [--quiet]
                  [--launcher 'qemu-aarch64']   (what runs GAME, an emulator for an ARM build)
    prooftable.py GAME --level-file FILE ...     one level file's row instead

Models: expert (the keyboard bot, "--autopilot keys"), average (the keyboard bot with an
average person's hand), rhythm (the best of a grid of fixed beats), autopilot. The measured
seeds are BASE+1..BASE+SEEDS. The rhythm is chosen per level and size on the seeds after them
(BASE+SEEDS+1..BASE+SEEDS+RHYTHM_SEEDS): most passes, then most seconds left; only the chosen
beat's runs on the measured seeds count, so the choice is never scored on the seeds it was made
on. --bots keys,autopilot is the older name of --models expert,autopilot.

Bars: basic checks the expert (8 of 10 seeds at each size) and the autopilot (every attempt);
curve checks the difficulty curve too, at each size: the best rhythm passes at most 20 % on
levels 16-50, the average player at least 70 % on 2-15, 45 % on 16-30, 25 % on 31-50 (never
under 15 %) with its pass rate and seconds left falling from band to band, and the expert
takes three stars in at most half its attempts on each of levels 31-50.
"""
import argparse
import concurrent.futures
import json
import math
import os
import shlex
import subprocess
import sys
import tempfile

MODELS = ("expert", "average", "rhythm", "autopilot")
NAMES = {"expert": "expert", "average": "average player", "rhythm": "best rhythm",
         "autopilot": "autopilot"}
# Right held ON seconds, let go OFF seconds, a tilt key held throughout; and Right held for good.
ON = (0.3, 0.5, 0.8, 1.2, 1.8, 2.7, 4)
OFF = (0.2, 0.4, 0.7, 1.2)
TILTS = ("none", "up", "down")
GRID = [f"{on:g},{off:g},{tilt}" for on in ON for off in OFF for tilt in TILTS] + \
       [f"1,0,{tilt}" for tilt in TILTS]
Z90 = 1.6449


def levels_of(text):
    out = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        out += range(int(lo), int(hi or lo) + 1)
    return out


def wilson(passes, runs):
    """The 90 % Wilson score interval of a pass rate, as fractions."""
    if runs == 0:
        return 0.0, 1.0
    p = passes / runs
    centre = (p + Z90 * Z90 / (2 * runs)) / (1 + Z90 * Z90 / runs)
    half = Z90 * math.sqrt(p * (1 - p) / runs + Z90 * Z90 / (4 * runs * runs)) / (1 + Z90 * Z90 / runs)
    return max(0.0, centre - half), min(1.0, centre + half)


def rate(passes, runs):
    lo, hi = wilson(passes, runs)
    return f"{passes}/{runs} ({lo * 100:.0f}–{hi * 100:.0f} %)"


def average_floor(level):
    """The least share of attempts the average player passes on `level`."""
    if level == 1:
        return 0.5
    return 0.70 if level <= 15 else 0.45 if level <= 30 else 0.25


def level_bars(level, model, passes, runs, curve):
    """What `passes` of `runs` on one level and size falls short of, or None."""
    if model == "expert" and passes < (runs * 8 + 9) // 10:
        return "under 80 %"
    if model == "autopilot" and passes < runs:
        return "not every attempt"
    if not curve or isinstance(level, str):
        return None
    if model == "rhythm" and level >= 16 and passes > runs * 0.20:
        return "over 20 %"
    if model == "average" and passes < runs * average_floor(level):
        return f"under {average_floor(level) * 100:.0f} %"
    return None


def pilot_of(model, pattern):
    return {"expert": ["keys"], "average": ["average"], "autopilot": [],
            "rhythm": [f"rhythm:{pattern}"]}[model]


def play(game, level, seed, size, model, pattern=None):
    with tempfile.TemporaryDirectory() as data:
        which = ["--level-file", level] if isinstance(level, str) else ["--level", str(level)]
        args = game + ["--headless"] + which + ["--autopilot"]
        args += pilot_of(model, pattern)
        args += ["--seed", str(seed), "--size", size, "--report", "-", "--data-dir", data]
        run = subprocess.run(args, capture_output=True, text=True)
    if run.returncode != 0:
        return {"passed": False, "secondsLeft": 0, "stars": 0, "error": run.stderr[-300:]}
    report = json.loads(run.stdout)
    outcome = report["game"].get("outcome") or {}
    passed = report["session"]["levelResult"] in (0, 2) and outcome.get("levelResult") in (0, 2)
    return {"passed": passed, "secondsLeft": outcome.get("secondsLeft", 0),
            "stars": outcome.get("stars", 0)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--levels", default="1-50")
    parser.add_argument("--level-file", help="a level file to prove instead of the levels")
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--seed-base", type=int, default=0)
    parser.add_argument("--sizes", default="480x320,1136x640")
    parser.add_argument("--models")
    parser.add_argument("--bots", help="older name: keys,autopilot")
    parser.add_argument("--rhythm-levels", help="levels the rhythm plays (default: --levels)")
    parser.add_argument("--rhythm-seeds", type=int, default=10)
    parser.add_argument("--rhythm-grid", default="all",
                        help=f"indices into the grid of {len(GRID)} beats, or all")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--bars", choices=("basic", "curve"), default="basic")
    parser.add_argument("--markdown")
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("--launcher", default="")
    options = parser.parse_args()
    if options.models and options.bots:
        parser.error("give --models or --bots, not both")
    if options.bots:
        models = [{"keys": "expert"}.get(b, b) for b in options.bots.split(",")]
    else:
        models = (options.models or "expert,autopilot").split(",")
    for model in models:
        if model not in MODELS:
            parser.error(f"unknown model {model!r} (expert, average, rhythm, autopilot)")
    if options.seeds < 1 or options.rhythm_seeds < 1 or options.seed_base < 0:
        parser.error("--seeds and --rhythm-seeds need at least 1, --seed-base 0 or more")
    if options.rhythm_grid == "all":
        grid = GRID
    else:
        picks = options.rhythm_grid.split(",")
        if not all(i.isdigit() and int(i) < len(GRID) for i in picks):
            parser.error(f"--rhythm-grid takes all or indices 0..{len(GRID) - 1}")
        grid = [GRID[int(i)] for i in picks]
    levels = [options.level_file] if options.level_file else levels_of(options.levels)
    game = shlex.split(options.launcher) + [options.game]
    rhythm_levels = levels_of(options.rhythm_levels) if options.rhythm_levels else levels
    sizes = options.sizes.split(",")
    base = options.seed_base
    seeds = list(range(base + 1, base + options.seeds + 1))
    choice_seeds = list(range(seeds[-1] + 1, seeds[-1] + options.rhythm_seeds + 1))

    def run_all(cases):
        with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
            return dict(zip(cases, pool.map(lambda c: play(game, *c), cases)))

    cases = [(level, seed, size, model) for level in levels for size in sizes
             for model in models if model != "rhythm" for seed in seeds]
    results = run_all(cases)
    # The rhythm: every beat of the grid on the choice seeds, then the best on the measured ones.
    chosen = {}
    if "rhythm" in models:
        trials = run_all([(level, seed, size, "rhythm", pattern) for level in rhythm_levels
                          for size in sizes for pattern in grid for seed in choice_seeds])
        for level in rhythm_levels:
            for size in sizes:
                def score(pattern):
                    runs = [trials[(level, seed, size, "rhythm", pattern)] for seed in choice_seeds]
                    won = [r for r in runs if r["passed"]]
                    return len(won), sum(r["secondsLeft"] for r in won)
                chosen[(level, size)] = max(grid, key=score)  # the first of equals
        best = run_all([(level, seed, size, "rhythm", chosen[(level, size)])
                        for level in rhythm_levels for size in sizes for seed in seeds])
        for (level, seed, size, _, _), result in best.items():
            results[(level, seed, size, "rhythm")] = result
        errors = [r for r in trials.values() if "error" in r]
    else:
        errors = []
    errors += [r for r in results.values() if "error" in r]

    points = {"480x320": "480", "1136x640": "568"}
    label = "/".join(points.get(size, size) for size in sizes)
    header = ["level"]
    for model in models:
        header += [f"{NAMES[model]} passes ({label}), 90 % interval", "mean s left"]
        if model in ("expert", "average"):
            header.append("stars 0/1/2/3")
        if model == "rhythm":
            header.append(f"beat ({label})")
    lines = ["| " + " | ".join(header) + " |",
             "|" + "|".join("---:" if h in ("level", "mean s left") else "---" for h in header) + "|"]
    curve = options.bars == "curve"
    short = []
    for level in levels:
        row = [os.path.basename(level) if isinstance(level, str) else str(level)]
        for model in models:
            if model == "rhythm" and level not in rhythm_levels:
                row += ["", "", ""]
                continue
            cells = []
            won = []
            for size in sizes:
                runs = [results[(level, seed, size, model)] for seed in seeds]
                passed = [r for r in runs if r["passed"]]
                won += passed
                cells.append(rate(len(passed), len(runs)))
                if fault := level_bars(level, model, len(passed), len(runs), curve):
                    failed = [seed for seed, r in zip(seeds, runs) if not r["passed"]]
                    short.append(f"level {level} {size} {model}: {len(passed)}/{len(seeds)} "
                                 f"({fault}), failed seeds {failed}")
            mean = sum(r["secondsLeft"] for r in won) / len(won) if won else 0
            row += [" · ".join(cells), f"{mean:.1f}"]
            if model in ("expert", "average"):
                row.append("/".join(str(sum(1 for r in won if r["stars"] == n)) for n in range(4)))
            three = sum(1 for r in won if r["stars"] == 3)
            if (curve and model == "expert" and isinstance(level, int) and level >= 31
                    and three * 2 > len(seeds) * len(sizes)):
                short.append(f"level {level} expert: three stars in {three} of "
                             f"{len(seeds) * len(sizes)} attempts (over half)")
            if model == "rhythm":
                row.append(" · ".join(chosen[(level, size)] for size in sizes))
        lines.append("| " + " | ".join(row) + " |")
    # The difficulty curve as each model meets it: passes, seconds left and three stars by band.
    lines += ["", "| band | model | passes, 90 % interval | mean s left | three stars |",
              "|---|---|---|---:|---:|"]
    falling = []  # the average player's (pass rate, seconds left) by band, 2-15 on
    for lo, hi in ((1, 1), (2, 15), (16, 30), (31, 50)):
        for model in models:
            band = rhythm_levels if model == "rhythm" else levels
            runs = [results[(level, seed, size, model)] for level in band
                    if not isinstance(level, str) and lo <= level <= hi
                    for size in sizes for seed in seeds]
            if not runs:
                continue
            passed = [r for r in runs if r["passed"]]
            mean = sum(r["secondsLeft"] for r in passed) / len(passed) if passed else 0
            three = sum(1 for r in passed if r["stars"] == 3)
            name = f"levels {lo}–{hi}" if lo != hi else f"level {lo}"
            if model == "average" and lo > 1:
                falling.append((name, len(passed) / len(runs), mean))
            lines.append(f"| {name} | {NAMES[model]} | {rate(len(passed), len(runs))} "
                         f"| {mean:.1f} | {three}/{len(runs)} |")
    lines += ["", f"Seeds {seeds[0]}–{seeds[-1]}" +
              (f"; beats chosen on seeds {choice_seeds[0]}–{choice_seeds[-1]} from "
               f"{len(grid)} (ON,OFF,TILT)" if "rhythm" in models else "") + "."]
    if curve:
        for (a, rate_a, left_a), (b, rate_b, left_b) in zip(falling, falling[1:]):
            if rate_b >= rate_a or left_b >= left_a:
                short.append(f"average player: {b} ({rate_b * 100:.0f} %, {left_b:.1f} s left) "
                             f"does not fall below {a} ({rate_a * 100:.0f} %, {left_a:.1f} s)")
    table = "\n".join(lines)
    if not options.quiet:
        print(table)
    if options.markdown:
        with open(options.markdown, "w") as f:
            f.write(table + "\n")
    for line in short:
        print("short:", line)
    for error in errors[:5]:
        print("error:", error["error"].strip().splitlines()[-1:] or "no message")
    return 1 if short or errors else 0


if __name__ == "__main__":
    sys.exit(main())
