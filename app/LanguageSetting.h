#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/Captions.h"

/// The language of the captions as the settings file's `language` key says ("zh" or "en");
/// zh when the file or the key is missing. A bad value is logged and skipped.
Language languageSetting();

/// The desktop's choice: the settings file's `language` when it has one, else the user's
/// locale (`localeLanguage` of $LC_ALL, $LC_MESSAGES, $LANG), else zh.
Language desktopLanguageSetting();

/// The language of the first of `lcAll`, `lcMessages`, `lang` that is set and not empty
/// (null counts as unset): zh for "zh…", en for any other language, nothing for "C", "POSIX"
/// (with or without a ".charset") or when none is set.
std::optional<Language> localeLanguage(const char* lcAll, const char* lcMessages, const char* lang);

/// The last valid `language` of settings text, if any; every rejected value gets a log line
/// naming `sourceName` and the line number.
std::optional<Language> parseLanguageSetting(std::string_view text, const std::string& sourceName);
