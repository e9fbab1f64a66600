#pragma once

#include <string>

/// Name of the file beside a built executable that says where its assets are: one line, a
/// folder relative to the executable's own (or absolute). Never installed.
inline constexpr const char* assetPointerFileName = "morvalen-assets.txt";
/// The installed assets, relative to the folder of the installed executable (P/games/).
inline constexpr const char* installedAssetsFromExecutable = "../share/games/morvalen";

/// The asset folder of the executable at `executablePath`: the installed layout's
/// `installedAssetsFromExecutable` when that folder exists, else the folder the pointer file
/// beside it names; empty when neither is there. Works for a copied or moved install tree.
std::string assetDirectoryBeside(const std::string& executablePath);

/// The path of the running executable with symbolic links resolved (/proc/self/exe); empty
/// when the system does not say.
std::string runningExecutablePath();
