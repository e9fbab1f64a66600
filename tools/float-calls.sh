#!/usr/bin/env bash
# Which angles the game hands the C library's sinf, cosf and sincosf, and whether any run meets
# one whose bits differ between glibc's FMA code (x86-64 with FMA, and arm64) and its plain
# code (x86-64 without FMA, and armhf): tools/float-bits.sh --exhaustive lists them. Each run
# with such an angle is played again on the plain code (glibc's tunables hide FMA) and the two
# physics fingerprints compared.
#   tools/float-calls.sh GAME WATCH [--levels 1-50] [--seeds 1] [--sizes 480x320,1136x640]
# GAME: an x86-64 build's morvalen; WATCH: the angles' bits, one a line. Exits 1 when a
# fingerprint differs.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "float-calls.sh: expects GAME and WATCH" >&2; exit 2; }
game="$(realpath "$1")"
watch="$(realpath "$2")"
shift 2
levels=1-50
seeds=1
sizes=480x320,1136x640
while [ $# -gt 0 ]; do
    case "$1" in
        --levels) levels="$2"; shift 2 ;;
        --seeds) seeds="$2"; shift 2 ;;
        --sizes) sizes="$2"; shift 2 ;;
        *) echo "float-calls.sh: unknown option '$1'" >&2; exit 2 ;;
    esac
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
gcc -O2 -Wall -Wextra -Werror -shared -fPIC tools/float-calls.c -o "$work/float-calls.so" -ldl -lm

fingerprint() {
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["game"]["physicsFingerprint"])' "$1"
}

runs=0
met=0
failed=0
IFS=, read -r -a size_list <<<"$sizes"
for level in $(seq "${levels%-*}" "${levels#*-}"); do
    for seed in $(seq 1 "$seeds"); do
        for size in "${size_list[@]}"; do
            for bot in autopilot keys; do
                flags=(--autopilot)
                [ "$bot" = keys ] && flags=(--autopilot keys)
                args=(--headless --quiet --level "$level" "${flags[@]}" --seed "$seed" --size "$size")
                rm -rf "$work/data" "$work/calls"
                FLOAT_CALLS_WATCH="$watch" FLOAT_CALLS_OUT="$work/calls" LD_PRELOAD="$work/float-calls.so" \
                    "$game" "${args[@]}" --data-dir "$work/data" --report "$work/fma.json" || true
                runs=$((runs + 1))
                read -r _ calls _ largest _ from16 _ sin cos sincos <"$work/calls"
                echo "level $level seed $seed $size $bot: calls $calls largest $largest from16 $from16 watched $sin $cos $sincos"
                [ "$((sin + cos + sincos))" -eq 0 ] && continue
                met=$((met + 1))
                rm -rf "$work/data"
                GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA "$game" "${args[@]}" \
                    --data-dir "$work/data" --report "$work/plain.json" || true
                a="$(fingerprint "$work/fma.json")"
                b="$(fingerprint "$work/plain.json")"
                if [ "$a" = "$b" ]; then
                    echo "  met a watched angle; the same fingerprint on the plain code: $a"
                else
                    echo "  DIFFERENT: fingerprint $a with FMA, $b without"
                    failed=1
                fi
            done
        done
    done
done
echo "runs $runs, meeting a watched angle $met"
exit "$failed"
