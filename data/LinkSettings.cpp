#include "data/LinkSettings.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

constexpr const char* linkBaseUrlKey = "link_base_url";
// A settings file holds a handful of lines; anything bigger is not ours.
constexpr size_t maxSettingsFileSize = 64 * 1024;

/// A hostile file of thousands of bad lines gets this many lines of log, then one more.
constexpr int maxBadLinesLogged = 20;

std::optional<std::string> cachedUrl;
/// The settings file whose lines were last checked, and its text.
std::string checkedPath;
std::string checkedText;
/// The lines of that file reported so far: a reader that runs twice says nothing new.
std::vector<int> reportedLines;
SettingsLinesIgnored linesIgnored;

std::string_view trim(std::string_view text) {
    const char* space = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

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
    std::string_view content = trim(line);
    if (content.empty() || content.front() == '#' || content.front() == ';')
        return "";
    if (content.front() == '[')
        return content.back() == ']' ? "" : "unclosed section header";
    size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return "expected key = value";
    key = trim(content.substr(0, equals));
    value = trim(content.substr(equals + 1));
    return isValidKey(key) ? "" : "bad key";
}

std::optional<std::string> readSettingsFile(const std::string& path) {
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

std::string resolveLinkBaseUrl() {
    if (const char* fromEnvironment = std::getenv(linkBaseUrlVariable)) {
        if (isAcceptedLinkUrl(fromEnvironment))
            return fromEnvironment;
        engine::log("settings: %s is not an http:// or https:// URL; ignored", linkBaseUrlVariable);
    }
    const std::string path = settingsFilePath();
    if (std::optional<std::string> text = readSettingsText(path)) {
        if (std::optional<std::string> fromFile = parseLinkBaseUrl(*text, path))
            return *fromFile;
    }
    engine::log("settings: no link base URL (%s or link_base_url in %s); links open nothing",
                linkBaseUrlVariable, path.c_str());
    return {};
}

}  // namespace

std::optional<std::string> readSettingsText(const std::string& path) {
    std::optional<std::string> text = readSettingsFile(path);
    // Every reader of the file reads it; the first checks it.
    if (text && (path != checkedPath || *text != checkedText)) {
        checkedPath = path;
        checkedText = *text;
        reportedLines.clear();
        checkSettingsText(*text, path);
    }
    return text;
}

void reportBadSettingsLine(const std::string& sourceName, int line, const char* whatFormat, ...) {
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
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f)
            return false;
    }
    return true;
}

namespace {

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
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

}  // namespace

void forEachSetting(std::string_view text, const std::function<void(const SettingsEntry&)>& visit) {
    std::string_view section;
    forEachLine(text, [&](std::string_view line, int lineNumber) {
        std::string_view key;
        std::string_view value;
        if (lineProblem(line, key, value)[0] != '\0')
            return;
        if (key.empty()) {
            std::string_view content = trim(line);
            if (!content.empty() && content.front() == '[')
                section = trim(content.substr(1, content.size() - 2));
            return;
        }
        visit({section, key, value, lineNumber});
    });
}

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
        linesIgnored.count += bad - maxBadLinesLogged;
    }
    return bad;
}

std::optional<std::string> parseLinkBaseUrl(std::string_view text, const std::string& sourceName) {
    std::optional<std::string> url;
    forEachSetting(text, [&](const SettingsEntry& entry) {
        if (entry.key != linkBaseUrlKey)
            return;
        if (isAcceptedLinkUrl(entry.value)) {
            url = std::string(entry.value);
        } else {
            reportBadSettingsLine(sourceName, entry.line,
                                  "%s is not an http:// or https:// URL; ignored", linkBaseUrlKey);
        }
    });
    return url;
}

std::string settingsFilePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && home[0] == '/' ? home : ".") + "/.config";
    }
    if (base.back() != '/')
        base += '/';
    return base + "morvalen/settings.ini";
}

const std::string& linkBaseUrl() {
    if (!cachedUrl)
        cachedUrl = resolveLinkBaseUrl();
    return *cachedUrl;
}

void reloadLinkSettingsForTests() {
    cachedUrl.reset();
    checkedPath.clear();
    checkedText.clear();
    reportedLines.clear();
    linesIgnored = {};
}
