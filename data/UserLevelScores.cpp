/*
 * Keeps the best score of each level name in a small text file, parsed afresh on each query and
 * written back whole when a score improves. No scores stay in memory between calls, so the file is
 * the only state. Reading and writing share one upper limit for a score.
 */
#include "data/UserLevelScores.h"

#include <charconv>
#include <map>
#include <vector>

#include "data/GameState.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// Far more than level select shows; a larger file is not the game's.
constexpr std::size_t kMaxBytes = 64 * 1024;
constexpr int kMaxScore = 1000000;

// A file that can not be read gives an empty map, the same as no scores kept. When a name stands
// on two lines, the later valid one wins.
std::map<std::string, int> readScores() {
    std::map<std::string, int> scores;
    std::vector<unsigned char> bytes;
    if (!engine::FileUtils::readRegularFile(userLevelScores::path(), bytes, kMaxBytes).ok())
        return scores;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos || blank == 0)
            continue;
        int score = 0;
        const std::string_view number = line.substr(blank + 1);
        auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), score);
        // The number must fill the rest of the line: "ann 90" gives 90, while "ann 90x" stops
        // before the end and is skipped.
        if (error == std::errc() && stop == number.data() + number.size() && score > 0 &&
            score <= kMaxScore) {
            scores[std::string(line.substr(0, blank))] = score;
        }
    }
    return scores;
}

}  // namespace

std::string userLevelScores::path() {
    return engine::FileUtils::shared().writablePath() + "custom/scores";
}

int userLevelScores::best(const std::string& name) {
    const std::map<std::string, int> scores = readScores();
    const auto found = scores.find(name);
    return found == scores.end() ? 0 : found->second;
}

void userLevelScores::keep(const std::string& name, int score) {
    if (!GameState::sharedGameState()->ownsDataFolder() || score <= 0)
        return;
    std::map<std::string, int> scores = readScores();
    // A name not yet in the map starts at 0 here, so any positive score beats it.
    int& kept = scores[name];
    if (kept >= score)
        return;
    // Capped because readScores drops larger numbers: 1200000 is stored as 1000000, which it still
    // accepts.
    kept = std::min(score, kMaxScore);
    std::string text;
    for (const auto& [level, best] : scores)
        text += level + " " + std::to_string(best) + "\n";
    engine::FileUtils::createFolders(engine::FileUtils::shared().writablePath() + "custom");
    if (!engine::FileUtils::writeFileAtomically(path(), text.data(), text.size()))
        engine::log("can not write %s", path().c_str());
}
