#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/Settings.h"

/// Environment variable that overrides the settings file.
inline constexpr const char* linkBaseUrlVariable = "MORVALEN_LINK_BASE_URL";

/// The base URL every web link of the game opens. In order: $MORVALEN_LINK_BASE_URL, key
/// `link_base_url` of the settings file (see `settingsFilePath`); an invalid value is logged
/// and skipped. The game has no site of its own, so with neither it is empty (logged once) and
/// links open nothing. Read once and cached for the process.
const std::string& linkBaseUrl();

/// The last valid `link_base_url` of settings text, if any. Every rejected URL gets a log
/// line naming `sourceName` and the line number (malformed lines are `checkSettingsText`'s).
std::optional<std::string> parseLinkBaseUrl(std::string_view text, const std::string& sourceName);

/// Test-only: forgets the cached URL and everything `reloadSettingsForTests` forgets, so the
/// next `linkBaseUrl` reads the environment and the file again.
void reloadLinkSettingsForTests();
