#pragma once

/// A vertex of a ground piece or module, in metres relative to its frame's centre, y up, as the
/// level stores it (before the level's authoring scale).
struct LevelVertex {
    float x, y;
};

/// One ground piece as stored: vertices left to right and the frame size in points.
struct GroundPieceData {
    const LevelVertex* vertices;
    int count;
    float frameWidth, frameHeight;
};

/// One terrain module as stored (before the level halves it): a clockwise outline, its frame and
/// its offset in points, and the fill texture type.
struct ModuleData {
    const LevelVertex* vertices;
    int count;
    float frameWidth, frameHeight;
    float offsetX, offsetY;
    int type;
};

/// A built-in level: its number, the name the runner's reports give its layer
/// ("particleLevel7"), its authoring scale (½, or 1 when stored at final size), its ground pieces
/// in build order, its modules in call order (none before level 16) and its cargo count. Static
/// data that lives for the whole process.
struct LevelData {
    int number;
    const char* name;
    float scale;
    const GroundPieceData* pieces;
    int pieceCount;
    const ModuleData* modules;
    int moduleCount;
    int cargo;
};

/// The built-in data of level 1..50; null for any other number.
const LevelData* levelData(int level);
