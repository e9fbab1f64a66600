#pragma once

#include <strings.h>

#include <string_view>

// The settings file's readers and writer all read its lines the same way: spaces around a
// key, a value or a section's name do not count, nor does the case of keys and sections.

/// `text` without the white space around it.
inline std::string_view trimmed(std::string_view text) {
    const char* space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

/// Whether `a` and `b` are the same word, whatever their case.
inline bool sameNoCase(std::string_view a, std::string_view b) {
    // An empty view may hold no pointer at all, which strncasecmp must not get.
    return a.size() == b.size() && (a.empty() || strncasecmp(a.data(), b.data(), a.size()) == 0);
}
