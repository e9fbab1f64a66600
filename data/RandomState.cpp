#include "data/RandomState.h"

#include <cstdlib>

namespace randomState {

void capture(std::uint16_t (&state)[3]) {
    // seed48 hands back the old state only by replacing it, so it is put straight back; the
    // multiplier and addend it resets are the ones the game always uses.
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* old = seed48(probe);
    unsigned short kept[3] = {old[0], old[1], old[2]};
    seed48(kept);
    for (int i = 0; i < 3; ++i)
        state[i] = kept[i];
}

void restore(const std::uint16_t (&state)[3]) {
    unsigned short words[3] = {state[0], state[1], state[2]};
    seed48(words);
}

}  // namespace randomState
