#pragma once

#include <cstdint>

/// lrand48's 48-bit state, read and put back, so that an attempt at a level can be started
/// again from the numbers it drew. Neither changes which numbers come next.
namespace randomState {

/// The state lrand48 will draw from next.
void capture(std::uint16_t (&state)[3]);
/// Makes `state` the one lrand48 draws from next.
void restore(const std::uint16_t (&state)[3]);

}  // namespace randomState
