#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelData.h"

/// Bounds of what the game builds from a level file; a file outside them is refused.
namespace levelFileLimits {
constexpr int version = 1;
constexpr std::size_t fileBytes = 256 * 1024;
constexpr int pieces = 16;
constexpr int modules = 32;
/// Vertices of one piece or module: the most the level layer hands over.
constexpr int vertices = 64;
/// Vertices of all pieces together, well within the layer's hill points.
constexpr int pieceVertices = 600;
constexpr int cargo = 16;
constexpr float frameSize = 4000;
constexpr int nameLength = 31;
}  // namespace levelFileLimits

/// A level read from a level file (docs/levels.md): the same `LevelData` a built-in level has,
/// with the storage it points into.
class LevelFile {
  public:
    LevelFile() = default;
    LevelFile(const LevelFile&) = delete;
    LevelFile& operator=(const LevelFile&) = delete;

    const LevelData& data() const { return data_; }
    /// The file it was read from, as given.
    const std::string& path() const { return path_; }

  private:
    friend class LevelFileParser;

    LevelData data_{};
    std::string path_;
    std::string name_;
    std::vector<LevelVertex> vertices_;
    std::vector<GroundPieceData> pieces_;
    std::vector<ModuleData> modules_;
};

/// A level file read and checked, or why it was refused: "FILE:LINE: what is wrong".
struct LevelFileRead {
    std::unique_ptr<LevelFile> level;
    std::string error;
};

/// Reads and checks the level file at `path`.
LevelFileRead readLevelFile(const std::string& path);
/// Checks `text` as a level file named `path` in messages.
LevelFileRead parseLevelFile(std::string_view text, const std::string& path);
