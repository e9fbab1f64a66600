/*
 * Finds the base URL for links, trying the environment variable, then the settings file, then
 * settling for an empty string. The answer is cached until the test reset.
 */
#include "data/LinkSettings.h"

#include <cstdlib>

#include "engine/Log.h"

namespace {

constexpr const char* linkBaseUrlKey = "link_base_url";

std::optional<std::string> cachedUrl;

std::string resolveLinkBaseUrl() {
    if (const char* fromEnvironment = std::getenv(linkBaseUrlVariable)) {
        // A rejected value does not end the search; the settings file is still tried.
        if (isAcceptedLinkUrl(fromEnvironment))
            return fromEnvironment;
        engine::log("settings: %s is not an http:// or https:// URL; ignored", linkBaseUrlVariable);
    }
    const Settings& settings = Settings::file();
    if (std::optional<std::string> fromFile = settings.urlValue(linkBaseUrlKey))
        return *fromFile;
    engine::log("settings: no link base URL (%s or link_base_url in %s); links open nothing",
                linkBaseUrlVariable, settingsFilePath().c_str());
    return {};
}

}  // namespace

std::optional<std::string> parseLinkBaseUrl(std::string_view text, const std::string& sourceName) {
    return Settings(std::string(text), sourceName).urlValue(linkBaseUrlKey);
}

const std::string& linkBaseUrl() {
    // An empty result is cached as well: the optional tells "not looked up yet" from "none found",
    // so the log line is not repeated.
    if (!cachedUrl)
        cachedUrl = resolveLinkBaseUrl();
    return *cachedUrl;
}

void reloadLinkSettingsForTests() {
    cachedUrl.reset();
    reloadSettingsForTests();
}
