#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// Sizes and markers of the player profile.
namespace profile {
constexpr int levelCount = 50;
constexpr int productCount = 128;
/// Five fields, 181 little-endian int32 values, no header.
constexpr int fileIntCount = levelCount + productCount + 3;
constexpr int fileBytes = fileIntCount * 4;
/// Score of a level that is unlocked but has no score yet.
constexpr int32_t unscored = 65535;
/// Name of the profile inside the writable folder.
constexpr const char* fileName = "profiledata";
/// Fixed location on Android, where the host cannot choose a folder.
constexpr const char* androidPath = "/data/data/com.quillmoor.morvalen/profiledata";
}  // namespace profile

/// The player profile: best scores (and so the unlocked levels), owned products, the truck
/// and wheels in use and the coin balance. One instance lives for the whole process; every
/// change is written to the profile file at once.
class GameState {
  public:
    /// The single instance; the first call creates it, sets the defaults and reads the file.
    /// Never null; never destroyed while the game runs.
    static GameState* sharedGameState();
    /// Test-only: destroys the instance so the next `sharedGameState` starts afresh and reads
    /// the file again. The game never calls it.
    static void resetForTests();

    virtual ~GameState() = default;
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

    /// Writes the profile file.
    void save() { saveData(); }
    /// Replaces the profile file as a whole; on failure logs, keeps memory as it is and
    /// leaves the previous file untouched.
    void saveData();
    /// Reads the profile file over the current values; a missing file keeps them.
    void readData();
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
};
