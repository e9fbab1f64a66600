#pragma once

#include <cstring>

namespace engine {

/// True when the space-separated extension `list` (GL's or EGL's; may be null) names
/// `name` as a whole word, not as the start of a longer one.
inline bool hasExtension(const char* list, const char* name) {
    if (!list)
        return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends)
            return true;
    }
    return false;
}

}  // namespace engine
