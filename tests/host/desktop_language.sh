#!/usr/bin/env bash
# The desktop window on a virtual X display under an English locale with no language in the
# settings: the main menu must come in English, pictures included, without the links to other
# games and pages, and the back key's question in English too. The banner calls are still
# recorded, but the window says nothing of a banner it does not have.
#   desktop_language.sh GAME WORK_DIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work/config/morvalen"
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"
printf 'ghost = on\n' >"$work/config/morvalen/settings.ini"

cat >"$work/steps.sh" <<'STEPS'
# The splash stays 3 s, the back key wakes 1.2 s after the menu shows.
sleep 5.5
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Escape
STEPS
env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 bash "$(dirname "$0")/game_window.sh" "$work" "$work/steps.sh" \
    "$game" --frames 600 --data-dir "$work/data" --report "$work/report.json"

python3 - "$work/report.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
buttons = [b["picture"] for b in report["ui"]["buttons"]]
pictures = report["ui"].get("pictures", [])
problems = []
if report["screen"] != "mainMenuLayer":
    problems.append(f"not on the main menu: {report['screen']}")
for picture in ("play.png", "garage.png"):
    if picture not in buttons:
        problems.append(f"{picture} not among the buttons {buttons}")
for picture in ("morvalen_title.png", "exitnotice.png"):
    if picture not in pictures:
        problems.append(f"{picture} not shown: {pictures}")
if any(p.endswith("_zh.png") for p in buttons + pictures):
    problems.append(f"Chinese pictures under LANG=en_US.UTF-8: {buttons + pictures}")
if any(p.startswith(("moregames", "facebook", "twitter")) for p in buttons):
    problems.append(f"links to other games or pages without ads = on: {buttons}")
if [c["call"] for c in report["hostBridge"]] != ["hideAD"]:
    problems.append(f"the host's calls are not recorded: {report['hostBridge']}")
if any("banner" in line for line in report["log"]):
    problems.append("the window logged a banner it does not show")
if problems:
    sys.exit("FAILED: " + "; ".join(problems))
print("desktop language: English from LANG, no advertising")
PY
