#!/usr/bin/env bash
# The Java host test (jni_host) on the phone's processor: the arm64 JNI library loaded by an
# arm64 JVM (tools/arm-jvm.sh) under qemu-aarch64, in the cross build's folder.
#   tools/jni-arm64.sh [--build DIR]    (default build-arm64, the folder ./test.sh --arm64 uses)
# CMAKE_BUILD_PARALLEL_LEVEL caps the build's jobs. Exits with the test's status.
# Not armhf: Debian's 32-bit JVM reads folders with the 32-bit readdir, which under qemu-arm
# fails with EOVERFLOW on ext4, whose folder offsets to a 64-bit host process are 64-bit.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-arm64
while [ $# -gt 0 ]; do
    case "$1" in
        --build) [ $# -ge 2 ] || { echo "jni-arm64.sh: --build needs a folder" >&2; exit 2; }
            build="$2"; shift 2 ;;
        *) echo "jni-arm64.sh: unknown option '$1' (--build DIR)" >&2; exit 2 ;;
    esac
done
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

bash tools/install-deps.sh --arm64
java="$(bash tools/arm-jvm.sh arm64 "$build/jvm-arm64")"
# The options ./test.sh gives the same folder, so either can build in it after the other.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/aarch64-linux-gnu.cmake" \
    -DMORVALEN_BUILD_TESTS=ON -DMORVALEN_BUILD_BENCH=ON -DMORVALEN_WERROR=ON \
    -DMORVALEN_SANITIZE=OFF -DMORVALEN_EMULATED_JAVA="$java" >"$build/jni-arm64.configure.log"
cmake --build "$build" -j"$jobs" --target morvalen_jni morvalen_jni_probe jni_host_test_classes
ctest --test-dir "$build" -R '^jni_host$' --output-on-failure --no-tests=error
