#!/usr/bin/env bash
# The desktop window on a virtual X display, played without a mouse: keys remapped in the
# settings file (one misspelt, and a malformed line), the main menu's focus moved down to Play
# and pressed with the remapped key, then the game paused and resumed with P. The window's own
# report must show level select, each bad line logged once, and the music paused and resumed.
#   desktop_menus.sh GAME WORK_DIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work/config/morvalen"
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"
cat >"$work/config/morvalen/settings.ini" <<'INI'
volume
[keys]
press = Space, Return
back = Escpae
INI

cat >"$work/steps.sh" <<'STEPS'
# The splash stays 3 s; the notice of the bad lines shows over it.
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" F12
sleep 3.5
# From the top, past the banner strip: Play.
xdotool key --window "$window" Down
sleep 0.3
xdotool key --window "$window" F12
sleep 0.3
xdotool key --window "$window" space
# The fade lasts 1.2 s.
sleep 2.5
xdotool key --window "$window" p
sleep 0.5
xdotool key --window "$window" F12
sleep 0.3
xdotool key --window "$window" p
STEPS
bash "$(dirname "$0")/game_window.sh" "$work" "$work/steps.sh" \
    "$game" --frames 900 --data-dir "$work/data" --report "$work/report.json"

python3 - "$work/report.json" "$work" <<'PY'
import json, os, sys
report = json.load(open(sys.argv[1]))
calls = [c["call"] for c in report["audio"]]
problems = []
if report["screen"] != "levelLayer":
    problems.append(f"the focused Play button did not lead to level select: {report['screen']}")
for what in ('line 4: unknown key name "Escpae" for back; ignored',
             "line 1: expected key = value; line ignored"):
    times = sum(line.endswith(what) for line in report["log"])
    if times != 1:
        problems.append(f"{what!r} logged {times} times, not once")
if "pauseMusic" not in calls or "resumeMusic" not in calls[calls.index("pauseMusic"):]:
    problems.append("P did not pause and resume the music")
shots = sorted(f for f in os.listdir(sys.argv[2]) if f.startswith("morvalen-screenshot-"))
if len(shots) != 3:
    problems.append(f"expected the three key screenshots, got {shots}")
if problems:
    sys.exit("; ".join(problems))
print("desktop menus: focus, remapped press, pause; screenshots", shots)
PY
