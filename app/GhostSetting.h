#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Whether a level with a kept best run shows its ghost, as the settings file's `ghost` key
/// says (on/off, true/false, yes/no, 1/0); on when the file or the key is missing. A bad value
/// is logged and skipped.
bool ghostSetting();

/// The last valid `ghost` of settings text, if any; every rejected value gets a log line
/// naming `sourceName` and the line number.
std::optional<bool> parseGhostSetting(std::string_view text, const std::string& sourceName);
