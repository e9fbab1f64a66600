#!/usr/bin/env bash
# The desktop window on a virtual X display, as a player meets replays: level 1 is driven
# with the keyboard until the truck turns over (real time, with a hitch in it), R on
# the result screen watches the attempt again and Escape comes back to the result screen.
# Then the recorded replays/last is played headless and must end as it did, and the window's
# profile must hold the attempt once: watching paid and scored nothing.
#   desktop_replay.sh GAME WORK_DIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"

cat >"$work/steps.sh" <<'STEPS'
# The chute drops the cargo in the first 13 s; full throttle with the nose lifted then
# turns the truck over within seconds, and the result shows 2 s later, which is when
# replays/last is written.
sleep 14
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool keydown --window "$window" Right Up
# A hitch, as when the machine is busy: the frame after it is longer than any display's.
sleep 0.5
kill -STOP "$pid"
sleep 0.15
kill -CONT "$pid"
for _ in $(seq 300); do
    [ -e "$work/data/replays/last" ] && break
    sleep 0.1
done
xdotool keyup --window "$window" Right Up
sleep 1
xdotool key --window "$window" r
sleep 3
xdotool key --window "$window" F12
xdotool key --window "$window" Escape
sleep 2
xdotool key --window "$window" F12
STEPS
bash "$(dirname "$0")/game_window.sh" "$work" "$work/steps.sh" \
    "$game" --level 1 --frames 2100 --data-dir "$work/data" --report "$work/report.json"

last="$work/data/replays/last"
[ -e "$last" ] || { echo "no replays/last: the attempt did not reach its result"; exit 1; }
"$game" --headless --quiet --replay "$last" --data-dir "$work/played" \
    --report "$work/played.json" || { echo "the replay did not play back as recorded"; exit 1; }

python3 - "$work/report.json" "$work/played.json" "$last" <<'PY'
import json, os, sys
window = json.load(open(sys.argv[1]))
played = json.load(open(sys.argv[2]))
log = window["log"]
if "replay: watching the attempt at level 1 again" not in log:
    sys.exit(f"R on the result screen did not watch the attempt: {log[-8:]}")
if window["screen"] != "particleLevel1" or not any(
        b["caption"] in ("重试", "Retry") for b in window["ui"]["buttons"]):
    sys.exit(f"not back on the result screen: {window['screen']}")
if not played["replay"]["matches"]:
    sys.exit(f"the played attempt differs: {played['replay']}")
# The playback pays and scores as the attempt did, from a fresh profile, as the window did
# before watching.
if window["profile"] != played["profile"]:
    sys.exit(f"watching changed the profile:\nwindow {window['profile']}\nplayed {played['profile']}")
# A steady display's frames are all 1/60 s, but the hitch's is not, and it played back.
size = os.path.getsize(sys.argv[3])
frames = played["replay"]["frames"]
uneven = played["replay"]["unevenFrames"]
if uneven < 1:
    sys.exit(f"replays/last holds {frames} frames of 1/60 s only: the hitch was not recorded")
print(f"desktop replay: {frames} frames ({uneven} uneven) in {size} bytes, played back as "
      "recorded; watched and back")
PY
