#pragma once

#include <string>
#include <vector>

/// The asset files without which the game shows nothing at all: the captions' font and the
/// first screen's picture. Any other missing file is only logged when it is loaded.
const std::vector<std::string>& startupAssets();

/// The names of `startupAssets` that the asset folder in use does not hold, in their order.
std::vector<std::string> missingStartupAssets();
