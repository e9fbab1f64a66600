# A cross build with Debian's cross compiler for MORVALEN_TRIPLET and the multiarch libraries
# of that processor (tools/install-deps.sh --arm64 or --armhf installs both). Included by the
# toolchain file of each processor.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${MORVALEN_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${MORVALEN_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${MORVALEN_TRIPLET})

# Multiarch keeps every processor's libraries under one root: search it for libraries and
# headers, but take programs (pkg-config, python, objdump) from the build machine.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${MORVALEN_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The tests run the built programs under qemu-user. Without -L, qemu finds the processor's
# C library where multiarch put it; -L at the cross compiler's own sysroot hangs at the first
# thread start.
find_program(MORVALEN_QEMU ${MORVALEN_QEMU_NAME} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MORVALEN_QEMU})
