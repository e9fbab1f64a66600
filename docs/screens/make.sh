#!/usr/bin/env bash
# Pictures of every screen, made headless with the offscreen GL renderer from fresh profiles.
#   docs/screens/make.sh [BUILD_DIR]     (default build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="$root/${1:-build}/host/morvalen"
out="$root/docs/screens"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

shot() {  # NAME SECONDS FRAMES ARGS...
    local name=$1 seconds=$2 frames=$3
    shift 3
    rm -rf "$scratch/$name"
    "$game" --headless --gl offscreen --data-dir "$scratch/$name" --frames "$frames" \
        --screenshot "$out/$name.png@$seconds" "$@" 2>/dev/null
    echo "$out/$name.png"
}

shot main_menu 6.5 420
shot level_select 7.5 480 --screen levels
shot garage 7.5 480 --screen garage
shot level1_loading 12 900 --level 1 --autopilot
shot level1_driving 40 2460 --level 1 --autopilot
shot level16_driving 50 3060 --level 16 --autopilot
shot level50_driving 45 2760 --level 50 --autopilot
shot level1_passed 93 5640 --level 1 --autopilot
shot level1_time_out 95.5 5800 --level 1

# The same screens with English captions.
shot main_menu_en 6.5 420 --lang en
shot garage_en 7.5 480 --screen garage --lang en
shot level1_passed_en 93 5640 --level 1 --autopilot --lang en
printf '6 back\n' >"$scratch/back.script"
shot exit_question_en 7.5 480 --lang en --script "$scratch/back.script"

# The desktop's options screen, opened from its button on the main menu, in both languages
# (from a settings folder of its own, so the player's settings do not show).
printf '5 tap 226 25.6\n' >"$scratch/options.script"
XDG_CONFIG_HOME="$scratch/config" shot options 6 420 --edition desktop --script "$scratch/options.script"
XDG_CONFIG_HOME="$scratch/config" shot options_en 6 420 --edition desktop --lang en \
    --script "$scratch/options.script"

# The ghost of level 1's best run (the autopilot's, kept by a first run) pulling away from a
# truck that waits at the start.
rm -rf "$scratch/level1_ghost"
"$game" --headless --data-dir "$scratch/level1_ghost" --level 1 --autopilot 2>/dev/null
"$game" --headless --gl offscreen --data-dir "$scratch/level1_ghost" --frames 700 \
    --screenshot "$out/level1_ghost.png@11.5" --level 1 2>/dev/null
echo "$out/level1_ghost.png"
# Played by the keyboard bot: stretches made gentler for it, and a washboard that shakes the bed.
shot level22_keys_driving 24 1500 --level 22 --autopilot keys --seed 3
shot level43_keys_driving 25 1560 --level 43 --autopilot keys --seed 3
shot level48_keys_driving 20 1260 --level 48 --autopilot keys --seed 3
shot level37_keys_washboard 70 4260 --level 37 --autopilot keys --seed 3
# Obstacles of the later levels, met by the keyboard bot: a slab that leaves a gap at each end
# of its chasm, a cliff to fall off and land below, steps up.
shot level20_keys_slab 46.08 2780 --level 20 --autopilot keys --seed 3
shot level39_keys_cliff 64.08 3860 --level 39 --autopilot keys --seed 3
shot level48_keys_steps 45.65 2760 --level 48 --autopilot keys --seed 3
# The desktop window's screens, in each language: the menu without links to other games, and
# the result with the attempt's figures (a second run of level 1, beside the first one's ghost).
for lang in zh en; do
    shot "desktop_main_menu_$lang" 6.5 420 --edition desktop --lang "$lang"
    rm -rf "$scratch/desktop_result_$lang"
    "$game" --headless --edition desktop --lang "$lang" --data-dir "$scratch/desktop_result_$lang" \
        --level 1 --autopilot 2>/dev/null
    "$game" --headless --gl offscreen --edition desktop --lang "$lang" \
        --data-dir "$scratch/desktop_result_$lang" --frames 5640 --level 1 --autopilot \
        --screenshot "$out/desktop_level1_passed_$lang.png@93" 2>/dev/null
    echo "$out/desktop_level1_passed_$lang.png"
done
# The hand-written example level from its file, and the desktop's level select paged to the
# player's own levels (the example and a broken file in the data folder's levels/).
shot level_file_rolling_hills 16 1000 --level-file "$root/levels/examples/rolling-hills.txt" --autopilot
mkdir -p "$scratch/your_levels_en/levels"
cp "$root/levels/examples/rolling-hills.txt" "$scratch/your_levels_en/levels/"
printf 'morvalen-level 1\nname broken\n' >"$scratch/your_levels_en/levels/zz-broken.txt"
: >"$scratch/pages.script"
for second in 8 9 10 11 12; do
    printf '%s down 500 300\n%s.1 move 300 300\n%s.2 move 40 300\n%s.3 up\n' \
        "$second" "$second" "$second" "$second" >>"$scratch/pages.script"
done
"$game" --headless --gl offscreen --edition desktop --lang en --screen levels \
    --data-dir "$scratch/your_levels_en" --frames 900 --script "$scratch/pages.script" \
    --screenshot "$out/your_levels_en.png@13.8" 2>/dev/null
echo "$out/your_levels_en.png"
