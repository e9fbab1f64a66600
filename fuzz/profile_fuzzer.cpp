// The profile reader over any bytes: every whole integer lands in its field, nothing past
// the 724th byte is read, and the readers of the profile cope with whatever it now holds.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "data/GameState.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "tests/support/TempDir.h"

namespace {

// Keeps the reads from being optimised away.
volatile long long sink = 0;

int32_t littleEndianAt(const uint8_t* data, size_t index) {
    uint32_t value = 0;
    for (int b = 0; b < 4; ++b)
        value |= uint32_t{data[index * 4 + b]} << (8 * b);
    return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogEcho(false);
    GameState::resetForTests();
    // The file does not exist in the fuzzer's folder, so the state starts from the defaults.
    GameState* state = GameState::sharedGameState();
    const int coinsBefore = state->coins;
    state->readData(data, size);

    const size_t whole = (size < size_t{profile::fileBytes} ? size : profile::fileBytes) / 4;
    for (size_t i = 0; i < whole; ++i) {
        const int32_t expected = littleEndianAt(data, i);
        if (i < profile::levelCount) {
            FUZZ_CHECK(state->scores[i] == expected);
        } else if (i < profile::levelCount + profile::productCount) {
            FUZZ_CHECK(state->ownedProducts[i - profile::levelCount] == expected);
        }
    }
    if (whole < profile::fileIntCount)
        FUZZ_CHECK(state->coins == coinsBefore);
    else
        FUZZ_CHECK(state->coins == littleEndianAt(data, profile::fileIntCount - 1));

    // Everything that reads the profile without writing it back.
    long long sum = 0;
    for (int level = 0; level <= profile::levelCount + 1; ++level)
        sum += state->getScore(level);
    for (int product = 0; product <= profile::productCount + 1; ++product)
        sum += state->havingProduct(product) ? 1 : 0;
    sum += state->getTotalScores();
    // A balance too small for a price leaves it alone and writes nothing.
    if (state->coins < INT32_MAX)
        FUZZ_CHECK(state->decCoins(state->coins + 1) == -1);
    sink = sum;
    engine::clearLog();
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogEcho(false);
    // An empty folder of our own: no player's real profile is ever read or written.
    static const TempDir folder("morvalen-fuzz-profile");
    if (!folder.made())
        std::abort();
    engine::FileUtils::shared().setWritablePath(folder.path());
    return 0;
}
