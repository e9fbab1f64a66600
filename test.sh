#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs the whole test suite.
# --sanitize builds in build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
# CMAKE_BUILD_PARALLEL_LEVEL, when set, caps the jobs of the build and the tests (default: every
# core).
set -euo pipefail
cd "$(dirname "$0")"
build=build
sanitize=OFF
if [ "${1:-}" = "--sanitize" ]; then
    build=build-asan
    sanitize=ON
fi
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
bash tools/install-deps.sh
# Every option the suite depends on is given each time: the folder may hold what ./run.sh or
# an older checkout configured in it.
cmake -S . -B "$build" -DMORVALEN_BUILD_TESTS=ON -DMORVALEN_BUILD_BENCH=ON \
    -DMORVALEN_WERROR=ON -DMORVALEN_SANITIZE="$sanitize"
cmake --build "$build" -j"$jobs"
# A suite that finds no test has not passed.
ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$jobs"
