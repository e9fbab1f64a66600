#!/usr/bin/env bash
# The options screen in the desktop window on a virtual X display: O opens it over the main
# menu, the focus turns the music down a step, a click on the keys row's button and K give
# the right control the K key, Escape returns to the menu, whose quit button asks the exit
# question, F11 goes fullscreen, and the question's yes ends the game. The settings file
# must hold each; the next start must hear the volume from its first frame and open
# fullscreen, unless --window says otherwise, and O over a paused level must come back to
# it paused.
#   desktop_options.sh GAME WORK_DIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work/config/morvalen"
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"

cat >"$work/steps.sh" <<'STEPS'
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null || true
# The splash stays 3 s.
sleep 3.5
xdotool key --window "$window" o
sleep 0.5
# The focus starts on the music's value; left of it lies its minus.
xdotool key --window "$window" Down
sleep 0.2
xdotool key --window "$window" Left
sleep 0.2
xdotool key --window "$window" Return
sleep 0.2
# The keys row's key button, by mouse: 2 pixels a point, at (0.8 W, 0.24 H) of 568 x 320.
xdotool mousemove --window "$window" 909 486 click 1
sleep 0.3
xdotool key --window "$window" k
sleep 0.3
xdotool key --window "$window" F12
sleep 0.3
xdotool key --window "$window" Escape
sleep 0.8
# Back on the menu: its quit button (284 + 58, 0.08 H), clicked before fullscreen changes
# where the clicks land.
xdotool mousemove --window "$window" 684 589 click 1
sleep 0.8
xdotool key --window "$window" F11
sleep 0.5
# The question's focus starts on no; left of it lies yes.
xdotool key --window "$window" Left
sleep 0.2
xdotool key --window "$window" Left
sleep 0.2
xdotool key --window "$window" Return
STEPS
bash "$(dirname "$0")/game_window.sh" "$work" "$work/steps.sh" \
    "$game" --frames 900 --data-dir "$work/data" --report "$work/report.json"
cp "$work/config/morvalen/settings.ini" "$work/saved.ini"

# The next starts: one as the settings say, in level 1, paused, with the options opened over
# the pause and closed again; one with --window.
cat >"$work/pause.sh" <<'STEPS'
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 4.5
xdotool key --window "$window" p
sleep 0.5
xdotool key --window "$window" o
# The back key comes on 1.2 s after a screen appears, the options' as any other.
sleep 1.6
xdotool key --window "$window" Escape
STEPS
cat >"$work/wait.sh" <<'STEPS'
sleep 1
STEPS
bash "$(dirname "$0")/game_window.sh" "$work" "$work/pause.sh" \
    "$game" --frames 540 --level 1 --data-dir "$work/data" --report "$work/again.json"
bash "$(dirname "$0")/game_window.sh" "$work" "$work/wait.sh" \
    "$game" --frames 120 --window --data-dir "$work/data" --report "$work/windowed.json"

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
problems = []
saved = open(f"{work}/saved.ini").read()
for line in ("music_volume = 90", "fullscreen = on", "[keys]\nright = K"):
    if line not in saved:
        problems.append(f"settings.ini lacks {line!r}: {saved!r}")
report = json.load(open(f"{work}/report.json"))
if not report["ended"] or report["frames"] >= 900:
    problems.append("Escape and the menu's quit button and yes did not end the game")
again = json.load(open(f"{work}/again.json"))
first = [a for a in again["audio"] if a["call"] == "musicVolume" and a["frame"] == 0]
if not first or round(first[0]["value"], 3) != 0.9:
    problems.append(f"the next start did not take the music volume: {first}")
music = [a["call"] for a in again["audio"] if a["call"] in ("pauseMusic", "resumeMusic")]
if again["screen"] != "particleLevel1" or not again["paused"] or \
        music != ["pauseMusic", "resumeMusic", "pauseMusic"]:
    problems.append(f"the options over the pause did not return to it paused: "
                    f"{again['screen']}, paused {again['paused']}, {music}")
opened = "desktop: the window opens fullscreen"
if opened not in again["log"]:
    problems.append("the next start did not open fullscreen")
if opened in json.load(open(f"{work}/windowed.json"))["log"]:
    problems.append("--window did not win over the setting")
if problems:
    sys.exit("FAILED: " + "; ".join(problems))
print("desktop options: O, a volume, a key, F11 saved and read back; quit; --window wins")
PY
