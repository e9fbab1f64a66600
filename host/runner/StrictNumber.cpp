/*
 * Both readers let std::from_chars do the work and accept only when it has used up the whole text,
 * so "12x" and " 12" fail.
 */
#include "host/runner/StrictNumber.h"

#include <charconv>
#include <cmath>

std::optional<long long> parseInteger(std::string_view text) {
    // from_chars takes no leading plus, so one is dropped; before a minus it stays, which makes
    // "+-5" fail instead of reading as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<double> parseDecimal(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    // General format only, so hexadecimal and the words "inf" and "nan" stay out.
    auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}
