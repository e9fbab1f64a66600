# The build's switches and what a plain `cmake -S . -B build` gives. A file of its own, so the
# test of run.sh and test.sh meets the same defaults as the game's build does.
option(MORVALEN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# Off for a player's build, where a newer compiler's new warning must not stop it; test.sh and
# CI turn it on.
option(MORVALEN_WERROR "Treat warnings as errors" OFF)
option(MORVALEN_BUILD_TESTS "Build the test suite" ON)
option(MORVALEN_BUILD_BENCH "Build the benchmarks" ON)
option(MORVALEN_BUILD_JNI "Build the JNI shared library for the Android-style host" ON)
option(MORVALEN_BUILD_FUZZERS "Build the libFuzzer targets (needs clang)" OFF)
# On for the Debian package (tools/package-deb.sh): the compile and link flags Debian builds
# its packages with, all hardening included (cmake/DebianFlags.cmake).
option(MORVALEN_DEBIAN_FLAGS "Build with dpkg-buildflags' flags, all hardening on" OFF)
# Whoever makes the package names themselves here (tools/package-deb.sh fills it in from
# DEBFULLNAME and DEBEMAIL, as Debian's own tools do): the game has no address of its own.
set(MORVALEN_PACKAGE_MAINTAINER "" CACHE STRING "Maintainer of the Debian package: Name <address>")
# The desktop host's sound through SDL2_mixer. Off by default in a cross build: the ARM
# development package of SDL2_mixer can not be installed beside the desktop's, and the phone
# library never links it. Without it the desktop window plays no sound.
if(CMAKE_CROSSCOMPILING)
    set(sdl_audio_default OFF)
else()
    set(sdl_audio_default ON)
endif()
option(MORVALEN_SDL_AUDIO "Build the desktop host's SDL2_mixer sound" ${sdl_audio_default})
