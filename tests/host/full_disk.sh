#!/usr/bin/env bash
# A level passed on a nearly full disk keeps its result in the profile: the replays give way
# to it. Needs a small tmpfs of its own, so root (as CI runs); otherwise it is skipped.
# Usage: full_disk.sh MORVALEN ASSETS [LAUNCHER...]   (LAUNCHER: an emulator in a cross build)
set -euo pipefail
morvalen=$1
assets=$2
launcher=("${@:3}")
work=$(mktemp -d /tmp/morvalen-full-disk-XXXXXX)
disk="$work/disk"
mkdir "$disk"
cleanup() {
    umount "$disk" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=128k tmpfs "$disk" 2>/dev/null; then
    echo "skipped: can not mount a small tmpfs here (it takes root)"
    exit 77
fi
mkdir "$disk/data"
# Three pages left: the profile, the temporary copy each save makes beside it, and one more;
# a replay of level 1 takes two.
page=$(stat -f -c '%S' "$disk")
free=$(($(stat -f -c '%a' "$disk") * page))
head -c $((free - 3 * page)) /dev/zero >"$disk/filler"

for run in 1 2 3 4; do
    rm -rf "$disk/data"/*
    "${launcher[@]}" "$morvalen" --headless --level 1 --autopilot --quiet --assets "$assets" \
        --data-dir "$disk/data" --report "$work/report.json"
    # Level 1's score, then level 2's (65535: unlocked by the pass).
    read -r score1 score2 < <(od -An -t d4 -N8 "$disk/data/profiledata")
    if [ "$score1" -le 0 ] || [ "$score1" -eq 65535 ] || [ "$score2" -ne 65535 ]; then
        echo "run $run: the pass is not in the profile (scores $score1 $score2)"
        exit 1
    fi
    if ! grep -q "not written: [0-9]* bytes free, kept for the profile" "$work/report.json"; then
        echo "run $run: no line says the replay gave way"
        exit 1
    fi
done
echo "the pass was kept in the profile in every run"
