#include "app/LanguageSetting.h"

#include <cstdlib>

#include "data/LinkSettings.h"

namespace {

constexpr const char* languageKey = "language";

std::optional<Language> fileLanguage() {
    const std::string path = settingsFilePath();
    if (std::optional<std::string> text = readSettingsText(path))
        return parseLanguageSetting(*text, path);
    return std::nullopt;
}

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

std::optional<Language> localeLanguage(const char* lcAll, const char* lcMessages,
                                       const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (!value || value[0] == '\0')
            continue;
        // The first one set decides, as it does for every other program of the session.
        const std::string_view locale(value);
        const std::string_view name = locale.substr(0, locale.find('.'));
        if (name == "C" || name == "POSIX")
            return std::nullopt;
        return locale.starts_with("zh") ? Language::zh : Language::en;
    }
    return std::nullopt;
}

Language languageSetting() {
    return fileLanguage().value_or(Language::zh);
}

Language desktopLanguageSetting() {
    if (std::optional<Language> language = fileLanguage())
        return *language;
    return localeLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"))
        .value_or(Language::zh);
}
