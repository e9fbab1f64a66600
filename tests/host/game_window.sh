#!/usr/bin/env bash
# Runs the game's window on a virtual X display and plays it from a steps file, which is
# sourced once the window shows, with $window its X id and $pid the game's. Then waits for the
# game to end by itself (its --frames) and fails when it fails.
#   game_window.sh WORK_DIR STEPS_FILE GAME [FLAGS...]
set -euo pipefail
work=$1
steps=$2
shift 2
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    work=$1 steps=$2
    shift 2
    cd "$work"
    "$@" >"$work/out.txt" 2>&1 &
    pid=$!
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --name Morvalen 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no game window"; kill $pid; exit 1; }
    source "$steps"
    wait $pid || { echo "the game exited with $?:"; tail -n 20 "$work/out.txt"; exit 1; }
' bash "$work" "$steps" "$@"
