#include "data/GameState.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

GameState* instance = nullptr;

// Values come from a file the player can edit, so sums and balances saturate instead of
// overflowing.
int32_t saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

GameState* GameState::sharedGameState() {
    if (!instance) {
        instance = new GameState();
        instance->readData();
    }
    return instance;
}

void GameState::resetForTests() {
    delete instance;
    instance = nullptr;
}

GameState::GameState() {
    setDefaults();
}

void GameState::setDefaults() {
    std::fill(std::begin(scores), std::end(scores), 0);
    scores[0] = profile::unscored;
    std::fill(std::begin(ownedProducts), std::end(ownedProducts), 0);
    ownedProducts[0] = 1;  // the first wheel set
    ownedProducts[8] = 1;  // the first truck
    activeWheel = 0;
    activeTruck = 0;
    coins = 100;
}

int32_t& GameState::fileInt(int index) {
    if (index < profile::levelCount)
        return scores[index];
    index -= profile::levelCount;
    if (index < profile::productCount)
        return ownedProducts[index];
    index -= profile::productCount;
    if (index == 0)
        return activeWheel;
    if (index == 1)
        return activeTruck;
    return coins;
}

int GameState::getScore(int level) const {
    if (level < 1 || level > profile::levelCount)
        return 0;
    return scores[level - 1];
}

void GameState::setScore(int level, int value) {
    if (level < 1 || level > profile::levelCount)
        return;
    scores[level - 1] = value;
    save();
}

int GameState::getTotalScores() const {
    int64_t total = 0;
    for (int32_t score : scores) {
        if (score != profile::unscored)
            total += score;
    }
    return saturate(total);
}

void GameState::setCoins(int n) {
    coins = n;
    save();
}

int GameState::incCoins(int n) {
    coins = saturate(int64_t{coins} + n);
    save();
    return coins;
}

int GameState::decCoins(int n) {
    if (coins < n)
        return -1;
    coins = saturate(int64_t{coins} - n);
    save();
    return coins;
}

bool GameState::havingProduct(int n) const {
    return n >= 1 && n <= profile::productCount && ownedProducts[n - 1] == 1;
}

void GameState::buyProduct(int n) {
    if (n < 1 || n > profile::productCount)
        return;
    ownedProducts[n - 1] = 1;
    save();
}

std::string GameState::profilePath() {
#ifdef __ANDROID__
    return profile::androidPath;
#else
    return engine::FileUtils::shared().writablePath() + profile::fileName;
#endif
}

void GameState::saveData() {
    unsigned char bytes[profile::fileBytes];
    for (int i = 0; i < profile::fileIntCount; ++i) {
        uint32_t value = static_cast<uint32_t>(fileInt(i));
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<unsigned char>(value >> (8 * b));
    }
    std::string path = profilePath();
    // Replacing the file as a whole means a crash mid-save keeps the previous profile.
    if (engine::FileUtils::shared().writeFileAtomically(path, bytes, sizeof bytes)) {
        engine::log("write data done");
    } else {
        engine::log("can not create file %s", path.c_str());
    }
}

void GameState::readData() {
    std::string path = profilePath();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        engine::log("can not open file %s", path.c_str());
        return;
    }
    unsigned char bytes[profile::fileBytes];
    size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    readData(bytes, got);
    engine::log("read data");
}

void GameState::readData(const unsigned char* bytes, size_t size) {
    // Only whole integers are taken; the fields past a short file's end keep their defaults.
    const int whole = static_cast<int>(std::min<size_t>(size, profile::fileBytes) / 4);
    for (int i = 0; i < whole; ++i) {
        uint32_t value = 0;
        for (int b = 0; b < 4; ++b)
            value |= uint32_t{bytes[i * 4 + b]} << (8 * b);
        fileInt(i) = static_cast<int32_t>(value);
    }
}
