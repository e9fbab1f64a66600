#include "host/runner/StandardOutput.h"

#include <cstdio>

bool writeToStandardOutput(std::string_view text) {
    // The buffer may take all of it; only the flush tells whether it reached its reader.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    const bool flushed = std::fflush(stdout) == 0;
    return written && flushed;
}
