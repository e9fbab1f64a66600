#pragma once

#include <cstdint>

/// Sizes and markers of the player profile.
namespace profile {
constexpr int levelCount = 50;
constexpr int productCount = 128;
/// Five fields, 181 little-endian int32 values, no header.
constexpr int fileIntCount = levelCount + productCount + 3;
constexpr int fileBytes = fileIntCount * 4;
/// Score of a level that is unlocked but has no score yet.
constexpr int32_t unscored = 65535;
/// Name of the profile inside the writable folder.
constexpr const char* fileName = "profiledata";
/// Folder of the replays inside the writable folder.
constexpr const char* replayFolder = "replays/";
/// Fixed location on Android, where the host cannot choose a folder.
constexpr const char* androidPath = "/data/data/com.quillmoor.morvalen/profiledata";
}  // namespace profile
