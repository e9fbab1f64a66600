#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs the whole test suite.
# --sanitize builds in build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
# --arm64 and --armhf cross-build in build-arm64 or build-armhf and run the suite under qemu-user
# (they install the cross compiler and the ARM libraries, and enable apt's source packages).
# CMAKE_BUILD_PARALLEL_LEVEL, when set, caps the jobs of the build and the tests (default: every
# core).
set -euo pipefail
cd "$(dirname "$0")"
build=build
sanitize=OFF
deps=()
cross=()
case "${1:-}" in
    --sanitize) build=build-asan; sanitize=ON ;;
    --arm64 | --armhf)
        build="build-${1#--}"
        deps=("$1")
        triplet=aarch64-linux-gnu
        [ "$1" = --armhf ] && triplet=arm-linux-gnueabihf
        cross=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$triplet.cmake")
        ;;
    "") ;;
    *) echo "test.sh: unknown option '$1' (--sanitize, --arm64 or --armhf)" >&2; exit 2 ;;
esac
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
bash tools/install-deps.sh "${deps[@]}"
# Every option the suite depends on is given each time: the folder may hold what ./run.sh or
# an older checkout configured in it.
cmake -S . -B "$build" "${cross[@]}" -DMORVALEN_BUILD_TESTS=ON -DMORVALEN_BUILD_BENCH=ON \
    -DMORVALEN_WERROR=ON -DMORVALEN_SANITIZE="$sanitize"
cmake --build "$build" -j"$jobs"
# A suite that finds no test has not passed.
ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$jobs"
