#include "data/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "data/Settings.h"
#include "data/SettingsText.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// The reader's own limit: a file the game would not read, it does not rewrite either.
constexpr size_t maxSettingsFileSize = 64 * 1024;

/// A line of the text, without its newline, and the section header it is, if it is one.
struct Line {
    std::string_view text;
    bool header = false;
    std::string_view section;  ///< the header's name
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        Line line{text.substr(0, end), false, {}};
        const std::string_view content = trimmed(line.text);
        if (content.size() >= 2 && content.front() == '[' && content.back() == ']' &&
            line.text.size() <= maxSettingsLineLength) {
            line.header = true;
            line.section = trimmed(content.substr(1, content.size() - 2));
        }
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

}  // namespace

std::string withSettingsChange(std::string_view text, const SettingsChange& change) {
    const std::vector<Line> lines = splitLines(text);
    // Line numbers (1-based) of the key's lines in the section.
    std::vector<int> matches;
    forEachSetting(text, [&](const SettingsEntry& entry) {
        if (sameNoCase(entry.section, change.section) && sameNoCase(entry.key, change.key))
            matches.push_back(entry.line);
    });
    const std::string newLine = std::string(change.key) + " = " + change.value;

    // A new line goes after the section's last line that is not blank (the part above the
    // headers ends at the first one); none when the section has no header yet.
    std::optional<size_t> insertAfter;
    if (matches.empty() && !change.remove) {
        bool inSection = change.section.empty();
        if (inSection)
            insertAfter = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].header) {
                if (change.section.empty())
                    break;
                inSection = sameNoCase(lines[i].section, change.section);
                if (inSection)
                    insertAfter = i + 1;
            } else if (inSection && !trimmed(lines[i].text).empty()) {
                insertAfter = i + 1;
            }
        }
    }

    std::string out;
    out.reserve(text.size() + newLine.size() + change.section.size() + 8);
    auto put = [&out](std::string_view line) {
        out.append(line);
        out += '\n';
    };
    if (insertAfter == 0u)
        put(newLine);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const bool matched = std::find(matches.begin(), matches.end(), number) != matches.end();
        if (matched && change.remove)
            continue;
        put(matched && number == matches.back() ? std::string_view(newLine) : lines[i].text);
        if (insertAfter == i + 1)
            put(newLine);
    }
    if (!insertAfter && matches.empty() && !change.remove) {
        if (!out.empty())
            put("");
        std::string header;
        header.reserve(change.section.size() + 2);
        header.append("[").append(change.section).append("]");
        put(header);
        put(newLine);
    }
    return out;
}

bool saveSettings(const std::vector<SettingsChange>& changes) {
    const std::string path = settingsFilePath();
    std::vector<unsigned char> bytes;
    const engine::RegularFileRead read =
        engine::FileUtils::readRegularFile(path, bytes, maxSettingsFileSize + 1);
    const bool missing = read.error == ENOENT;
    if (!missing && (!read.ok() || read.size > maxSettingsFileSize)) {
        engine::log("settings: %s can not be read back; not saved", path.c_str());
        return false;
    }
    std::string text(bytes.begin(), bytes.end());
    for (const SettingsChange& change : changes)
        text = withSettingsChange(text, change);
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && !engine::FileUtils::createFolders(path.substr(0, slash))) {
        engine::log("settings: can not create the folder of %s; not saved", path.c_str());
        return false;
    }
    if (!engine::FileUtils::writeFileAtomically(path, text.data(), text.size())) {
        engine::log("settings: can not write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // What the game reads from now on is what it has just written.
    Settings::reread();
    return true;
}
