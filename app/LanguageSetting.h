#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/Captions.h"

/// The language of the captions as the settings file's `language` key says ("zh" or "en");
/// zh when the file or the key is missing. A bad value is logged and skipped.
Language languageSetting();

/// The last valid `language` of settings text, if any; every rejected value gets a log line
/// naming `sourceName` and the line number.
std::optional<Language> parseLanguageSetting(std::string_view text, const std::string& sourceName);
