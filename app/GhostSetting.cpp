#include "app/GhostSetting.h"

#include "app/SwitchSetting.h"

namespace {

constexpr const char* ghostKey = "ghost";

}  // namespace

std::optional<bool> parseGhostSetting(std::string_view text, const std::string& sourceName) {
    return parseSwitchSetting(text, ghostKey, sourceName);
}

bool ghostSetting() {
    return switchSetting(ghostKey, true);
}
