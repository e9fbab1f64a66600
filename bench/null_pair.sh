#!/usr/bin/env bash
# Counts the instructions the null renderer's frames cost in two builds, under valgrind's
# callgrind (instructions, not seconds: the same for the same binary and input however busy
# the machine is). For each checkout: level 1 under the autopilot (game_bench), per frame the
# whole main loop and its drawing pass; and the engine's own frames (engine_bench): 300
# sprites grouped by texture, the same taking turns, and a particle system.
#   bench/null_pair.sh OLD_CHECKOUT NEW_CHECKOUT
# Each checkout must hold a built build/bench/game_bench and build/bench/engine_bench.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Inclusive instructions of FUNCTION per call: PROFILE FUNCTION (a regular expression that
# matches the function's own entry, not its recursive or cloned ones).
per_call() {
    python3 - "$1" "$2" <<'EOF'
import re, subprocess, sys
profile, function = sys.argv[1], re.compile(sys.argv[2])
total = 0
for line in subprocess.run(["callgrind_annotate", "--inclusive=yes", profile],
                           capture_output=True, text=True).stdout.splitlines():
    m = re.match(r"\s*([\d,]+) \(.*?\)\s+\S+?:(.*?) \[/", line)
    if m and function.fullmatch(m.group(2)):
        total = int(m.group(1).replace(",", ""))
        break
calls = 0
names, current = {}, None
for line in open(profile):
    # Names are given once, by whichever line first mentions a function.
    m = re.match(r"(c?)fn=\((\d+)\)(?: (.*))?", line)
    if m:
        if m.group(3):
            names[m.group(2)] = m.group(3)
        if m.group(1):
            current = names.get(m.group(2), "")
        continue
    m = re.match(r"calls=(\d+)", line)
    if m and current is not None and function.fullmatch(current):
        calls += int(m.group(1))
print(f"{total / calls:10.0f}" if calls else "         -")
EOF
}

profile() {  # CHECKOUT BENCH FILTER OUT
    valgrind --tool=callgrind --callgrind-out-file="$4" "$1/build/bench/$2" \
        --benchmark_filter="$3" --benchmark_min_time=0.2 >/dev/null 2>&1
}

printf '%-44s %10s %10s\n' "instructions per call" old new
row() {  # LABEL BENCH FILTER FUNCTION
    local label=$1 bench=$2 filter=$3 function=$4 figures=()
    for checkout in "$old" "$new"; do
        profile "$checkout" "$bench" "$filter" "$scratch/profile"
        figures+=("$(per_call "$scratch/profile" "$function")")
    done
    printf '%-44s %s %s\n' "$label" "${figures[0]}" "${figures[1]}"
}
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
row "level 1 frame (main loop)" game_bench 'BM_LevelUnderAutopilot/1/' \
    'engine::Director::mainLoop\(double\)'
row "level 1 frame, drawing pass" game_bench 'BM_LevelUnderAutopilot/1/' \
    'engine::Node::visit\(engine::Renderer&\)'
row "300 sprites grouped by texture" engine_bench '^BM_FrameNullRenderer/1$' \
    'engine::Node::visit\(engine::Renderer&\)'
row "300 sprites, textures taking turns" engine_bench '^BM_FrameNullRenderer/0$' \
    'engine::Node::visit\(engine::Renderer&\)'
row "particle system, drawing" engine_bench '^BM_ParticleFrame$' \
    'engine::ParticleSystemQuad::draw\(engine::Renderer&\)'
