# 64-bit ARM (arm64), the processor of today's phones:
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(MORVALEN_TRIPLET aarch64-linux-gnu)
set(MORVALEN_QEMU_NAME qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
