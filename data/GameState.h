#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ProfileLayout.h"

class DataFolderLock;
class SaveWriter;

/// The player profile: best scores (and so the unlocked levels), owned products, the truck
/// and wheels in use and the coin balance. One instance lives for the whole process; every
/// change asks for a save, and the saves asked for in one frame are written together at its
/// end, off the game thread.
class GameState {
  public:
    /// The single instance; the first call creates it, sets the defaults and reads the file.
    /// Never null; never destroyed while the game runs.
    static GameState* sharedGameState();
    /// Test-only: destroys the instance so the next `sharedGameState` starts afresh and reads
    /// the file again. The game never calls it.
    static void resetForTests();
    /// Passes the saves asked for so far to the writer without waiting; the director calls
    /// it at the end of every frame. Does nothing before the profile exists.
    static void commitSaves();
    /// Waits until every save asked for is on storage (or has failed and been logged): on the
    /// way into the background, before a report is written and at exit. Does nothing before
    /// the profile exists.
    static void flushSaves();
    /// When on, every frame that saves gets its own "write data done" line, in that frame's
    /// place in the log, also when one write covers several frames; so a run that is not
    /// against the clock logs the same lines every time, however fast the storage is (the
    /// headless host). Off by default: one line a write.
    static void setSaveLineForEveryFrame(bool every);

    virtual ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    /// Best score of level 1..50 (0 locked, 65535 unlocked without score); 0 outside.
    int getScore(int level) const;
    /// Stores `value` for level 1..50 and saves; other levels are ignored.
    void setScore(int level, int value);
    /// Sum of the 50 scores, skipping the 65535 markers.
    int getTotalScores() const;

    int getCoins() const { return coins; }
    /// Sets the balance and saves.
    void setCoins(int n);
    /// Adds `n`, saves, returns the new balance.
    int incCoins(int n);
    /// Subtracts `n` and saves when the balance allows it, returning the new balance;
    /// otherwise returns -1 and changes nothing.
    int decCoins(int n);

    /// True when product 1..128 is owned.
    bool havingProduct(int n) const;
    /// Marks product 1..128 owned (takes no coins) and saves.
    void buyProduct(int n);

    /// Asks for the profile file to be written (see `saveData`).
    void save() { saveData(); }
    /// Asks for the profile file to be replaced as a whole with the current values; the write
    /// happens after the frame. A failure is logged and leaves memory and the previous file
    /// as they are. Nothing is saved over a profile that exists but could not be read.
    void saveData();
    /// Reads the profile file over the current values; a missing file keeps them. A file that
    /// exists but can not be read whole (no permission, not a regular file, an I/O error)
    /// keeps them too and stops every save, so the player's file is never replaced.
    void readData();
    /// False after `readData` found a profile it could not read, while saves are held, and
    /// when another copy of the game holds the data folder.
    bool savesAllowed() const { return savesAllowed_ && !savesHeld_ && ownsDataFolder(); }
    /// False when another copy of the game was using the data folder at start: this one plays
    /// on and saves nothing, neither the profile nor replays, so the other's saves stay.
    bool ownsDataFolder() const { return !folderTaken_; }
    /// Hands a replay to be written as `path` once the profile state of this frame is on
    /// storage (see `SaveWriter`). False, with nothing written, while saves are held or the
    /// folder is another copy's.
    bool saveReplay(std::string path, std::vector<unsigned char> bytes);
    /// While held, nothing is saved: a replay being watched scores and pays as it did, and
    /// none of it reaches the file.
    void holdSaves(bool held) { savesHeld_ = held; }
    /// Reads profile bytes over the current values: whole little-endian integers in file
    /// order; the fields past a short input keep their values, bytes past the 724th are ignored.
    void readData(const unsigned char* bytes, size_t size);

    /// Where the profile lives: the fixed Android path, else the engine's writable folder.
    static std::string profilePath();

    // The profile, in file order. The shop writes activeWheel/activeTruck and then saves.
    int32_t scores[profile::levelCount];
    int32_t ownedProducts[profile::productCount];
    int32_t activeWheel;
    int32_t activeTruck;
    int32_t coins;

  private:
    GameState();
    void setDefaults();
    /// Integer `index` (0..180) of the file, in file order.
    int32_t& fileInt(int index);

    /// Takes the data folder's lock; says so when another copy holds it. Then, when the folder
    /// is ours, removes the temporary files that killed saves left in it.
    void takeDataFolder();

    std::unique_ptr<SaveWriter> writer_;
    std::unique_ptr<DataFolderLock> lock_;
    bool folderTaken_ = false;
    bool savesAllowed_ = true;
    bool savesHeld_ = false;
};
