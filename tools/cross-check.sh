#!/usr/bin/env bash
# One physics on every processor and compiler: builds the game for x86-64 with gcc, with clang
# and with gcc at -march=native, and for arm64 and armhf (run under qemu-user), then plays
# levels under both bots on each and requires the same fingerprint of the run everywhere, and
# plays replays recorded on x86-64 back on the ARM builds and replays recorded on arm64 back on
# x86-64 (exit 0: the playback matched). Optionally runs a build's whole test suite under
# emulation first (the armhf one catches 32-bit faults; the arm64 one runs the Java host test
# in an arm64 JVM, tools/arm-jvm.sh).
#
#   tools/cross-check.sh [--levels 1-50] [--seed 1]
#                        [--builds gcc,clang,native,arm64,armhf] (and nofma: gcc's game with
#                        glibc's code for an x86-64 processor without FMA)
#                        [--replays 1,16,43,50] [--suite armhf] [--markdown FILE]
#                        [--work build-cross]
#
# Builds go to WORK/NAME (the game only; a suite's build adds the tests), runs to WORK/runs. CMAKE_BUILD_PARALLEL_LEVEL caps the jobs. Exits 1 on any difference.
# The ARM builds need tools/install-deps.sh --arm64 and --armhf first.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
levels="1-50"
seed=1
builds="gcc,clang,native,arm64,armhf"
replays="1,16,43,50"
suite=""
markdown=""
work="$root/build-cross"
while [ $# -gt 0 ]; do
    case "$1" in
        --levels) levels="$2"; shift 2 ;;
        --seed) seed="$2"; shift 2 ;;
        --builds) builds="$2"; shift 2 ;;
        --replays) replays="$2"; shift 2 ;;
        --suite) suite="$2"; shift 2 ;;
        --markdown) markdown="$2"; shift 2 ;;
        --work) work="$(mkdir -p "$2" && cd "$2" && pwd)"; shift 2 ;;
        *) echo "cross-check.sh: unknown option '$1'" >&2; exit 2 ;;
    esac
done
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
runs="$work/runs"
IFS=, read -r -a build_names <<<"$builds"

expand() {
    local part lo hi out=()
    IFS=, read -r -a parts <<<"$1"
    for part in "${parts[@]}"; do
        lo="${part%-*}"
        hi="${part#*-}"
        out+=($(seq "$lo" "$hi"))
    done
    echo "${out[@]}"
}

# What runs a build's game: the executable, behind its emulator for an ARM build. `nofma` is
# the gcc build on an x86-64 processor without FMA: glibc picks its float functions' code by
# the processor at load time, and these tunables hide FMA and AVX2 from it.
launcher_of() {
    case "$1" in
        arm64) echo qemu-aarch64 ;;
        armhf) echo qemu-arm ;;
        nofma) echo env GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA ;;
        *) echo "" ;;
    esac
}
# The folder a build's game is in.
folder_of() {
    if [ "$1" = nofma ]; then echo "$work/gcc"; else echo "$work/$1"; fi
}

configure() {
    local name="$1" tests="$2" dir
    dir="$(folder_of "$1")"
    local args=(-S "$root" -B "$dir" -DMORVALEN_WERROR=ON -DMORVALEN_BUILD_TESTS="$tests"
        -DMORVALEN_BUILD_BENCH=OFF -DMORVALEN_BUILD_JNI="$tests")
    case "$name" in
        gcc | nofma) ;;
        clang) args+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
        native) args+=(-DCMAKE_C_FLAGS=-march=native -DCMAKE_CXX_FLAGS=-march=native) ;;
        arm64) args+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/aarch64-linux-gnu.cmake") ;;
        armhf) args+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/arm-linux-gnueabihf.cmake") ;;
        *) echo "cross-check.sh: unknown build '$name'" >&2; exit 2 ;;
    esac
    # The arm64 suite runs the Java host test in an arm64 JVM (armhf's: see tools/jni-arm64.sh).
    if [ "$tests" = ON ] && [ "$name" = arm64 ]; then
        args+=(-DMORVALEN_EMULATED_JAVA="$(bash "$root/tools/arm-jvm.sh" "$name" "$dir/jvm-$name")")
    fi
    cmake "${args[@]}" >"$dir.configure.log"
}

# The run's physics fingerprint (a hash of every body's motion after every step), from its
# report.
fingerprint() {
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["game"]["physicsFingerprint"])' "$1"
}

# play BUILD LEVEL BOT -> report in $runs/BUILD/LEVEL-BOT.json; the data folder's path is the
# same for every build, as the report's log lines name it.
play() {
    local build="$1" level="$2" bot="$3" data="$runs/data-$1"
    local flags=(--autopilot)
    [ "$bot" = keys ] && flags=(--autopilot keys)
    rm -rf "$data"
    $(launcher_of "$build") "$(folder_of "$build")/host/morvalen" --headless --quiet --level "$level" \
        "${flags[@]}" --seed "$seed" --report "$runs/$build/$level-$bot.json" --data-dir "$data" ||
        echo "  $build level $level $bot: exit $?" >&2
    mkdir -p "$runs/$build/data-$level-$bot"
    rm -rf "$runs/$build/data-$level-$bot"
    mv "$data" "$runs/$build/data-$level-$bot"
}

failed=0
mkdir -p "$work" "$runs"
if [ -n "$suite" ]; then
    echo "== the $suite suite under emulation"
    configure "$suite" ON
    cmake --build "$work/$suite" -j"$jobs" >"$work/$suite.build.log"
    ctest --test-dir "$work/$suite" --output-on-failure --no-tests=error -j"$jobs" \
        >"$work/$suite.ctest.log" || failed=1
    tail -n 4 "$work/$suite.ctest.log"
fi

for build in "${build_names[@]}"; do
    echo "== building $build"
    # A suite's build keeps its tests.
    if [ "$build" = "$suite" ]; then configure "$build" ON; else configure "$build" OFF; fi
    cmake --build "$(folder_of "$build")" -j"$jobs" --target morvalen >"$work/$build.build.log"
done

level_list=($(expand "$levels"))
table="$work/fingerprints.md"
{
    printf '| level | bot |'
    printf ' %s |' "${build_names[@]}"
    printf '\n|---|---|'
    printf -- '---|%.0s' "${build_names[@]}"
    printf '\n'
} >"$table"
for build in "${build_names[@]}"; do mkdir -p "$runs/$build"; done
echo "== playing ${#level_list[@]} levels under both bots, seed $seed, on ${builds}"
for level in "${level_list[@]}"; do
    for bot in autopilot keys; do
        # The builds side by side, each on a core of its own.
        for build in "${build_names[@]}"; do play "$build" "$level" "$bot" & done
        wait
        row="| $level | $bot |"
        first=""
        same=yes
        for build in "${build_names[@]}"; do
            print="$(fingerprint "$runs/$build/$level-$bot.json" 2>/dev/null || echo none)"
            [ -z "$first" ] && first="$print"
            [ "$print" = "$first" ] || same=no
            row="$row $print |"
        done
        echo "$row" >>"$table"
        if [ "$same" = no ]; then
            echo "DIFFERENT: level $level $bot: $row"
            failed=1
        fi
    done
done
echo "fingerprints: $table"

# Replays across processors: recorded on the first x86-64 build and on arm64, played on
# every other build.
have() { [[ ",$builds," == *",$1,"* ]]; }
replay_file() {
    local data="$1" level="$2" bot="$3"
    if [ "$bot" = keys ]; then echo "$data/replays/last"; else printf '%s/replays/level%02d.best' "$data" "$level"; fi
}
recorders=()
have "${build_names[0]}" && recorders+=("${build_names[0]}")
have arm64 && [ "${build_names[0]}" != arm64 ] && recorders+=(arm64)
if [ -n "$replays" ] && [ ${#build_names[@]} -gt 1 ]; then
    echo "== replays recorded on ${recorders[*]}, played on the others"
    for level in $(expand "$replays"); do
        for bot in autopilot keys; do
            for recorder in "${recorders[@]}"; do
                file="$(replay_file "$runs/$recorder/data-$level-$bot" "$level" "$bot")"
                if [ ! -f "$file" ]; then
                    echo "  no replay $file (level $level not in --levels?)"
                    continue
                fi
                for player in "${build_names[@]}"; do
                    [ "$player" = "$recorder" ] && continue
                    data="$runs/replay-$player"
                    rm -rf "$data"
                    if $(launcher_of "$player") "$(folder_of "$player")/host/morvalen" --headless --quiet \
                        --replay "$file" --data-dir "$data" >/dev/null; then
                        echo "  level $level $bot: recorded on $recorder, played on $player: exit 0"
                    else
                        echo "  FAILED level $level $bot: recorded on $recorder, played on $player: exit $?"
                        failed=1
                    fi
                done
            done
        done
    done
fi

[ -n "$markdown" ] && cp "$table" "$markdown"
if [ "$failed" -ne 0 ]; then
    echo "cross-check: differences found"
    exit 1
fi
echo "cross-check: the same physics on ${builds}"
