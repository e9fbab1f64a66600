#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Code points of UTF-8 text, appended to `out`. Bytes that do not form a valid sequence
/// (stray continuation bytes, truncated, overlong or surrogate forms, values past U+10FFFF)
/// become U+FFFD, one per broken sequence, so any byte string decodes.
void decodeUtf8(std::string_view text, std::u32string& out);

constexpr char32_t kReplacementCharacter = 0xFFFD;

}  // namespace engine
