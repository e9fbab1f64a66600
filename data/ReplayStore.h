#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/ReplayFile.h"

/// The replays kept in the data folder: "replays/levelNN.best", the best passed attempt of
/// each level, and "replays/last", the attempt that ended last, whatever its result. One
/// instance lives for the whole process; files are written off the game's thread, by the
/// profile's writer, after the profile (`GameState::saveReplay`).
class ReplayStore {
  public:
    /// The single instance; never null.
    static ReplayStore& shared();
    /// Waits for the writes handed over so far (the profile's with them).
    static void flushShared();
    /// Test-only: destroys the instance (after its writes) so the next `shared` starts afresh.
    static void resetForTests();

    ~ReplayStore();

    /// The data folder's "replays/levelNN.best" for level 1..50.
    static std::string bestPath(int level);
    /// The data folder's "replays/last".
    static std::string lastPath();

    /// The kept best of `level` when it was made on level data with `digest`; null when there
    /// is none, it can not be read, or the level has changed since. Only the best of the level
    /// asked for last is held in memory; another level's is read again when it is asked for.
    const Replay* best(int level, std::uint32_t digest);
    /// Keeps an ended attempt as "last" and, when it `passed` and beats the kept best (or
    /// there is none for this level data), as the level's best. Returns true when it became
    /// the best. Nothing is written while `watching`, nor when the profile saves nothing.
    bool keep(const Replay& replay, bool passed);
    /// Keeps an ended attempt at the level file named `name` as "custom/NAME.last", apart from
    /// the built-in levels' replays. Nothing is written while `watching`, nor when the profile
    /// saves nothing.
    void keepCustom(const Replay& replay, const std::string& name);
    /// The data folder's "custom/NAME.last".
    static std::string customPath(const std::string& name);

    /// While true (a replay is being played back) attempts are neither kept nor recorded.
    void setWatching(bool watching) { watching_ = watching; }
    bool watching() const { return watching_; }
    /// The game's version that new replays carry (the app sets it at launch).
    void setGameVersion(std::string version) { gameVersion_ = std::move(version); }
    const std::string& gameVersion() const { return gameVersion_; }
    /// Whether a level with a kept best shows its ghost (the `ghost` setting; on by default).
    void setGhostEnabled(bool enabled) { ghostEnabled_ = enabled; }
    bool ghostEnabled() const { return ghostEnabled_; }

  private:
    ReplayStore();

    static constexpr int kLevels = 50;
    /// The level `best_` belongs to; 0 before one is read. A player is in one level at a
    /// time, and the bests of every level played would pile up.
    int bestLevel_ = 0;
    std::optional<Replay> best_;
    bool watching_ = false;
    bool ghostEnabled_ = true;
    std::string gameVersion_;
};
