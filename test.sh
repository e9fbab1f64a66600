#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs the whole test suite.
# --sanitize builds in build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
build=build
options=()
if [ "${1:-}" = "--sanitize" ]; then
    build=build-asan
    options=(-DMORVALEN_SANITIZE=ON)
fi
bash tools/install-deps.sh
cmake -S . -B "$build" "${options[@]}"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
