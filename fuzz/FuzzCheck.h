#pragma once

#include <cstdio>
#include <cstdlib>

/// Stops the run with a message when a property of the reader does not hold, so libFuzzer
/// keeps the input that broke it. Unlike assert, it stays on in release builds.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
