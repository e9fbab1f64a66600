#pragma once

#include <cstdint>

struct LevelData;

/// A digest (FNV-1a, 32 bits) of everything level 1..50 is built from: its stored ground
/// pieces, modules and cargo count and its requirements (goods needed, clock). A replay keeps
/// it, so a level whose data changed since is told apart. 0 for a number without a level.
std::uint32_t levelDigest(int level);
/// The same digest of `data`, built in or read from a level file.
std::uint32_t levelDigest(const LevelData& data);
