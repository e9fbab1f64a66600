#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// Longest line the settings file may hold, in bytes.
inline constexpr size_t maxSettingsLineLength = 1024;

/// One `key = value` line of a settings text and the `[section]` it stands in ("" above the
/// first header). The views point into the text.
struct SettingsEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
    int line = 0;
};

/// The settings of one text of `key = value` lines (`#`/`;` comments, `[section]` headers),
/// with typed getters. The game's own is `Settings::file()`, the settings file read once. A
/// getter gives a key's last valid value; each value it rejects gets one log line, naming the
/// source and the line, however often it is asked.
class Settings {
  public:
    /// The sections a getter looks in: any of them, or only the lines above the first header.
    enum class Where { anySection, top };

    /// No settings at all, as without a file.
    Settings() = default;
    /// The settings of `text`, whose lines log as `sourceName`'s. Malformed lines are
    /// `checkSettingsText`'s to report, not this one's.
    Settings(std::string text, std::string sourceName);

    /// The settings file (`settingsFilePath`), read and its malformed lines logged on first
    /// use, then kept for the process (read anew only when the path changes, or once the
    /// game has written the file: `saveSettings`). The reference lives until the next read.
    static const Settings& file();
    /// Makes the next `file()` read the file again, e.g. after the game wrote it.
    static void reread();

    /// Whether there was a text: false without a settings file.
    bool present() const { return present_; }
    const std::string& text() const { return text_; }
    const std::string& sourceName() const { return sourceName_; }

    /// On/off, true/false, yes/no or 1/0.
    std::optional<bool> switchValue(std::string_view key, Where where = Where::anySection) const;
    /// A whole percentage, 0..100.
    std::optional<int> percentValue(std::string_view key, Where where = Where::anySection) const;
    /// An absolute http:// or https:// URL (`isAcceptedLinkUrl`).
    std::optional<std::string> urlValue(std::string_view key) const;
    /// A value of any type: `parse` gives it from the text, or nothing for a value it
    /// rejects; `problem` says what is wrong with one ("is neither zh nor en").
    template <class T>
    std::optional<T> value(std::string_view key, std::optional<T> (*parse)(std::string_view),
                           const char* problem, Where where = Where::anySection) const {
        std::optional<T> found;
        forEachValue(key, where, problem, [&](std::string_view text) {
            std::optional<T> parsed = parse(text);
            if (parsed)
                found = std::move(parsed);
            return parsed.has_value();
        });
        return found;
    }

  private:
    /// Calls `take` with each value of `key` in order; one it refuses (returns false for) is
    /// logged with `problem`.
    void forEachValue(std::string_view key, Where where, const char* problem,
                      const std::function<bool(std::string_view)>& take) const;

    std::string text_;
    std::string sourceName_;
    bool present_ = false;
};

/// $XDG_CONFIG_HOME/morvalen/settings.ini, or ~/.config/morvalen/settings.ini.
std::string settingsFilePath();

/// Calls `visit` for every `key = value` line of `text`, in order; comments, section headers
/// and malformed lines are skipped.
void forEachSetting(std::string_view text, const std::function<void(const SettingsEntry&)>& visit);

/// Logs each malformed line of `text` once, naming `sourceName` and the line (past the first
/// few, one line counts the rest); returns how many there are.
int checkSettingsText(std::string_view text, const std::string& sourceName);

/// Logs "settings: <sourceName> line <line>: <what>" for a line a reader rejects, and counts it
/// for `settingsLinesIgnored`; a line of the settings file is logged once.
void reportBadSettingsLine(const std::string& sourceName, int line, const char* whatFormat, ...)
    __attribute__((format(printf, 3, 4)));

/// The bad lines of settings text reported so far in this process, for a notice on screen.
struct SettingsLinesIgnored {
    int count = 0;
    int firstLine = 0;  ///< the first one reported
};
SettingsLinesIgnored settingsLinesIgnored();

/// A switch's value: on/off, true/false, yes/no or 1/0; nothing for anything else.
std::optional<bool> parseSettingSwitch(std::string_view value);

/// True for an absolute http:// or https:// URL with a host and no spaces or control
/// characters, the only kind handed to the host's browser.
bool isAcceptedLinkUrl(std::string_view url);

/// Test-only: forgets the file read, the file already checked and the lines counted.
void reloadSettingsForTests();
