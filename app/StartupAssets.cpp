/*
 * Lists the files needed at start and reports those for which the file lookup returns an empty
 * path.
 */
#include "app/StartupAssets.h"

#include "app/splashLayer.h"
#include "engine/FileUtils.h"

const std::vector<std::string>& startupAssets() {
    // Built once and kept, so the returned reference stays valid.
    static const std::vector<std::string> names = {"Moire.ttf", splashLayer::pictureFile};
    return names;
}

std::vector<std::string> missingStartupAssets() {
    std::vector<std::string> missing;
    for (const std::string& name : startupAssets()) {
        if (engine::FileUtils::shared().fullPathForFilename(name).empty())
            missing.push_back(name);
    }
    return missing;
}
