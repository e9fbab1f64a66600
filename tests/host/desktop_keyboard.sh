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
export SDL_AUDIODRIVER=dummy

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    game=$1 work=$2
    "$game" --level 1 --frames 1500 --data-dir "$work/data" --report "$work/report.json" \
        >"$work/out.txt" 2>&1 &
    pid=$!
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --name Morvalen 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no game window"; kill $pid; exit 1; }
    # The chute drops the cargo in the first 13 s.
    sleep 14
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool keydown --window "$window" Right
    sleep 4
    xdotool keyup --window "$window" Right
    wait $pid || { echo "the game exited with $?:"; tail -n 20 "$work/out.txt"; exit 1; }
' bash "$game" "$work"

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
