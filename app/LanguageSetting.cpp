#include "app/LanguageSetting.h"

#include "data/LinkSettings.h"

namespace {

constexpr const char* languageKey = "language";

}  // namespace

std::optional<Language> parseLanguageSetting(std::string_view text, const std::string& sourceName) {
    std::optional<Language> language;
    forEachSetting(text, [&](const SettingsEntry& entry) {
        if (entry.key != languageKey)
            return;
        if (std::optional<Language> parsed = parseLanguage(entry.value)) {
            language = parsed;
        } else {
            reportBadSettingsLine(sourceName, entry.line, "language is neither zh nor en; ignored");
        }
    });
    return language;
}

Language languageSetting() {
    const std::string path = settingsFilePath();
    if (std::optional<std::string> text = readSettingsText(path)) {
        if (std::optional<Language> language = parseLanguageSetting(*text, path))
            return *language;
    }
    return Language::zh;
}
