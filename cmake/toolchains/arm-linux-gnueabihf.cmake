# 32-bit ARM with hardware floating point (armhf), the ABI of older phones:
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake
set(CMAKE_SYSTEM_PROCESSOR arm)
set(MORVALEN_TRIPLET arm-linux-gnueabihf)
set(MORVALEN_QEMU_NAME qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
