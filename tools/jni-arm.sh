#!/usr/bin/env bash
# The Java host test (jni_host) on a phone's processor: the ARM JNI library loaded by an ARM
# JVM (tools/arm-jvm.sh) under qemu-user, in the cross build's folder.
#   tools/jni-arm.sh arm64|armhf [--build DIR]    (default build-arm64 or build-armhf, the
#                                                 folder ./test.sh --arm64 or --armhf uses)
# CMAKE_BUILD_PARALLEL_LEVEL caps the build's jobs. Exits with the test's status.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
    arm64) triplet=aarch64-linux-gnu ;;
    armhf) triplet=arm-linux-gnueabihf ;;
    *) echo "jni-arm.sh: expects arm64 or armhf first" >&2; exit 2 ;;
esac
arch="$1"
shift
build="build-$arch"
while [ $# -gt 0 ]; do
    case "$1" in
        --build) [ $# -ge 2 ] || { echo "jni-arm.sh: --build needs a folder" >&2; exit 2; }
            build="$2"; shift 2 ;;
        *) echo "jni-arm.sh: unknown option '$1' (--build DIR)" >&2; exit 2 ;;
    esac
done
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

bash tools/install-deps.sh "--$arch"
java="$(bash tools/arm-jvm.sh "$arch" "$build/jvm-$arch")"
# The options ./test.sh gives the same folder, so either can build in it after the other.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$triplet.cmake" \
    -DMORVALEN_BUILD_TESTS=ON -DMORVALEN_BUILD_BENCH=ON -DMORVALEN_WERROR=ON \
    -DMORVALEN_SANITIZE=OFF -DMORVALEN_EMULATED_JAVA="$java" >"$build/jni-$arch.configure.log"
cmake --build "$build" -j"$jobs" --target morvalen_jni morvalen_jni_probe jni_host_test_classes
ctest --test-dir "$build" -R '^jni_host$' --output-on-failure --no-tests=error
