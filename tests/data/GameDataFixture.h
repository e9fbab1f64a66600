#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "data/GameManager.h"
#include "data/GameState.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

/// Fresh singletons, a clean log and audio record, and a private data folder per test.
class GameDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.made());
        dir_ = folder_.path() + "/";
        engine::FileUtils::shared().setWritablePath(dir_);
        engine::setLogEcho(false);
        engine::clearLog();
        engine::AudioEngine::shared().reset();
        GameState::resetForTests();
        GameManager::resetForTests();
    }

    void TearDown() override {
        engine::FileUtils::setSyncFunction(nullptr);
        GameState::resetForTests();
        GameManager::resetForTests();
        engine::FileUtils::shared().setWritablePath("");
    }

    const std::string& dataDir() const { return dir_; }
    std::string profileFile() const { return dir_ + "profiledata"; }

    /// Raw bytes of the profile file once the saves asked for are written; empty when there
    /// is none.
    std::vector<unsigned char> fileBytes() const {
        GameState::flushSaves();
        std::vector<unsigned char> bytes;
        engine::FileUtils::shared().readFile(profileFile(), bytes);
        return bytes;
    }

    /// The profile file decoded as little-endian int32 values.
    std::vector<int32_t> fileInts() const {
        std::vector<unsigned char> bytes = fileBytes();
        std::vector<int32_t> ints(bytes.size() / 4);
        for (size_t i = 0; i < ints.size(); ++i) {
            uint32_t v = 0;
            for (int b = 0; b < 4; ++b)
                v |= uint32_t{bytes[i * 4 + b]} << (8 * b);
            ints[i] = static_cast<int32_t>(v);
        }
        return ints;
    }

    /// Names in the data folder that look like the profile's temporary files.
    std::vector<std::string> temporaryFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            if (name.rfind("profiledata.tmp", 0) == 0)
                names.push_back(name);
        }
        return names;
    }

    /// Writes `ints` as little-endian int32 values, cut to `byteCount` bytes when given.
    void writeProfile(const std::vector<int32_t>& ints, size_t byteCount = SIZE_MAX) const {
        std::vector<unsigned char> bytes;
        for (int32_t value : ints) {
            for (int b = 0; b < 4; ++b) {
                bytes.push_back(
                    static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * b)));
            }
        }
        if (byteCount < bytes.size())
            bytes.resize(byteCount);
        FILE* file = std::fopen(profileFile().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        std::fclose(file);
    }

    /// Starts the profile afresh as the game does at launch: defaults, then the file.
    GameState* relaunch() const {
        GameState::resetForTests();
        return GameState::sharedGameState();
    }

  private:
    TempDir folder_{"morvalen-data-test"};
    std::string dir_;
};

/// True when some log line starts with `prefix`, the save results included.
inline bool logStartsWith(const std::string& prefix) {
    GameState::flushSaves();
    for (const std::string& line : engine::logLines()) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

/// The profile's 181 integers in file order.
inline std::vector<int32_t> profileInts(const GameState& state) {
    std::vector<int32_t> ints(std::begin(state.scores), std::end(state.scores));
    ints.insert(ints.end(), std::begin(state.ownedProducts), std::end(state.ownedProducts));
    ints.push_back(state.activeWheel);
    ints.push_back(state.activeTruck);
    ints.push_back(state.coins);
    return ints;
}
