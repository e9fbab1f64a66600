/*
 * Finds, reads and checks the settings file, and turns its `key = value` lines into switches,
 * percentages and URLs. `Settings::file` loads the text once and keeps it; typed lookups walk that
 * text again through `forEachSetting`, which passes on only well-formed lines. Malformed lines are
 * reported when the text is first checked, and bad values when a lookup meets them, both through
 * `reportBadSettingsLine`. The file-level variables hold the cached settings and the record of
 * what was already reported, so reading or asking again does not repeat the log.
 */
#include "data/Settings.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/SettingsText.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// A settings file holds a handful of lines; anything bigger is not ours.
constexpr size_t maxSettingsFileSize = 64 * 1024;

/// A hostile file of thousands of bad lines gets this many lines of log, then one more.
constexpr int maxBadLinesLogged = 20;

/// The settings file as last read, and the path it was read from.
std::optional<Settings> fileSettings;
// Compared on each `file` call, so a changed environment variable leads to the new path being
// read.
std::string fileSettingsPath;
/// The settings file whose lines were last checked, and its text.
std::string checkedPath;
std::string checkedText;
/// The lines of that file reported so far: a reader that runs twice says nothing new.
std::vector<int> reportedLines;
// A running total over all sources; text that changes does not reset it.
SettingsLinesIgnored linesIgnored;

// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

bool isKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

bool isValidKey(std::string_view key) {
    if (key.empty())
        return false;
    for (char c : key) {
        if (!isKeyCharacter(c))
            return false;
    }
    return true;
}

/// Why a line is not a comment, section header or `key = value`; empty when it is fine.
const char* lineProblem(std::string_view line, std::string_view& key, std::string_view& value) {
    if (line.size() > maxSettingsLineLength)
        return "line too long";
    std::string_view content = trimmed(line);
    // Here, as for a section header, `key` stays empty; `forEachSetting` tells such lines from
    // settings by that.
    if (content.empty() || content.front() == '#' || content.front() == ';')
        return "";
    if (content.front() == '[')
        return content.back() == ']' ? "" : "unclosed section header";
    // Only the first equals sign splits the line: "a = b=c" has the key "a" and the value "b=c".
    size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return "expected key = value";
    key = trimmed(content.substr(0, equals));
    value = trimmed(content.substr(equals + 1));
    return isValidKey(key) ? "" : "bad key";
}

std::optional<std::string> readSettingsFile(const std::string& path) {
    // One byte more than the limit, so a file that is too large can be told from one that just
    // fits.
    std::string text(maxSettingsFileSize + 1, '\0');
    engine::RegularFileRead read = engine::FileUtils::readRegularFile(
        path, reinterpret_cast<unsigned char*>(text.data()), text.size());
    // No file is the normal case: the defaults apply.
    if (read.error == ENOENT || read.error == ENOTDIR)
        return std::nullopt;
    // A FIFO or device there would hold the game at the first link tap.
    if (read.notRegular) {
        engine::log("settings: %s is not a regular file; ignored", path.c_str());
        return std::nullopt;
    }
    if (!read.ok()) {
        engine::log("settings: can not read %s: %s; ignored", path.c_str(),
                    read.shortRead ? "short read" : std::strerror(read.error));
        return std::nullopt;
    }
    if (read.size > maxSettingsFileSize) {
        engine::log("settings: %s is larger than %zu bytes; ignored", path.c_str(),
                    maxSettingsFileSize);
        return std::nullopt;
    }
    text.resize(read.size);
    return text;
}

/// The settings file's text, its malformed lines checked and logged when it is not the text
/// checked last.
std::optional<std::string> readSettingsText(const std::string& path) {
    std::optional<std::string> text = readSettingsFile(path);
    // The path counts as well as the text, since the same text in another file has to be reported
    // under that file's name.
    if (text && (path != checkedPath || *text != checkedText)) {
        // Must be set before the check: `reportBadSettingsLine` remembers line numbers only for
        // the source named here. The old numbers go too, because they belong to other text.
        checkedPath = path;
        checkedText = *text;
        reportedLines.clear();
        checkSettingsText(*text, path);
    }
    return text;
}

/// Calls `visit` with every line of `text` and its number, a UTF-8 byte order mark from a
/// Windows editor left out.
template <class Visit>
void forEachLine(std::string_view text, Visit visit) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find('\n');
        visit(text.substr(0, end), lineNumber);
        // A last line without a newline is still visited, and a newline at the very end adds no
        // empty line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

std::optional<int> parsePercent(std::string_view value) {
    int percent = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), percent);
    // The number must take up the whole value: "50%" is refused because parsing stops at the
    // percent sign. An empty value gives an error from `from_chars`.
    if (error != std::errc() || end != value.data() + value.size() || percent < 0 || percent > 100)
        return std::nullopt;
    return percent;
}

std::optional<std::string> parseUrl(std::string_view value) {
    if (!isAcceptedLinkUrl(value))
        return std::nullopt;
    return std::string(value);
}

}  // namespace

Settings::Settings(std::string text, std::string sourceName)
    : text_(std::move(text)), sourceName_(std::move(sourceName)), present_(true) {}

// A missing or refused file is cached too, as empty settings, so it is not tried again on each
// call. The reference leads into that cache and must not be kept across `reread`.
const Settings& Settings::file() {
    const std::string path = settingsFilePath();
    if (!fileSettings || path != fileSettingsPath) {
        std::optional<std::string> text = readSettingsText(path);
        fileSettings = text ? Settings(std::move(*text), path) : Settings();
        fileSettingsPath = path;
    }
    return *fileSettings;
}

void Settings::reread() {
    // Leaves the checked text and reported lines alone, so reading an unchanged file again logs
    // nothing new.
    fileSettings.reset();
}

// Offers `take` each value of `key` in file order. A false result means the value was refused: the
// line is reported with `problem` and the walk goes on. Keys must match exactly, including case,
// and `Where::top` skips entries inside a named section.
void Settings::forEachValue(std::string_view key, Where where, const char* problem,
                            const std::function<bool(std::string_view)>& take) const {
    forEachSetting(text_, [&](const SettingsEntry& entry) {
        if (entry.key != key || (where == Where::top && !entry.section.empty()))
            return;
        if (!take(entry.value)) {
            reportBadSettingsLine(sourceName_, entry.line, "%.*s %s; ignored",
                                  static_cast<int>(key.size()), key.data(), problem);
        }
    });
}

std::optional<bool> Settings::switchValue(std::string_view key, Where where) const {
    return value<bool>(key, parseSettingSwitch, "is neither on nor off", where);
}

std::optional<int> Settings::percentValue(std::string_view key, Where where) const {
    return value<int>(key, parsePercent, "is not 0..100", where);
}

std::optional<std::string> Settings::urlValue(std::string_view key) const {
    return value<std::string>(key, parseUrl, "is not an http:// or https:// URL");
}

void reportBadSettingsLine(const std::string& sourceName, int line, const char* whatFormat, ...) {
    // Lines are remembered only for the checked file; other sources are reported each time. A
    // repeated line returns before the count below, so asking for the same bad value twice counts
    // it once.
    if (sourceName == checkedPath) {
        if (std::find(reportedLines.begin(), reportedLines.end(), line) != reportedLines.end())
            return;
        reportedLines.push_back(line);
    }
    char what[512];
    va_list arguments;
    va_start(arguments, whatFormat);
    std::vsnprintf(what, sizeof what, whatFormat, arguments);
    va_end(arguments);
    engine::log("settings: %s line %d: %s", sourceName.c_str(), line, what);
    if (linesIgnored.count++ == 0)
        linesIgnored.firstLine = line;
}

SettingsLinesIgnored settingsLinesIgnored() {
    return linesIgnored;
}

// Only these lower-case words match, so "On" gives no value, which callers can tell from a plain
// off.
std::optional<bool> parseSettingSwitch(std::string_view value) {
    for (std::string_view on : {"on", "true", "yes", "1"}) {
        if (value == on)
            return true;
    }
    for (std::string_view off : {"off", "false", "no", "0"}) {
        if (value == off)
            return false;
    }
    return std::nullopt;
}

bool isAcceptedLinkUrl(std::string_view url) {
    size_t schemeLength = 0;
    if (startsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (startsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    std::string_view rest = url.substr(schemeLength);
    // The host part must not be empty.
    if (rest.empty() || std::string_view("/?#:").find(rest.front()) != std::string_view::npos) {
        return false;
    }
    for (char c : url) {
        // Unsigned, so that bytes of UTF-8 text above 0x7f do not turn negative and fail the test
        // for spaces and control characters.
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f)
            return false;
    }
    return true;
}

// Entries are views into `text`, so a visitor that keeps one past the life of the text must copy
// it.
void forEachSetting(std::string_view text, const std::function<void(const SettingsEntry&)>& visit) {
    std::string_view section;
    forEachLine(text, [&](std::string_view line, int lineNumber) {
        std::string_view key;
        std::string_view value;
        // Skipped silently, since `checkSettingsText` does the reporting. An unclosed header is
        // skipped as well, so the keys after it still belong to the section before.
        if (lineProblem(line, key, value)[0] != '\0')
            return;
        if (key.empty()) {
            // The brackets are cut off and the rest trimmed: "[ audio ]" names the section
            // "audio". An empty pair of brackets goes back to the top level.
            std::string_view content = trimmed(line);
            if (!content.empty() && content.front() == '[')
                section = trimmed(content.substr(1, content.size() - 2));
            return;
        }
        visit({section, key, value, lineNumber});
    });
}

// Returns the number of all malformed lines, including those past the logging limit.
int checkSettingsText(std::string_view text, const std::string& sourceName) {
    int bad = 0;
    forEachLine(text, [&](std::string_view line, int lineNumber) {
        std::string_view key;
        std::string_view value;
        const char* problem = lineProblem(line, key, value);
        if (problem[0] == '\0')
            return;
        if (++bad <= maxBadLinesLogged)
            reportBadSettingsLine(sourceName, lineNumber, "%s; line ignored", problem);
    });
    if (bad > maxBadLinesLogged) {
        engine::log("settings: %s: %d more malformed lines; ignored", sourceName.c_str(),
                    bad - maxBadLinesLogged);
        // Lines past the limit never reach `reportBadSettingsLine`, so they are added here: of 25
        // fresh bad lines, 20 are counted there and 5 here.
        linesIgnored.count += bad - maxBadLinesLogged;
    }
    return bad;
}

std::string settingsFilePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // A relative path is ignored, as the XDG base directory rules ask, and `HOME` is the fallback.
    // If that is not absolute either, the path starts from the current folder.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && home[0] == '/' ? home : ".") + "/.config";
    }
    // Avoids a double slash when the variable already ends in one; `base` is not empty on either
    // branch.
    if (base.back() != '/')
        base += '/';
    return base + "morvalen/settings.ini";
}

// Unlike `reread`, this also forgets what was checked, reported and counted, so the same text is
// logged afresh.
void reloadSettingsForTests() {
    fileSettings.reset();
    fileSettingsPath.clear();
    checkedPath.clear();
    checkedText.clear();
    reportedLines.clear();
    linesIgnored = {};
}
