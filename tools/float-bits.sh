#!/usr/bin/env bash
# Compares the bits of the C library's sinf, cosf and sincosf on x86-64 (gcc, gcc
# -march=native, and glibc's non-FMA code path, which a processor without FMA gets from the
# library's own choice at load time), arm64 and armhf under qemu-user, against x86-64 gcc.
#   tools/float-bits.sh [--exhaustive] [WORK]    (default WORK: build-float-bits)
# --exhaustive also compares every float angle below 4096 in size (block by block; minutes
# under qemu).
# Needs tools/install-deps.sh --arm64 and --armhf. Exits 3 when any result differs.
set -euo pipefail
cd "$(dirname "$0")/.."
exhaustive=no
if [ "${1:-}" = --exhaustive ]; then exhaustive=yes; shift; fi
work="${1:-build-float-bits}"
mkdir -p "$work"
flags=(-std=c++20 -O2 -ffp-contract=off -Wall -Wextra -Werror)
# glibc picks sinf's FMA code on a processor that has FMA and AVX2; these tunables hide both.
no_fma=glibc.cpu.hwcaps=-AVX2,-FMA

g++ "${flags[@]}" tools/float-bits.cpp -o "$work/gcc"
g++ "${flags[@]}" -march=native tools/float-bits.cpp -o "$work/native"
aarch64-linux-gnu-g++ "${flags[@]}" tools/float-bits.cpp -o "$work/arm64"
arm-linux-gnueabihf-g++ "${flags[@]}" tools/float-bits.cpp -o "$work/armhf"

run() {
    case "$1" in
        arm64) qemu-aarch64 "$work/arm64" "${@:2}" ;;
        armhf) qemu-arm "$work/armhf" "${@:2}" ;;
        no-fma) GLIBC_TUNABLES="$no_fma" "$work/gcc" "${@:2}" ;;
        *) "$work/$1" "${@:2}" ;;
    esac
}

builds=(gcc native no-fma arm64 armhf)
for build in "${builds[@]}"; do
    run "$build" write "$work/$build.bits" &
done
wait
status=0
for build in "${builds[@]:1}"; do
    echo "== $build against gcc"
    "$work/gcc" compare "$work/gcc.bits" "$work/$build.bits" || status=$?
done
if [ "$exhaustive" = yes ]; then
    for build in "${builds[@]}"; do
        run "$build" blocks "$work/$build.blocks" &
    done
    wait
    # Only the blocks whose hashes differ are worked out again and compared angle by angle.
    for build in "${builds[@]:1}"; do
        echo "== every angle below 4096 in size, $build against gcc"
        differing=($("$work/gcc" compare-blocks "$work/gcc.blocks" "$work/$build.blocks"))
        echo "blocks of 65,536 angles that differ: ${#differing[@]}"
        rm -f "$work/$build.angles.log"
        for n in "${differing[@]}"; do
            run gcc block "$n" "$work/gcc.block"
            run "$build" block "$n" "$work/$build.block"
            echo "block $n:"
            "$work/gcc" compare "$work/gcc.block" "$work/$build.block" | grep -v ' 0 of ' |
                tee -a "$work/$build.angles.log" || status=3
        done
        # The angles themselves, for tools/float-calls.sh.
        grep -o 'bits 0x[0-9a-f]*' "$work/$build.angles.log" 2>/dev/null | sort -u |
            cut -d' ' -f2 >"$work/$build.angles" || true
        rm -f "$work/$build.angles.log"
        echo "angles whose results differ: $(wc -l <"$work/$build.angles") (in $work/$build.angles)"
    done
fi
exit "$status"
