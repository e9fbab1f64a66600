#!/usr/bin/env bash
# The desktop window as a player starts it, on a virtual X display: it has the game's icon,
# and none of the game's log lines reach stderr (the report still has them); with --verbose
# they do. Usage: desktop_quiet.sh MORVALEN WORK_DIR  (run inside xvfb-run)
set -euo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAILED: $*" >&2; exit 1; }

"$game" --frames 300 --data-dir "$work/quiet" --report "$work/quiet.json" 2>"$work/quiet.err" &
pid=$!
icon=""
for _ in $(seq 200); do
    # The window may be mapped a moment before its icon is set: wait for the icon itself.
    icon=$(xprop -name Morvalen _NET_WM_ICON 2>/dev/null | head -c 200 || true)
    grep -q "Icon (" <<<"$icon" && break
    sleep 0.1
done
wait "$pid" || fail "the window run exited with $?"
grep -q "Icon (128 x 128)" <<<"$icon" || fail "the window has no 128 x 128 icon: $icon"

# A fresh profile's first line: kept in the report, not shown.
line="can not open file $work/quiet/profiledata"
grep -qF "\"$line\"" "$work/quiet.json" || fail "the report lacks '$line'"
if grep -qF "$line" "$work/quiet.err"; then fail "the window printed its log: $(cat "$work/quiet.err")"; fi

"$game" --verbose --frames 240 --data-dir "$work/verbose" 2>"$work/verbose.err" ||
    fail "the verbose run exited with $?"
grep -qF "can not open file $work/verbose/profiledata" "$work/verbose.err" ||
    fail "--verbose printed no log line"
echo "desktop quiet passed"
