#pragma once

#include <string>
#include <vector>

namespace assets_test {

/// Full path of an asset given by the bare file name the game asks for.
std::string assetPath(const std::string& name);

/// Every picture name the game can ask for, the numbered families expanded over their ranges.
const std::vector<std::string>& pictureNames();

/// Every sound the game plays: the eight effects and the two looping tunes.
const std::vector<std::string>& effectNames();
const std::vector<std::string>& tuneNames();

/// "truck.png" for 1, "truck2.png" .. for the others; the same scheme for wheels.
std::string truckName(int index);
std::string wheelName(int index);

}  // namespace assets_test
