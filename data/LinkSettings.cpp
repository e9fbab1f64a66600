#include "data/LinkSettings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

constexpr const char* linkBaseUrlKey = "link_base_url";
// A settings file holds a handful of lines; anything bigger is not ours.
constexpr size_t maxSettingsFileSize = 64 * 1024;

std::optional<std::string> cachedUrl;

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
    return readSettingsFile(path);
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

void forEachSetting(std::string_view text, const std::string& sourceName,
                    const std::function<void(const SettingsEntry&)>& visit) {
    // A UTF-8 byte order mark from a Windows editor is not part of the first key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::string_view section;
    bool reportedMalformed = false;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        std::string_view key;
        std::string_view value;
        const char* problem = lineProblem(line, key, value);
        if (problem[0] != '\0') {
            // One line per file is enough to point at the damage; later bad lines are skipped.
            if (!reportedMalformed) {
                engine::log("settings: %s line %d: %s; line ignored", sourceName.c_str(),
                            lineNumber, problem);
                reportedMalformed = true;
            }
            continue;
        }
        if (key.empty()) {
            std::string_view content = trim(line);
            if (!content.empty() && content.front() == '[')
                section = trim(content.substr(1, content.size() - 2));
            continue;
        }
        visit({section, key, value, lineNumber});
    }
}

std::optional<std::string> parseLinkBaseUrl(std::string_view text, const std::string& sourceName) {
    std::optional<std::string> url;
    forEachSetting(text, sourceName, [&](const SettingsEntry& entry) {
        if (entry.key != linkBaseUrlKey)
            return;
        if (isAcceptedLinkUrl(entry.value)) {
            url = std::string(entry.value);
        } else {
            engine::log("settings: %s line %d: %s is not an http:// or https:// URL; ignored",
                        sourceName.c_str(), entry.line, linkBaseUrlKey);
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
}
