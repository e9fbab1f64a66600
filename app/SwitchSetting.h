#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The last valid value of the on/off key `key` in settings text (on/off, true/false, yes/no,
/// 1/0), if any; every rejected value gets a log line naming `sourceName`, the line number and
/// the key.
std::optional<bool> parseSwitchSetting(std::string_view text, std::string_view key,
                                       const std::string& sourceName);

/// The settings file's `key` as `parseSwitchSetting` reads it; `fallback` when the file or the
/// key is missing.
bool switchSetting(std::string_view key, bool fallback);
