#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "TempDir.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/TextureCache.h"

/// A fresh asset folder for one test: the engine loads its files by bare name from it, the
/// log starts empty, and the cache, pool and folder are cleaned up afterwards.
class TempAssetFolder {
  public:
    TempAssetFolder() {
        EXPECT_TRUE(folder_.made());
        dir_ = folder_.path();
        engine::FileUtils::shared().setAssetDirectory(dir_);
        engine::setLogEcho(false);
        engine::clearLog();
    }
    ~TempAssetFolder() {
        engine::AutoreleasePool::shared().drain();
        engine::TextureCache::sharedTextureCache()->removeAllTextures();
        engine::FileUtils::shared().setAssetDirectory("");
        engine::setLogEcho(true);
    }
    TempAssetFolder(const TempAssetFolder&) = delete;
    TempAssetFolder& operator=(const TempAssetFolder&) = delete;

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const {
        FILE* file = std::fopen(path(name).c_str(), "wb");
        if (!file)
            return;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    /// Copies a file from outside (a system font) into the folder under `name`.
    bool copyIn(const std::string& from, const std::string& name) const {
        std::error_code error;
        return std::filesystem::copy_file(from, path(name), error);
    }

  private:
    TempDir folder_{"morvalen-render-test"};
    std::string dir_;
};
