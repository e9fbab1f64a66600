// The built-in levels against the level table, and the rules every stored piece and module
// follows.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "levels/LevelData.h"

namespace {

/// A ground piece as the table lists it: vertex count and the frame as handed over (points).
struct PieceRow {
    int vertices;
    float width, height;
};

/// A module as the table lists it: vertex count and the offset x as handed over (points).
struct ModuleRow {
    int vertices;
    // In steps of 1000, the width of a handed-over piece in the levels that have modules: 0 puts a
    // module in the first piece's frame and 2000 in the third's.
    int offsetX;
};

// One row for each level, with sizes as they are after scaling. Level 1 lists 1000 × 504 at scale
// 0.5, so its stored frame is 2000 × 1008, while level 10 has scale 1 and is stored as listed.
// Levels 1 to 15 have no modules and leave that list empty.
struct LevelRow {
    int level;
    // Applies to the ground pieces; modules are compared through kModuleScale instead.
    float scale;
    std::vector<PieceRow> pieces;
    std::vector<ModuleRow> modules;
};

// clang-format off
const std::vector<LevelRow> kTable = {
    {1, 0.5f, {{16, 1000, 504}, {23, 1000, 504}, {16, 1000, 504}, {24, 1000, 504}, {19, 1000, 504}}, {}},
    {2, 0.5f, {{18, 1000, 586}, {25, 1000, 586}, {13, 1000, 586}, {19, 1000, 586}, {21, 1000, 586}}, {}},
    {3, 0.5f, {{19, 1000, 693}, {26, 1000, 693}, {18, 1000, 693}, {23, 1000, 693}, {13, 1000, 693}}, {}},
    {4, 0.5f, {{16, 1000, 693}, {20, 1000, 693}, {17, 1000, 693}, {20, 1000, 693}, {14, 1000, 693}}, {}},
    {5, 0.5f, {{14, 1000, 734.5}, {17, 1000, 734.5}, {17, 1000, 734.5}, {21, 1000, 734.5}, {14, 1000, 734.5}}, {}},
    {6, 0.5f, {{21, 1000, 762}, {23, 1000, 762}, {32, 1000, 762}, {27, 1000, 762}, {18, 1000, 762}}, {}},
    {7, 0.5f, {{25, 1000, 769.5}, {37, 1000, 769.5}, {34, 1000, 769.5}, {35, 1000, 769.5}, {16, 1000, 769.5}}, {}},
    {8, 0.5f, {{17, 1000, 873.5}, {19, 1000, 873.5}, {28, 1000, 873.5}, {22, 1000, 873.5}, {8, 1000, 873.5}}, {}},
    {9, 1, {{28, 800, 133}, {32, 800, 142}, {34, 800, 150}, {40, 800, 152}, {20, 800, 145}}, {}},
    {10, 1, {{43, 800, 136}, {45, 800, 178}, {44, 800, 178}, {24, 705, 131}}, {}},
    {11, 1, {{29, 800, 137}, {30, 800, 149}, {37, 800, 135}, {22, 795, 136}}, {}},
    {12, 0.5f, {{21, 1000, 775}, {30, 1000, 775}, {33, 1000, 775}, {36, 1000, 775}, {26, 1000, 775}}, {}},
    {13, 0.5f, {{32, 1000, 669.5}, {39, 1000, 669.5}, {42, 1000, 669.5}, {37, 1000, 669.5}, {28, 1000, 669.5}}, {}},
    {14, 0.5f, {{31, 1000, 631}, {38, 1000, 631}, {38, 1000, 631}, {27, 1000, 631}, {25, 1000, 631}}, {}},
    {15, 1, {{10, 800, 140}, {18, 800, 168}, {18, 800, 144}, {10, 800, 140}}, {}},
    {16, 0.5f, {{8, 1000, 489.5}, {14, 1000, 489.5}, {23, 1000, 489.5}, {22, 1000, 489.5}, {25, 1000, 489.5}}, {{26, 0}}},
    {17, 0.5f, {{21, 1000, 642.5}, {17, 1000, 642.5}, {17, 1000, 642.5}, {23, 1000, 642.5}, {15, 1000, 642.5}}, {{26, 0}, {19, 1000}, {16, 2000}, {22, 3000}}},
    {18, 0.5f, {{12, 1000, 674.5}, {23, 1000, 674.5}, {22, 1000, 674.5}, {30, 1000, 674.5}, {17, 1000, 674.5}}, {{27, 0}, {34, 1000}}},
    {19, 0.5f, {{27, 1000, 650.5}, {27, 1000, 650.5}, {35, 1000, 650.5}, {34, 1000, 650.5}, {22, 1000, 650.5}}, {{28, 1000}, {31, 3000}}},
    {20, 0.5f, {{20, 1000, 666.5}, {25, 1000, 666.5}, {30, 1000, 666.5}, {41, 1000, 666.5}, {31, 1000, 666.5}}, {{33, 0}, {21, 2000}, {14, 2000}, {36, 3000}}},
    {21, 0.5f, {{20, 1000, 809.5}, {24, 1000, 809.5}, {23, 1000, 809.5}, {35, 1000, 809.5}, {22, 1000, 809.5}}, {{32, 1000}, {39, 2000}, {14, 2000}, {22, 3000}, {8, 3000}}},
    {22, 0.5f, {{15, 1000, 792}, {17, 1000, 792}, {18, 1000, 792}, {34, 1000, 792}, {25, 1000, 792}}, {{12, 0}, {9, 1000}, {30, 1000}, {20, 2000}, {10, 2000}, {11, 2000}, {19, 3000}, {15, 3000}}},
    {23, 0.5f, {{18, 1000, 938.5}, {27, 1000, 938.5}, {27, 1000, 938.5}, {31, 1000, 938.5}, {18, 1000, 938.5}}, {{14, 0}, {18, 1000}, {31, 1000}, {45, 2000}, {24, 3000}}},
    {24, 0.5f, {{23, 1000, 886}, {26, 1000, 886}, {27, 1000, 886}, {45, 1000, 886}, {21, 1000, 886}}, {{13, 0}, {13, 1000}, {19, 1000}, {42, 1000}, {36, 2000}, {32, 3000}}},
    {25, 0.5f, {{29, 1000, 704.5}, {20, 1000, 704.5}, {20, 1000, 704.5}, {41, 1000, 704.5}, {23, 1000, 704.5}}, {{28, 0}, {22, 1000}, {11, 1000}, {14, 3000}, {19, 3000}}},
    {26, 0.5f, {{27, 1000, 1091}, {31, 1000, 1091}, {26, 1000, 1091}, {26, 1000, 1091}, {21, 1000, 1091}}, {{33, 0}, {14, 2000}, {20, 2000}, {13, 3000}, {22, 3000}}},
    {27, 0.5f, {{20, 1000, 1186.5}, {22, 1000, 1186.5}, {18, 1000, 1186.5}, {41, 1000, 1186.5}, {23, 1000, 1186.5}}, {{17, 0}, {16, 1000}, {39, 1000}, {34, 2000}, {40, 2000}, {22, 3000}}},
    {28, 0.5f, {{16, 1000, 1198.5}, {21, 1000, 1198.5}, {19, 1000, 1198.5}, {27, 1000, 1198.5}, {12, 1000, 1198.5}}, {{11, 0}, {29, 0}, {16, 1000}, {29, 2000}, {20, 2000}, {30, 3000}}},
    {29, 0.5f, {{27, 1000, 1229}, {29, 1000, 1229}, {27, 1000, 1229}, {28, 1000, 1229}, {18, 1000, 1229}}, {{17, 0}, {15, 0}, {26, 1000}, {15, 1000}, {37, 2000}, {13, 3000}, {40, 3000}, {16, 3000}}},
    {30, 0.5f, {{14, 1000, 896.5}, {36, 1000, 896.5}, {26, 1000, 896.5}, {40, 1000, 896.5}, {24, 1000, 896.5}}, {{10, 1000}, {42, 1000}, {19, 1000}, {40, 3000}}},
    {31, 0.5f, {{19, 1000, 1108}, {26, 1000, 1108}, {25, 1000, 1108}, {22, 1000, 1108}, {21, 1000, 1108}}, {{31, 1000}, {23, 1000}, {14, 1000}, {29, 2000}, {25, 3000}, {23, 3000}}},
    {32, 0.5f, {{18, 1000, 1183}, {20, 1000, 1183}, {20, 1000, 1183}, {30, 1000, 1183}, {25, 1000, 1183}}, {{22, 0}, {33, 1000}, {35, 2000}}},
    {33, 0.5f, {{14, 1000, 1462}, {17, 1000, 1462}, {20, 1000, 1462}, {21, 1000, 1462}, {28, 1000, 1462}}, {{15, 0}, {20, 1000}, {17, 2000}, {24, 3000}}},
    {34, 0.5f, {{27, 1000, 1113.5}, {22, 1000, 1113.5}, {15, 1000, 1113.5}, {15, 1000, 1113.5}, {30, 1000, 1113.5}}, {{8, 0}, {4, 0}, {13, 1000}, {17, 2000}, {12, 2000}, {21, 3000}}},
    {35, 0.5f, {{7, 1000, 1309.5}, {8, 1000, 1309.5}, {12, 1000, 1309.5}, {11, 1000, 1309.5}, {14, 1000, 1309.5}}, {{22, 0}, {20, 1000}, {21, 2000}, {20, 2000}, {14, 3000}, {14, 3000}, {24, 3000}}},
    {36, 0.5f, {{34, 1000, 678.5}, {24, 1000, 678.5}, {16, 1000, 678.5}, {25, 1000, 678.5}, {20, 1000, 678.5}}, {{33, 0}, {32, 1000}, {22, 1000}, {38, 2000}, {19, 3000}}},
    {37, 0.5f, {{16, 1000, 954.5}, {21, 1000, 954.5}, {23, 1000, 954.5}, {26, 1000, 954.5}, {10, 1000, 954.5}}, {{32, 0}, {16, 1000}, {16, 2000}, {22, 3000}, {22, 3000}}},
    {38, 0.5f, {{20, 1000, 809}, {15, 1000, 809}, {17, 1000, 809}, {17, 1000, 809}, {23, 1000, 809}}, {{12, 1000}, {18, 1000}, {28, 2000}, {19, 2000}, {37, 3000}, {24, 3000}}},
    {39, 0.5f, {{30, 1000, 764}, {34, 1000, 764}, {26, 1000, 764}, {27, 1000, 764}, {28, 1000, 764}}, {{24, 0}, {24, 0}, {37, 1000}, {41, 2000}, {26, 3000}}},
    {40, 0.5f, {{25, 1000, 1164.5}, {24, 1000, 1164.5}, {22, 1000, 1164.5}, {26, 1000, 1164.5}, {24, 1000, 1164.5}}, {{28, 0}, {13, 1000}, {15, 1000}, {15, 1000}, {14, 3000}}},
    {41, 0.5f, {{12, 1000, 1161}, {21, 1000, 1161}, {30, 1000, 1161}, {37, 1000, 1161}, {30, 1000, 1161}}, {{30, 1000}, {29, 3000}}},
    {42, 0.5f, {{26, 1000, 1156}, {18, 1000, 1156}, {25, 1000, 1156}, {19, 1000, 1156}, {25, 1000, 1156}}, {{10, 1000}, {9, 2000}, {12, 3000}}},
    {43, 0.5f, {{27, 1000, 949}, {38, 1000, 949}, {19, 1000, 949}, {32, 1000, 949}, {23, 1000, 949}}, {{8, 0}, {7, 0}, {8, 1000}, {15, 2000}, {11, 2000}, {8, 3000}}},
    {44, 0.5f, {{29, 1000, 643}, {38, 1000, 643}, {34, 1000, 643}, {33, 1000, 643}, {25, 1000, 643}}, {{11, 2000}, {12, 3000}}},
    {45, 0.5f, {{14, 1000, 753.5}, {14, 1000, 753.5}, {23, 1000, 753.5}, {30, 1000, 753.5}, {28, 1000, 753.5}}, {{30, 0}, {15, 1000}, {12, 2000}, {13, 2000}, {35, 3000}}},
    {46, 0.5f, {{18, 1000, 706}, {30, 1000, 706}, {25, 1000, 706}, {28, 1000, 706}, {23, 1000, 706}}, {{6, 0}, {9, 1000}, {31, 1000}, {7, 1000}, {35, 2000}, {24, 3000}, {9, 3000}}},
    {47, 0.5f, {{16, 1000, 694}, {25, 1000, 694}, {33, 1000, 694}, {28, 1000, 694}, {20, 1000, 694}}, {{19, 1000}, {5, 3000}, {6, 3000}}},
    {48, 0.5f, {{15, 1000, 971}, {26, 1000, 971}, {31, 1000, 971}, {39, 1000, 971}, {25, 1000, 971}}, {{18, 1000}, {29, 1000}, {10, 2000}, {13, 2000}, {19, 2000}, {19, 3000}}},
    {49, 0.5f, {{19, 1000, 1264}, {31, 1000, 1264}, {27, 1000, 1264}, {30, 1000, 1264}, {18, 1000, 1264}}, {{4, 0}, {29, 1000}, {27, 1000}, {14, 1000}, {27, 2000}, {6, 3000}, {6, 3000}}},
    {50, 0.5f, {{24, 1000, 1130}, {15, 1000, 1130}, {24, 1000, 1130}, {11, 1000, 1130}, {30, 1000, 1130}}, {{9, 0}, {12, 0}, {15, 1000}, {17, 2000}, {17, 2000}, {19, 3000}, {11, 3000}}},
};
// clang-format on

constexpr float kPointsPerMetre = 32;
/// Modules are stored at twice their handed-over size.
constexpr float kModuleScale = 0.5f;

/// A vertex as handed over, in points from the frame's lower left corner.
struct Handed {
    float x, y;
};

// Stored vertices are in metres from the centre of their frame, so the result is the scaled
// position in points plus half the scaled frame. With scale 0.5 and a stored frame of 2000 × 1008,
// the vertex (-31.25, 0.8) gives x = -500 + 500 = 0, the left edge, and y = 12.8 + 252 = 264.8.
// The frame sizes passed in must be the stored ones, as the scale is applied to them here.
Handed handOver(const LevelVertex& v, float scale, float frameWidth, float frameHeight) {
    return {v.x * scale * kPointsPerMetre + frameWidth * scale * 0.5f,
            v.y * scale * kPointsPerMetre + frameHeight * scale * 0.5f};
}

// Counts the tenths and asks how far that is from a whole number. 0.8 m is 256 tenths and passes;
// 0.801 m is 256.32 and fails.
bool isTenthOfAPoint(float metres) {
    // 1/320 m is a tenth of a point on the authoring canvas; floats keep it to ~1e-6 m.
    const double tenths = static_cast<double>(metres) * 320.0;
    // Near 32 m a float can be off by about 2e-6 m, or 6e-4 tenths, so the tolerance lets rounding
    // through while it stays far below one whole step.
    return std::fabs(tenths - std::round(tenths)) < 2e-3;
}

std::string name(int level) {
    return "level " + std::to_string(level);
}

TEST(LevelTable, EveryLevelMatchesItsRow) {
    int pieces = 0;
    int modules = 0;
    for (const LevelRow& row : kTable) {
        SCOPED_TRACE(name(row.level));
        const LevelData* data = levelData(row.level);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->number, row.level);
        // Exact comparison works here, as both scales in the table, 0.5 and 1, have exact binary
        // forms.
        EXPECT_EQ(data->scale, row.scale);
        // The table has no column for the cargo because it is 8 in all fifty levels.
        EXPECT_EQ(data->cargo, 8);
        // An ASSERT rather than an EXPECT, since the loop below indexes the row by the data's
        // count: with more pieces than the row lists it would read past the vector. The module
        // count is guarded in the same way before its own loop.
        ASSERT_EQ(data->pieceCount, static_cast<int>(row.pieces.size()));
        for (int i = 0; i < data->pieceCount; ++i) {
            const GroundPieceData& piece = data->pieces[i];
            EXPECT_EQ(piece.count, row.pieces[i].vertices) << "piece " << i + 1;
            EXPECT_FLOAT_EQ(piece.frameWidth * data->scale, row.pieces[i].width)
                << "piece " << i + 1;
            EXPECT_FLOAT_EQ(piece.frameHeight * data->scale, row.pieces[i].height)
                << "piece " << i + 1;
        }
        ASSERT_EQ(data->moduleCount, static_cast<int>(row.modules.size()));
        for (int m = 0; m < data->moduleCount; ++m) {
            const ModuleData& module = data->modules[m];
            EXPECT_EQ(module.count, row.modules[m].vertices) << "module " << m + 1;
            // The stored offset is doubled like the rest of a module, so a listed 2000 stands for
            // a stored 4000.
            EXPECT_FLOAT_EQ(module.offsetX * kModuleScale, row.modules[m].offsetX)
                << "module " << m + 1;
            EXPECT_EQ(module.offsetY, 0) << "module " << m + 1;
            EXPECT_EQ(module.type, 2) << "module " << m + 1;
            // Every module is framed like the level's pieces.
            EXPECT_FLOAT_EQ(module.frameWidth * kModuleScale, row.pieces[0].width);
            // Comparing with the first piece is enough, because in every level with modules the
            // row gives all pieces the same frame. The levels whose pieces differ in height, such
            // as 9 and 10, have no modules.
            EXPECT_FLOAT_EQ(module.frameHeight * kModuleScale, row.pieces[0].height);
        }
        pieces += data->pieceCount;
        modules += data->moduleCount;
    }
    // The table's own totals, so a row lost in the transcription shows.
    EXPECT_EQ(kTable.size(), 50u);
    // Fifty levels with five pieces each would make 250; levels 10, 11 and 15 have four, which
    // leaves 247. The modules all belong to levels 16 to 50. A change to a level's data has to be
    // made in its row and, where a count changes, in these totals too.
    EXPECT_EQ(pieces, 247);
    EXPECT_EQ(modules, 171);
}

TEST(LevelFormat, StoredCoordinatesAreTenthsOfAPoint) {
    // Goes over the level numbers rather than the table, so the format checks rest on the stored
    // data alone. They look at the raw coordinates, before any scale: handed over at half size,
    // the step of a tenth becomes 0.05 points, which is how a vertex of level 1 can lie at x 1.45.
    for (int level = 1; level <= 50; ++level) {
        SCOPED_TRACE(name(level));
        const LevelData* data = levelData(level);
        ASSERT_NE(data, nullptr);
        for (int i = 0; i < data->pieceCount; ++i) {
            for (int k = 0; k < data->pieces[i].count; ++k) {
                const LevelVertex& v = data->pieces[i].vertices[k];
                EXPECT_TRUE(isTenthOfAPoint(v.x) && isTenthOfAPoint(v.y))
                    << "piece " << i + 1 << " vertex " << k << ": " << v.x << ", " << v.y;
            }
        }
        for (int m = 0; m < data->moduleCount; ++m) {
            for (int k = 0; k < data->modules[m].count; ++k) {
                const LevelVertex& v = data->modules[m].vertices[k];
                EXPECT_TRUE(isTenthOfAPoint(v.x) && isTenthOfAPoint(v.y))
                    << "module " << m + 1 << " vertex " << k << ": " << v.x << ", " << v.y;
            }
        }
    }
}

TEST(LevelFormat, PiecesSpanTheirFramesAndJoinTheirNeighbours) {
    for (int level = 1; level <= 50; ++level) {
        SCOPED_TRACE(name(level));
        const LevelData* data = levelData(level);
        ASSERT_NE(data, nullptr);
        const float s = data->scale;
        for (int i = 0; i < data->pieceCount; ++i) {
            const GroundPieceData& piece = data->pieces[i];
            // The first and the last vertex are compared with opposite edges of the frame, so a
            // piece needs at least two.
            ASSERT_GE(piece.count, 2);
            const Handed first =
                handOver(piece.vertices[0], s, piece.frameWidth, piece.frameHeight);
            const Handed last =
                handOver(piece.vertices[piece.count - 1], s, piece.frameWidth, piece.frameHeight);
            // Each end may miss its edge of the frame by less than 10 points, inwards or outwards.
            // Two neighbours can therefore leave a gap or an overlap of less than 20 points where
            // they meet. Both ends are measured in the piece's own frame, so its place in the
            // level does not matter.
            EXPECT_LT(std::fabs(first.x), 10) << "piece " << i + 1 << " starts at " << first.x;
            EXPECT_LT(std::fabs(piece.frameWidth * s - last.x), 10)
                << "piece " << i + 1 << " ends at " << last.x;
            for (int k = 1; k < piece.count; ++k) {
                // Strictly greater, so the ground has no vertical wall and no overhang: even a
                // steep step has to advance a little in x. Stored values can be compared directly,
                // since a positive scale keeps their order.
                EXPECT_GT(piece.vertices[k].x, piece.vertices[k - 1].x)
                    << "piece " << i + 1 << " runs left to right at vertex " << k;
            }
            // The last piece has no neighbour to join.
            if (i + 1 < data->pieceCount) {
                const GroundPieceData& next = data->pieces[i + 1];
                const Handed start =
                    handOver(next.vertices[0], s, next.frameWidth, next.frameHeight);
                // Heights are measured from the lower edge of each frame, so pieces with frames of
                // different height, such as the 133 and 142 of level 9, are compared from a common
                // base. The added 1e-3 absorbs float rounding when a join lies right at the limit.
                EXPECT_LE(std::fabs(start.y - last.y), 33.6f + 1e-3f)
                    << "pieces " << i + 1 << " and " << i + 2 << " join " << last.y << " to "
                    << start.y;
            }
        }
    }
}

/// True when segments ab and cd cross or touch.
bool segmentsMeet(LevelVertex a, LevelVertex b, LevelVertex c, LevelVertex d) {
    // Tells on which side of the line from o to p the point q lies, with y up: positive on the
    // left, negative on the right, zero on the line. For o (0, 0), p (2, 0) and q (1, 1) it is 2 ·
    // 1 - 0 · 1 = 2, so q is on the left.
    auto cross = [](LevelVertex o, LevelVertex p, LevelVertex q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    // d1 and d2 place the ends of ab relative to the line cd, d3 and d4 the ends of cd relative to
    // the line ab.
    const float d1 = cross(c, d, a);
    const float d2 = cross(c, d, b);
    const float d3 = cross(a, b, c);
    const float d4 = cross(a, b, d);
    // Segments cross when each has its ends on different sides of the other, and a zero counts as
    // touching. That alone would also accept segments that lie apart on one line: for (0, 0)-(1,
    // 0) and (2, 0)-(3, 0) all four values are zero. The comparison of their extents rules this
    // out, as 2 is greater than 1.
    return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) &&
           ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0) &&
           std::fmin(a.x, b.x) <= std::fmax(c.x, d.x) &&
           std::fmin(c.x, d.x) <= std::fmax(a.x, b.x) &&
           std::fmin(a.y, b.y) <= std::fmax(c.y, d.y) && std::fmin(c.y, d.y) <= std::fmax(a.y, b.y);
}

TEST(LevelFormat, ModulesAreSimpleClockwiseOutlinesInsideTheirPiece) {
    for (int level = 1; level <= 50; ++level) {
        SCOPED_TRACE(name(level));
        const LevelData* data = levelData(level);
        ASSERT_NE(data, nullptr);
        for (int m = 0; m < data->moduleCount; ++m) {
            const ModuleData& module = data->modules[m];
            const int n = module.count;
            // Fewer than three vertices enclose no area, and the orientation check below would
            // have nothing to measure.
            ASSERT_GE(n, 3) << "module " << m + 1;
            // The sum over the edges is twice the signed area, positive for an anticlockwise
            // outline. The unit square listed as (0, 0), (0, 1), (1, 1), (1, 0) gives 0 - 1 - 1 +
            // 0 = -2, so it is clockwise. An outline that encloses nothing sums to zero and fails
            // as well. The products are taken in double because large terms cancel each other.
            double twiceArea = 0;
            for (int k = 0; k < n; ++k) {
                const LevelVertex& a = module.vertices[k];
                const LevelVertex& b = module.vertices[(k + 1) % n];
                twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
            }
            // Clockwise with y up, so on a simple outline the edges along the top run left
            // to right: those are the ones that carry trees and coins.
            EXPECT_LT(twiceArea, 0) << "module " << m + 1 << " is listed anticlockwise";
            for (int k = 0; k < n; ++k) {
                // Edge k runs from vertex k to the next one. Edge k + 1 shares a vertex with it
                // and would always count as touching, so the search starts at k + 2; looking only
                // forward visits each pair once. A triangle has no pair left to compare.
                for (int j = k + 2; j < n; ++j) {
                    if (k == 0 && j == n - 1)
                        continue;  // neighbours through the closing edge
                    // k + 1 needs no wrap, as this is reached only while k + 2 is below n; edge j
                    // can be the closing one, so its end wraps to vertex 0. Stored coordinates
                    // serve here, since scaling does not change whether two edges meet.
                    EXPECT_FALSE(segmentsMeet(module.vertices[k], module.vertices[k + 1],
                                              module.vertices[j], module.vertices[(j + 1) % n]))
                        << "module " << m + 1 << " edges " << k << " and " << j << " meet";
                }
            }
            // The offset names the piece whose frame holds the module.
            const float offset = module.offsetX * kModuleScale;
            // The division drops the fraction and the next check multiplies back, so only whole
            // multiples of 1000 pass: 2000 gives piece 2, the third, while 1500 gives 1 and then
            // 1000, which does not match.
            const int piece = static_cast<int>(offset / 1000);
            EXPECT_EQ(offset, piece * 1000.0f) << "module " << m + 1;
            EXPECT_LT(piece, data->pieceCount) << "module " << m + 1;
            for (int k = 0; k < n; ++k) {
                // The position is relative to the module's own frame, without the offset, so the
                // limits run from 0 to the scaled frame size. A vertex right on the edge is
                // inside; unlike the ends of the ground pieces, it gets no slack beyond it.
                const Handed p = handOver(module.vertices[k], kModuleScale, module.frameWidth,
                                          module.frameHeight);
                EXPECT_TRUE(p.x >= 0 && p.x <= module.frameWidth * kModuleScale && p.y >= 0 &&
                            p.y <= module.frameHeight * kModuleScale)
                    << "module " << m + 1 << " vertex " << k << " at " << p.x << ", " << p.y
                    << " lies outside its frame";
            }
        }
    }
}

}  // namespace
