#pragma once

#include <optional>
#include <span>
#include <string_view>

/// The language the game draws its captions in. Chinese is the default and its texts are the
/// keys of the caption table; English stands beside them.
enum class Language { zh, en };

/// "zh" or "en" as a language; empty for anything else.
std::optional<Language> parseLanguage(std::string_view code);
/// The code of a language ("zh", "en").
const char* languageCode(Language language);

/// Sets the language of every caption built from now on (screens built earlier keep theirs).
void setLanguage(Language language);
Language currentLanguage();

/// The caption to draw for a Chinese caption or format of the game ("继续", "关卡%d"): itself
/// in Chinese, its English counterpart in English. A text the table lacks comes back as it
/// is. A format's English counterpart takes the same arguments in the same order. The result
/// lives as long as the process.
const char* caption(const char* chinese);

/// One row of the caption table, for tests and tools.
struct CaptionPair {
    const char* zh;
    const char* en;
};
/// Every row of the caption table.
std::span<const CaptionPair> captionTable();
