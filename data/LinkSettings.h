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
/// ignored) and returns the last valid `link_base_url`, if any. Every rejected URL gets a log
/// line naming `sourceName` and the line number (malformed lines are `checkSettingsText`'s).
std::optional<std::string> parseLinkBaseUrl(std::string_view text, const std::string& sourceName);

/// One `key = value` line of a settings text and the `[section]` it stands in ("" above the
/// first header). The views point into the text.
struct SettingsEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
    int line = 0;
};

/// Calls `visit` for every `key = value` line of `text`, in order; comments, section headers
/// and malformed lines are skipped.
void forEachSetting(std::string_view text, const std::function<void(const SettingsEntry&)>& visit);

/// Logs each malformed line of `text` once, naming `sourceName` and the line (past the first
/// few, one line counts the rest); returns how many there are.
int checkSettingsText(std::string_view text, const std::string& sourceName);

/// The text of the settings file at `path`; nothing when there is none or it cannot be
/// taken as one (logged). Its malformed lines are checked and logged by the first reader
/// only, so the readers of the file's keys share one report.
std::optional<std::string> readSettingsText(const std::string& path);

/// Logs "settings: <sourceName> line <line>: <what>" for a line a reader rejects, and counts it
/// for `settingsLinesIgnored`.
void reportBadSettingsLine(const std::string& sourceName, int line, const char* whatFormat, ...)
    __attribute__((format(printf, 3, 4)));

/// The bad lines of settings text reported so far in this process, for a notice on screen.
struct SettingsLinesIgnored {
    int count = 0;
    int firstLine = 0;  ///< the first one reported
};
SettingsLinesIgnored settingsLinesIgnored();

/// True for an absolute http:// or https:// URL with a host and no spaces or control
/// characters, the only kind handed to the host's browser.
bool isAcceptedLinkUrl(std::string_view url);

/// Test-only: forgets the cached URL, the file already checked and the lines counted, so the
/// next `linkBaseUrl` reads the environment and the file again.
void reloadLinkSettingsForTests();
