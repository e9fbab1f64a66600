#!/usr/bin/env bash
# The desktop's options screen, headless: opened from the main menu's button, the music turned
# down twice, the effects muted, English, the ghost off and fullscreen chosen, then the back
# key, which returns to a menu built again in English. The settings file must keep
# its comment and unknown line and gain the new values; the next start must read every one of
# them back (volumes heard from the first frame, captions in English); the phone's edition
# shows no options button and leaves the sound alone. The quit button asks the exit question,
# whose yes ends the game.
#   options_headless.sh GAME WORK_DIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work/config/morvalen"
export XDG_CONFIG_HOME="$work/config"
printf '# mine\nmystery = 3\n' >"$work/config/morvalen/settings.ini"

# In points from the bottom left: the menu's options button, then the rows' buttons.
cat >"$work/change.script" <<'SCRIPT'
5 tap 226 25.6
6 tap 204.5 252.8
6.3 tap 204.5 252.8
6.6 tap 454.4 217.6
7 tap 284 182.4
7.3 tap 284 147.2
7.6 tap 284 112
7.9 back
SCRIPT
printf '5 tap 226 25.6\n' >"$work/open.script"
# The quit button, then the exit question's yes.
printf '5 tap 342 25.6\n6.5 tap 202 160\n' >"$work/quit.script"

run() {  # REPORT EDITION SCRIPT
    "$game" --headless --quiet --edition "$2" --frames 480 --data-dir "$work/data" \
        --script "$3" --report "$1"
}
run "$work/changed.json" desktop "$work/change.script"
cp "$work/config/morvalen/settings.ini" "$work/saved.ini"
run "$work/read_back.json" desktop "$work/open.script"
run "$work/phone.json" phone "$work/open.script"
run "$work/quit.json" desktop "$work/quit.script"

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
problems = []
def report(name):
    return json.load(open(f"{work}/{name}.json"))
def captions(r):
    return [b["caption"] for b in r["ui"]["buttons"] if b["caption"]]
def volumes(r, frame=None):
    return {a["call"]: round(a["value"], 3) for a in r["audio"]
            if a["call"] in ("musicVolume", "effectsVolume") and (frame is None or a["frame"] == frame)}

saved = open(f"{work}/saved.ini").read()
want = ("# mine\nmystery = 3\nmusic_volume = 80\nmusic = on\neffects_volume = 100\n"
        "effects = off\nlanguage = en\nghost = off\nfullscreen = on\n")
if saved != want:
    problems.append(f"settings.ini is {saved!r}, not {want!r}")
changed = report("changed")
if changed["screen"] != "mainMenuLayer" or captions(changed) != ["Options", "Quit"]:
    problems.append(f"back led to {changed['screen']} reading {captions(changed)}")
shown = ["80%", "Mute", "Off", "Unmute", "English", "Off", "On", "Right", "Right / D", "Back",
         "Defaults"]
read_back = report("read_back")
if read_back["screen"] != "OptionsLayer":
    problems.append(f"the options button led to {read_back['screen']}")
if captions(read_back) != shown:
    problems.append(f"the options read {captions(read_back)} at the next start, not {shown}")
if volumes(report("changed")) != {"musicVolume": 0.8, "effectsVolume": 0.0}:
    problems.append(f"the changes were not heard at once: {volumes(report('changed'))}")
if volumes(report("read_back"), 0) != {"musicVolume": 0.8, "effectsVolume": 0.0}:
    problems.append(f"the next start did not take the volumes: {volumes(report('read_back'), 0)}")
phone = report("phone")
if phone["screen"] != "mainMenuLayer" or volumes(phone):
    problems.append(f"the phone's menu changed: {phone['screen']}, {volumes(phone)}")
quit = report("quit")
if not quit["ended"] or quit["frames"] >= 480:
    problems.append(f"the quit button and yes did not end the game: {quit['ended']}")
if problems:
    sys.exit("FAILED: " + "; ".join(problems))
print("options headless: changed, saved, read back; the phone's menu as it was")
PY
