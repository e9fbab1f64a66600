#pragma once

#include <cstdlib>
#include <cstring>

/// True when the test runs under a processor's emulator (a cross build's suite under
/// qemu-user, which sets MORVALEN_UNDER_EMULATION=1): there a forked child translates its code
/// anew before it gets going, and posix_spawn can not tell that its child failed to exec.
inline bool underEmulation() {
    const char* value = std::getenv("MORVALEN_UNDER_EMULATION");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

/// True under qemu-arm (32-bit ARM emulated), where the code Mesa's llvmpipe compiles samples
/// some textures wrong (softpipe draws the same frames right there, and so does llvmpipe on
/// arm64 and x86-64): a test of what a picture looks like can not tell there.
inline bool emulatedLlvmpipeSamplesWrong() {
    return underEmulation() && sizeof(void*) == 4;
}
