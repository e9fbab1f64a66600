#!/usr/bin/env bash
# What CI runs for robustness: the fault tests and the short monkey run under ASan+UBSan,
# then every fuzzer for a bounded time over its seed corpus.
#   tools/ci-quality.sh [FUZZ_SECONDS_PER_TARGET]    (default 20)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MORVALEN_QUALITY_BUILD:-$root/build-q-asan}"
seconds="${1:-20}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVALEN_SANITIZE=ON \
    -DMORVALEN_BUILD_BENCH=OFF -DMORVALEN_BUILD_JNI=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target quality_tests >/dev/null
(cd "$build" && ctest -L quality --output-on-failure -j"$(nproc)")

"$root/tools/fuzz.sh" "$seconds"
