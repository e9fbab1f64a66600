#!/usr/bin/env python3
"""Plays levels through the executable, as a user starts it, for each seed, size and bot, and
prints the table: passes of the keyboard bot (with mean seconds left and stars) and of the
autopilot. Exits 1 when a level falls short of the bar (keyboard bot 8 of 10, autopilot all).

    prooftable.py GAME [--levels 1-50] [--seeds 10] [--sizes 480x320,1136x640]
                  [--bots keys,autopilot] [--jobs 6] [--markdown FILE] [--quiet]
    prooftable.py GAME --level-file FILE ...     one level file's row instead
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile


def levels_of(text):
    out = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        out += range(int(lo), int(hi or lo) + 1)
    return out


def play(game, level, seed, size, bot):
    with tempfile.TemporaryDirectory() as data:
        which = ["--level-file", level] if isinstance(level, str) else ["--level", str(level)]
        args = [game, "--headless"] + which + ["--autopilot"]
        if bot == "keys":
            args.append("keys")
        args += ["--seed", str(seed), "--size", size, "--report", "-", "--data-dir", data]
        run = subprocess.run(args, capture_output=True, text=True)
    if run.returncode != 0:
        return {"passed": False, "secondsLeft": 0, "stars": 0, "error": run.stderr[-300:]}
    report = json.loads(run.stdout)
    outcome = report["game"].get("outcome") or {}
    passed = report["session"]["levelResult"] in (0, 2) and outcome.get("levelResult") in (0, 2)
    return {"passed": passed, "secondsLeft": outcome.get("secondsLeft", 0),
            "stars": outcome.get("stars", 0), "x": report["game"]["truck"]["x"],
            "wrecked": report["game"]["truck"]["wrecked"]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--levels", default="1-50")
    parser.add_argument("--level-file", help="a level file to prove instead of the levels")
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--sizes", default="480x320,1136x640")
    parser.add_argument("--bots", default="keys,autopilot")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--markdown")
    parser.add_argument("--quiet", action="store_true")
    options = parser.parse_args()
    levels = [options.level_file] if options.level_file else levels_of(options.levels)
    sizes = options.sizes.split(",")
    bots = options.bots.split(",")
    cases = [(level, seed, size, bot) for level in levels for size in sizes for bot in bots
             for seed in range(1, options.seeds + 1)]
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        results = dict(zip(cases, pool.map(lambda c: play(options.game, *c), cases)))

    need = {"keys": (options.seeds * 8 + 9) // 10, "autopilot": options.seeds}
    seeds = range(1, options.seeds + 1)
    points = {"480x320": "480", "1136x640": "568"}
    label = "/".join(points.get(size, size) for size in sizes)
    lines = [f"| level | keyboard bot passes ({label}) | mean s left | stars 0/1/2/3 "
             f"| autopilot passes ({label}) |", "|---:|---:|---:|---|---:|"]
    short = []
    for level in levels:
        passes = {bot: [] for bot in bots}
        for bot in bots:
            for size in sizes:
                runs = [results[(level, seed, size, bot)] for seed in seeds]
                won = [r for r in runs if r["passed"]]
                passes[bot].append(len(won))
                if len(won) < need[bot]:
                    failed = [seed for seed, r in zip(seeds, runs) if not r["passed"]]
                    short.append(f"level {level} {size} {bot}: {len(won)}/{options.seeds}, "
                                 f"failed seeds {failed}")
        won = [results[(level, seed, size, "keys")] for size in sizes for seed in seeds
               if "keys" in bots and results[(level, seed, size, "keys")]["passed"]]
        mean = sum(r["secondsLeft"] for r in won) / len(won) if won else 0
        stars = "/".join(str(sum(1 for r in won if r["stars"] == n)) for n in range(4))
        name = os.path.basename(level) if isinstance(level, str) else level
        lines.append(f"| {name} | {'/'.join(map(str, passes.get('keys', [])))} | {mean:.1f} "
                     f"| {stars} | {'/'.join(map(str, passes.get('autopilot', [])))} |")
    # The difficulty curve as the keyboard bot meets it: seconds left by band, and how often
    # the hardest levels give three stars.
    if "keys" in bots and any(not isinstance(level, str) for level in levels):
        lines.append("")
        for lo, hi in ((1, 1), (2, 15), (16, 30), (31, 50)):
            runs = [results[(level, seed, size, "keys")] for level in levels
                    if not isinstance(level, str) and lo <= level <= hi
                    for size in sizes for seed in range(1, options.seeds + 1)]
            if not runs:
                continue
            passes = [r for r in runs if r["passed"]]
            mean = sum(r["secondsLeft"] for r in passes) / len(passes) if passes else 0
            three = sum(1 for r in passes if r["stars"] == 3)
            lines.append(f"levels {lo}-{hi}: keyboard bot passes {len(passes)}/{len(runs)}, "
                         f"mean seconds left {mean:.1f}, three stars in {three}/{len(runs)} "
                         f"attempts")
    table = "\n".join(lines)
    if not options.quiet:
        print(table)
    if options.markdown:
        with open(options.markdown, "w") as f:
            f.write(table + "\n")
    for line in short:
        print("short:", line)
    return 1 if short else 0


if __name__ == "__main__":
    sys.exit(main())
