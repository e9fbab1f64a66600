/*
 * Reads the `ghost` switch from the settings file or from given text; only the file reader
 * supplies a default.
 */
#include "app/GhostSetting.h"

#include "data/Settings.h"

namespace {

constexpr const char* ghostKey = "ghost";

}  // namespace

std::optional<bool> parseGhostSetting(std::string_view text, const std::string& sourceName) {
    return Settings(std::string(text), sourceName).switchValue(ghostKey);
}

bool ghostSetting() {
    return Settings::file().switchValue(ghostKey).value_or(true);
}
