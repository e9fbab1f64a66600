#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a bounded time over its seed
# corpus. A crash, sanitizer report or failed check stops the script with a non-zero status
# and leaves the input that caused it in the work folder.
#   tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]     (default 30 s, every target)
# CMAKE_BUILD_PARALLEL_LEVEL caps the build's jobs (default: every core); the fuzzers run one
# at a time.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MORVALEN_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(profile link_settings particle_plist particle_system script command_line replay level_file)

# Warnings are the gcc build's job; a clang-only warning must not stop the fuzzing.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVALEN_WERROR=OFF \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DMORVALEN_BUILD_FUZZERS=ON -DMORVALEN_BUILD_TESTS=OFF -DMORVALEN_BUILD_BENCH=OFF \
    -DMORVALEN_BUILD_JNI=OFF >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${targets[@]/#/fuzz_}" >/dev/null

work="$build/fuzz-work"
for target in "${targets[@]}"; do
    # New inputs go to a scratch corpus; the seeds in the repo stay as they are.
    corpus="$work/$target/corpus"
    artifacts="$work/$target/"
    mkdir -p "$corpus"
    dict=()
    [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
    echo "fuzz $target: ${seconds}s"
    seeds=()
    [ -d "$root/fuzz/corpus/$target" ] && seeds+=("$root/fuzz/corpus/$target")
    # Level files start from the fifty built-in levels' files.
    [ "$target" = level_file ] && seeds+=("$root/levels/files")
    "$build/fuzz/fuzz_$target" "$corpus" "${seeds[@]}" "${dict[@]}" \
        -max_total_time="$seconds" -max_len=8192 -rss_limit_mb=2048 -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$artifacts" 2>"$work/$target/log.txt" || {
        tail -n 40 "$work/$target/log.txt"
        echo "fuzz $target: FAILED (input kept in $artifacts)"
        exit 1
    }
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|cov: .* ft:" \
        "$work/$target/log.txt" | tail -n 3
done
echo "fuzz: every target ran ${seconds}s without a finding"
