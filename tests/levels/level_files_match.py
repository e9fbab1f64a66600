"""The fifty levels read from their level files against the built-in ones: every level's dump,
and the autopilot's report for a few, byte for byte (the profile aside, which keeps no score
for a file, nor offers a next level after it). Usage: level_files_match.py MORVALEN FILES_DIR"""

import json
import subprocess
import sys
import tempfile

morvalen, files = sys.argv[1], sys.argv[2]
# What runs the game: nothing, or an emulator's words for a cross build's game.
launcher = sys.argv[3].split() if len(sys.argv) > 3 else []


def run(*args):
    with tempfile.TemporaryDirectory() as data:
        done = subprocess.run(launcher + [morvalen, "--headless", "--quiet", "--data-dir", data] + list(args),
                              capture_output=True, timeout=300)
    return done.returncode, done.stdout


def without_result(value):
    if isinstance(value, dict):
        return {k: without_result(v) for k, v in value.items() if k != "levelResult"}
    if isinstance(value, list):
        return [without_result(v) for v in value]
    return value


def played(report):
    sections = json.loads(report)
    return json.dumps(without_result({k: sections.get(k) for k in ("game", "autopilot", "seed")}),
                      sort_keys=True)


failed = []
for n in range(1, 51):
    path = "%s/level%02d.txt" % (files, n)
    if run("--dump-level", str(n)) != run("--dump-level", path):
        failed.append("level %d: the dump differs" % n)
for n in (1, 16, 31, 50):
    path = "%s/level%02d.txt" % (files, n)
    common = ["--autopilot", "--frames", "7200", "--report", "-"]
    (code_a, built), (code_b, file) = run("--level", str(n), *common), run("--level-file", path, *common)
    if code_a != code_b or played(built) != played(file):
        failed.append("level %d: the autopilot's report differs" % n)
for line in failed:
    print(line)
sys.exit(1 if failed else 0)
