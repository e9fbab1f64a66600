#!/usr/bin/env bash
# The desktop window on a virtual X display, played with the keyboard as a person would:
# level 1 starts, Right is held for a few seconds once the cargo is in, then the window's
# own report must show the truck driven forward with the accelerator sound.
#   desktop_keyboard.sh GAME WORK_DIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
# A settings file of its own, so a player's remapped keys do not play here.
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"

cat >"$work/steps.sh" <<'STEPS'
# The chute drops the cargo in the first 13 s of the level, which on a busy machine starts a
# few seconds after the window shows.
sleep 16
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool keydown --window "$window" Right
# Long enough for clear headway, short enough not to meet level 1's first climb at full
# throttle, where the truck tips over backwards.
sleep 2
xdotool keyup --window "$window" Right
STEPS
bash "$(dirname "$0")/game_window.sh" "$work" "$work/steps.sh" \
    "$game" --level 1 --frames 1500 --data-dir "$work/data" --report "$work/report.json"

python3 - "$work/report.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
truck = report["game"]["truck"]
effects = [c.get("file") for c in report["audio"] if c["call"] == "playEffect"]
# It starts at x 142 and stands still untouched. The window runs in real time, so on a busy
# machine the key may be held for fewer frames: ask only for clear headway.
if truck["x"] < 200:
    sys.exit(f"the truck did not drive forward: {truck}")
if "accel.mp3" not in effects:
    sys.exit("no accelerator sound while driving")
print(f"desktop keyboard: truck at x {truck['x']:.0f}, wrecked {truck['wrecked']}")
PY
