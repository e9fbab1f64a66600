/*
 * Copies the engine's asset folder into a temporary one, points the shared FileUtils at the copy
 * and resets it on destruction. The damaging methods touch only files under dir_. FileUtils is
 * shared state, so two live copies would redirect each other.
 */
#include "AssetCopy.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include "engine/FileUtils.h"

namespace fs = std::filesystem;

AssetCopy::AssetCopy() {
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setAssetDirectory("");
    const std::string source = files.assetDirectory();
    if (!folder_.made()) {
        ADD_FAILURE() << "no folder for the asset copy";
        return;
    }
    dir_ = folder_.path();
    // fs::copy throws on failure, so the engine is never pointed at a half-made copy.
    fs::copy(source, dir_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    files.setAssetDirectory(dir_);
}

AssetCopy::~AssetCopy() {
    engine::FileUtils::shared().setAssetDirectory("");
}

std::vector<std::string> AssetCopy::names(const std::string& suffix) const {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        // The length check comes first because the unsigned subtraction would wrap for a name
        // shorter than the suffix.
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            found.push_back(name);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

void AssetCopy::remove(const std::string& name) const {
    fs::remove(dir_ + "/" + name);
}

void AssetCopy::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
}

void AssetCopy::truncate(const std::string& name, size_t size) const {
    // A `size` beyond the file's length would extend it with zero bytes.
    fs::resize_file(dir_ + "/" + name, size);
}
