#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// Environment variable that overrides the settings file.
inline constexpr const char* linkBaseUrlVariable = "MORVALEN_LINK_BASE_URL";
/// Longest line the settings file may hold, in bytes.
inline constexpr size_t maxSettingsLineLength = 1024;

/// The base URL every web link of the game opens. In order: $MORVALEN_LINK_BASE_URL, key
/// `link_base_url` of the settings file (see `settingsFilePath`); an invalid value is logged
/// and skipped. The game has no site of its own, so with neither it is empty (logged once) and
/// links open nothing. Read once and cached for the process.
const std::string& linkBaseUrl();

/// $XDG_CONFIG_HOME/morvalen/settings.ini, or ~/.config/morvalen/settings.ini.
std::string settingsFilePath();

/// Parses settings text of `key = value` lines (`#`/`;` comments and `[section]` headers
/// ignored) and returns the last valid `link_base_url`, if any. The first malformed line and
/// every rejected URL get a log line naming `sourceName` and the line number.
std::optional<std::string> parseLinkBaseUrl(std::string_view text, const std::string& sourceName);

/// One `key = value` line of a settings text and the `[section]` it stands in ("" above the
/// first header). The views point into the text.
struct SettingsEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
    int line = 0;
};

/// Calls `visit` for every `key = value` line of `text`, in order; comments and section
/// headers are skipped, and the first malformed line gets a log line naming `sourceName`.
void forEachSetting(std::string_view text, const std::string& sourceName,
                    const std::function<void(const SettingsEntry&)>& visit);

/// The text of the settings file at `path`; nothing when there is none or it cannot be
/// taken as one (logged).
std::optional<std::string> readSettingsText(const std::string& path);

/// True for an absolute http:// or https:// URL with a host and no spaces or control
/// characters, the only kind handed to the host's browser.
bool isAcceptedLinkUrl(std::string_view url);

/// Test-only: forgets the cached URL so the next `linkBaseUrl` reads the environment and the
/// file again.
void reloadLinkSettingsForTests();
