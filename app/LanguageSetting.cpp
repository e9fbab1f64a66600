/*
 * Picks the captions' language. Both choosers take a valid value in the settings file first; the
 * desktop one then turns to the locale variables, and each ends at zh when nothing decides.
 * Parsing given text uses the same key, parser and complaint as the file.
 */
#include "app/LanguageSetting.h"

#include <cstdlib>

#include "data/Settings.h"

namespace {

constexpr const char* languageKey = "language";
constexpr const char* notALanguage = "is neither zh nor en";

std::optional<Language> fileLanguage() {
    return Settings::file().value<Language>(languageKey, parseLanguage, notALanguage);
}

}  // namespace

std::optional<Language> parseLanguageSetting(std::string_view text, const std::string& sourceName) {
    return Settings(std::string(text), sourceName)
        .value<Language>(languageKey, parseLanguage, notALanguage);
}

std::optional<Language> localeLanguage(const char* lcAll, const char* lcMessages,
                                       const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (!value || value[0] == '\0')
            continue;
        // The first one set decides, as it does for every other program of the session.
        const std::string_view locale(value);
        // Without a dot `find` gives npos and the whole value stays; "C.UTF-8" becomes "C".
        const std::string_view name = locale.substr(0, locale.find('.'));
        // Ends the search: "C" in `lcAll` gives nothing even when `lang` is "zh_CN.UTF-8".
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
