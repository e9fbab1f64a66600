#pragma once

#include <optional>
#include <string_view>

/// A whole decimal integer with optional sign and nothing else around it; none when the text
/// is anything more, anything less or out of range.
std::optional<long long> parseInteger(std::string_view text);

/// A finite decimal number ("3", "-0.25", "1e3"); none for anything else, "inf" and "nan"
/// included.
std::optional<double> parseDecimal(std::string_view text);
