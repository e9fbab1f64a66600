// Pictures fit the physics bodies and draw calls that use them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "asset_catalog.h"
#include "png_image.h"

namespace assets_test {
namespace {

// A point whose frame depends on its use: body coordinates from the picture's centre for shapes,
// the lower left corner for `rearLight`.
struct Pt {
    float x, y;
};
using Poly = std::vector<Pt>;

// Alpha at a point given in body coordinates: origin at the picture centre, y up.
int alphaAt(const PngImage& img, Pt p) {
    // Moves the origin to the upper left corner and turns y round, as picture rows count
    // downwards. In a 150 x 96 truck the body point (-71.4, 39.2) becomes (3.6, 8.8), which is
    // pixel (3, 8).
    const float px = p.x + img.width * 0.5f;
    const float py = img.height * 0.5f - p.y;
    // Rounds down before the cast, because a cast alone would turn -0.4 into column 0 and hide a
    // point that lies just outside the picture.
    return img.alpha(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
}

// Adds up the cross product of each edge, with the last vertex joined to the first. `a` ends as
// twice the signed area, which is why the divisor is 3 * a. For the unit square a = 2 and cx = 3,
// giving 3 / 6 = 0.5. The sign cancels, so the vertices may run either way round, but a shape with
// no area would divide by zero.
Pt centroid(const Poly& poly) {
    float a = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Pt& p = poly[i];
        const Pt& q = poly[(i + 1) % poly.size()];
        const float c = p.x * q.y - q.x * p.y;
        a += c;
        cx += (p.x + q.x) * c;
        cy += (p.y + q.y) * c;
    }
    return {cx / (3 * a), cy / (3 * a)};
}

// Points well inside a convex polygon: its centroid and each vertex pulled 20% towards it.
std::vector<Pt> insidePoints(const Poly& poly) {
    const Pt c = centroid(poly);
    std::vector<Pt> out{c};
    for (const Pt& p : poly) {
        // A vertex 10 points from the centroid is tested at 8, which leaves room for soft or
        // rounded corners. The polygon must be convex, or a pulled point could land outside it.
        out.push_back({c.x + (p.x - c.x) * 0.8f, c.y + (p.y - c.y) * 0.8f});
    }
    return out;
}

// A failed read is reported here but does not stop the caller, so a test must still assert `ok()`
// before it relies on sizes or pixels.
PngImage load(const std::string& name) {
    PngImage img = readPng(assetPath(name));
    EXPECT_TRUE(img.ok()) << name << ": " << img.error;
    return img;
}

bool isPowerOfTwo(int v) {
    // Clearing the lowest set bit leaves nothing when there was just one: 64 & 63 is 0, while 96 &
    // 95 is 64. Zero would pass that test too, hence the check on the sign.
    return v > 0 && (v & (v - 1)) == 0;
}

// `chain` is the open line that goods rest on, and `a` and `b` are the solid convex parts.
struct Chassis {
    Poly chain, a, b;
    Pt rearLight;  // picture coordinates from the lower left
};

// Chassis shapes 1..4 in points from the body origin.
const Chassis kShapes[4] = {
    {{{-71.4f, 39.2f}, {-71.8f, 25.0f}, {-0.5f, -14.7f}, {23.7f, 39.0f}},
     {{-72.3f, 23.7f}, {-25.8f, -18.5f}, {0.1f, -17.4f}},
     {{27.4f, 46.4f}, {2.3f, -18.3f}, {73.4f, -20.5f}, {73.9f, 46.7f}},
     {18, 50}},
    {{{-71.8f, 46.4f}, {-73.5f, 40.5f}, {-6.5f, -7.6f}, {5.9f, -8.0f}, {25.0f, 38.8f}},
     {{-61.2f, 28.7f}, {-42.7f, -19.2f}, {0.9f, -24.4f}},
     {{29.8f, 45.2f}, {2.3f, -23.8f}, {73.7f, -18.4f}, {72.7f, 13.8f}, {66.6f, 45.6f}},
     {18, 62}},
    {{{-65.8f, 43.2f}, {-73.2f, 26.7f}, {-72.6f, 12.8f}, {3.4f, -0.4f}, {28.3f, 43.4f}},
     {{-63.6f, 8.1f}, {-37.2f, -19.3f}, {2.7f, -22.4f}, {3.6f, -2.7f}},
     {{31.2f, 45.4f},
      {4.7f, -0.8f},
      {3.0f, -21.9f},
      {74.1f, -23.9f},
      {73.6f, 18.8f},
      {65.2f, 46.8f}},
     {14, 48}},
    {{{-52.9f, 42.3f}, {-72.4f, 25.1f}, {11.7f, -0.7f}, {29.1f, 44.0f}},
     {{-71.8f, 19.3f}, {-31.7f, -19.6f}, {10.3f, -23.3f}, {12.2f, -4.2f}},
     {{35.0f, 46.2f}, {14.7f, -3.5f}, {13.8f, -23.7f}, {74.0f, -22.8f}, {73.7f, 47.0f}},
     {6, 58}},
};

// Trucks 1 and 5 share shape 1, 2 and 6 shape 2, and so on.
const Chassis& shapeOf(int truck) {
    // Trucks count from 1: for truck 5, (5 - 1) % 4 = 0 picks the first shape. An index of 0 would
    // give -1 and read outside the array.
    return kShapes[(truck - 1) % 4];
}

// Samples the truck picture where the body is solid, along the bed's edge and inside the bed. An
// alpha of 200 or more counts as painted and 30 or less as clear, so slightly soft pixels pass on
// either side.
TEST(TruckPicture, CoversItsChassisAndLeavesTheBedOpen) {
    for (int t = 1; t <= 8; ++t) {
        SCOPED_TRACE(truckName(t));
        const PngImage img = load(truckName(t));
        ASSERT_TRUE(img.ok());
        EXPECT_EQ(img.width, 150);
        EXPECT_EQ(img.height, 96);
        const Chassis& s = shapeOf(t);
        for (const Poly* poly : {&s.a, &s.b}) {
            for (const Pt& p : insidePoints(*poly)) {
                EXPECT_GE(alphaAt(img, p), 200) << "solid part at " << p.x << "," << p.y;
            }
        }
        // Stops before joining the last point to the first: that gap is the open top of the bed,
        // where nothing needs to be painted.
        for (std::size_t i = 0; i + 1 < s.chain.size(); ++i) {
            // The samples stay 20% away from the ends, so corners drawn a little rounder than the
            // chain do not fail.
            for (const float f : {0.2f, 0.5f, 0.8f}) {
                const Pt p{s.chain[i].x + (s.chain[i + 1].x - s.chain[i].x) * f,
                           s.chain[i].y + (s.chain[i + 1].y - s.chain[i].y) * f};
                EXPECT_GE(alphaAt(img, p), 200) << "bed edge at " << p.x << "," << p.y;
            }
        }
        // Goods ride above the bed chain behind the truck picture: it must let them show.
        const Pt bed = centroid(s.chain);
        // `centroid` closes the chain with a line across the top, so the point it gives lies in
        // the space where the goods ride.
        EXPECT_LE(alphaAt(img, bed), 30);
        // Starts at the second segment, so a chain of four points gives two places to check.
        for (std::size_t i = 1; i + 1 < s.chain.size(); ++i) {
            const Pt m{(s.chain[i].x + s.chain[i + 1].x) / 2,
                       (s.chain[i].y + s.chain[i + 1].y) / 2};
            const float dx = bed.x - m.x, dy = bed.y - m.y;
            const float len = std::hypot(dx, dy);
            // Steps 9 points from the middle of the segment towards the bed's centre. The painted
            // wall may be thick up to there, but beyond it the goods must show. Dividing by `len`
            // makes the step the same for short and long segments.
            const Pt in{m.x + dx / len * 9, m.y + dy / len * 9};
            EXPECT_LE(alphaAt(img, in), 30) << "inside the bed at " << in.x << "," << in.y;
        }
    }
}

TEST(TruckPicture, LeavesAClearBorderSoNoEdgeIsCutOff) {
    for (int t = 1; t <= 8; ++t) {
        SCOPED_TRACE(truckName(t));
        const PngImage img = load(truckName(t));
        ASSERT_TRUE(img.ok());
        // The threshold of 0 makes even faint pixels count. `x1` and `y1` lie one past the last
        // painted pixel, so in a picture 150 wide x1 <= 149 means that column 149 is clear.
        const PixelBounds b = opaqueBounds(img, 0);
        EXPECT_GE(b.x0, 1) << "rear";
        EXPECT_LE(b.x1, img.width - 1) << "nose";
        EXPECT_GE(b.y0, 1) << "roof";
        EXPECT_LE(b.y1, img.height - 1) << "bottom";
    }
}

TEST(TruckPicture, BrakeLightSitsOnTheBody) {
    const PngImage light = load("rearlight.png");
    ASSERT_TRUE(light.ok());
    for (int t = 1; t <= 8; ++t) {
        SCOPED_TRACE(truckName(t));
        const PngImage img = load(truckName(t));
        ASSERT_TRUE(img.ok());
        const Pt at = shapeOf(t).rearLight;
        for (const float dx : {-0.5f, 0.5f}) {
            for (const float dy : {-0.5f, 0.5f}) {
                // `at` is the middle of the light, and half its size less one pixel leads to its
                // corners. A light 9 pixels wide at x = 18 covers 14 to 22.
                const int x = static_cast<int>(at.x + dx * (light.width - 1));
                // `rearLight` is measured from the bottom and rows from the top, so 50 in a
                // picture 96 high is row 46.
                const int y = img.height - static_cast<int>(at.y + dy * (light.height - 1));
                EXPECT_GE(img.alpha(x, y), 200) << "light corner " << x << "," << y;
            }
        }
    }
}

// The sides are limited to 30 to 40 pixels, which makes a radius of 15 to 20. Both sides must be
// equal, because one radius has to fit the two directions.
TEST(WheelPicture, IsARoundTyreOfTheRightSize) {
    for (int w = 1; w <= 7; ++w) {
        SCOPED_TRACE(wheelName(w));
        const PngImage img = load(wheelName(w));
        ASSERT_TRUE(img.ok());
        EXPECT_EQ(img.width, img.height);
        EXPECT_GE(img.width, 30);
        EXPECT_LE(img.width, 40);
        // The physics circle has radius width / 2: the tyre reaches the edges, not the corners.
        const int n = img.width;
        // Pixels less than half opaque are ignored here, so a soft rim does not pass for the
        // tyre's edge; up to one such pixel is allowed on each side.
        const PixelBounds b = opaqueBounds(img, 128);
        EXPECT_LE(b.x0, 1);
        EXPECT_LE(b.y0, 1);
        EXPECT_GE(b.x1, n - 1);
        EXPECT_GE(b.y1, n - 1);
        EXPECT_GE(img.alpha(n / 2, n / 2), 200);
        // Looks one pixel in from each corner. With n = 34 the point (1, 1) lies about 22 pixels
        // from the centre, well outside the radius of 17, so a round tyre leaves it clear and a
        // square one does not.
        for (const auto& [x, y] : {std::pair{1, 1}, {n - 2, 1}, {1, n - 2}, {n - 2, n - 2}}) {
            EXPECT_LE(img.alpha(x, y), 30) << x << "," << y;
        }
    }
}

TEST(WheelPicture, WheelsStandBelowEveryBody) {
    // Wheel centres are 26 points under the chassis origin.
    for (int t = 1; t <= 8; ++t) {
        const PngImage truck = load(truckName(t));
        ASSERT_TRUE(truck.ok());
        // Half the height less the lowest painted row gives the body's bottom with y up: in a
        // picture 96 high, y1 = 72 gives 48 - 72 = -24.
        const float bodyBottom = truck.height * 0.5f - opaqueBounds(truck).y1;
        for (int w = 1; w <= 7; ++w) {
            const PngImage wheel = load(wheelName(w));
            ASSERT_TRUE(wheel.ok());
            const float wheelBottom = -26.0f - wheel.width * 0.5f;
            // The wheel must reach at least 5 points below the body. The smallest, 30 wide, ends
            // at -26 - 15 = -41, so no truck may be painted lower than -36.
            EXPECT_LE(wheelBottom, bodyBottom - 5) << truckName(t) << " on " << wheelName(w);
        }
    }
}

// Averages the difference per channel, alpha included, on a scale of 0 to 255; identical pictures
// give 0. Pictures of different sizes are compared over the area they share from the upper left
// corner, and an empty one would leave nothing to divide by.
double meanDifference(const PngImage& a, const PngImage& b) {
    const int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
    double sum = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                sum += std::abs(a.channel(x, y, c) - b.channel(x, y, c));
            }
        }
    }
    return sum / (w * h * 4.0);
}

TEST(VehiclePictures, NoTwoTrucksOrWheelsLookAlike) {
    // Both name functions have the same signature, so one loop can serve trucks and wheels through
    // a function pointer.
    for (const auto& [count, name] : {std::pair{8, &truckName}, {7, &wheelName}}) {
        std::vector<PngImage> imgs;
        for (int i = 1; i <= count; ++i) {
            imgs.push_back(load(name(i)));
        }
        for (int i = 0; i < count; ++i) {
            // Starting at i + 1 compares each pair once and no picture with itself: 28 pairs for 8
            // trucks and 21 for 7 wheels. Names count from 1 and the vector from 0, hence the + 1
            // in the message.
            for (int j = i + 1; j < count; ++j) {
                EXPECT_GT(meanDifference(imgs[i], imgs[j]), 8.0)
                    << name(i + 1) << " vs " << name(j + 1);
            }
        }
    }
}

enum class Shape { Box, Circle, Polygon };

// `poly` is filled just for the polygon shape; a box or a circle is measured by the picture
// itself.
struct GoodsCase {
    int type;
    Shape shape;
    Poly poly;
};

const Poly kPolyA = {{-1.0f, 8.1f},  {-5.3f, 6.4f}, {-7.3f, -2.6f},
                     {-6.3f, -7.8f}, {7.3f, -6.7f}, {5.7f, 7.7f}};
const Poly kPolyB = {{1.9f, 7.9f},   {-6.3f, 6.1f}, {-7.6f, -1.2f},
                     {-7.2f, -7.6f}, {8.0f, -7.4f}, {6.7f, 7.7f}};
const Poly kPolyC = {{-4.0f, 8.3f}, {-8.0f, 1.7f}, {-2.6f, -7.9f},
                     {8.0f, -7.7f}, {7.4f, 4.2f},  {2.1f, 7.8f}};
const Poly kPolyD = {{-7.2f, 7.5f}, {-7.9f, -6.0f}, {-5.7f, -7.4f}, {7.5f, -6.0f}, {6.2f, 7.9f}};
const Poly kOctagon = {{-4.0f, 6.0f}, {-7.5f, 2.6f}, {-7.4f, -3.4f}, {-3.8f, -6.0f},
                       {5.1f, -5.4f}, {7.9f, -2.9f}, {8.0f, 3.0f},   {3.7f, 6.1f}};

const GoodsCase kGoods[] = {
    {1, Shape::Box, {}},
    {2, Shape::Box, {}},
    {3, Shape::Circle, {}},
    {4, Shape::Circle, {}},
    {5, Shape::Circle, {}},
    {6, Shape::Polygon, kPolyA},
    {7, Shape::Polygon, kPolyB},
    {8, Shape::Polygon, kPolyC},
    {9, Shape::Polygon, kPolyD},
    {10, Shape::Box, {}},
    {11, Shape::Box, {}},
    {12, Shape::Polygon, kOctagon},
    {13, Shape::Polygon, kOctagon},
    {14, Shape::Polygon, kOctagon},
    {15, Shape::Polygon, kOctagon},
    {16, Shape::Box, {}},
    {17, Shape::Box, {}},
    {18, Shape::Box, {}},
    {19, Shape::Box, {}},
    {20, Shape::Box, {}},
};

// Checks that each item's picture is painted where its body is, by a different rule for each
// shape, so that goods seem to touch where they really collide.
TEST(GoodsPicture, MatchesItsBodyAndFitsTheBed) {
    for (const GoodsCase& g : kGoods) {
        const std::string name = "goods" + std::to_string(g.type) + ".png";
        SCOPED_TRACE(name);
        const PngImage img = load(name);
        ASSERT_TRUE(img.ok());
        // Eight of them ride in a bed about 95 points long.
        EXPECT_GE(std::min(img.width, img.height), 12);
        EXPECT_LE(std::max(img.width, img.height), 22);
        const int w = img.width, h = img.height;
        switch (g.shape) {
            case Shape::Box:
                // The body is a box of the picture's size: the item fills it to the edges.
                for (const auto& [x, y] : {std::pair{w / 2, 1},
                                           {w / 2, h - 2},
                                           {1, h / 2},
                                           {w - 2, h / 2},
                                           {w / 2, h / 2}}) {
                    // The samples are the middles of the four sides, one pixel in, and the centre.
                    // Corners are left out, so an item with rounded ones still passes.
                    EXPECT_GE(img.alpha(x, y), 128) << x << "," << y;
                }
                break;
            case Shape::Circle:
                EXPECT_EQ(w, h);
                // The top, the left and the centre must be painted, and the equal sides checked
                // above make one radius fit both directions.
                for (const auto& [x, y] : {std::pair{w / 2, 1}, {1, h / 2}, {w / 2, h / 2}}) {
                    EXPECT_GE(img.alpha(x, y), 128) << x << "," << y;
                }
                // Two opposite corners must be clear, which a picture filled like a box would
                // fail.
                EXPECT_LE(img.alpha(1, 1), 30);
                EXPECT_LE(img.alpha(w - 2, h - 2), 30);
                break;
            case Shape::Polygon:
                for (const Pt& p : g.poly) {
                    // A vertex beyond the picture would make the item collide where nothing is
                    // drawn: the one at x = 8.0 needs a picture at least 16 wide.
                    EXPECT_LE(std::abs(p.x), w * 0.5f);
                    EXPECT_LE(std::abs(p.y), h * 0.5f);
                }
                // The vertices themselves may fall on soft edge pixels, so opacity is asked for at
                // the points pulled inwards.
                for (const Pt& p : insidePoints(g.poly)) {
                    EXPECT_GE(alphaAt(img, p), 200) << p.x << "," << p.y;
                }
                break;
        }
    }
}

TEST(ShelfPicture, HoldsThePlankAndStandsOnTheGround) {
    const PngImage img = load("shelf.png");
    ASSERT_TRUE(img.ok());
    const Poly plank = {{-76.0f, 83.9f}, {-77.0f, 71.4f}, {76.3f, 44.8f}, {77.1f, 56.9f}};
    for (const Pt& p : plank) {
        // The largest values are 77.1 and 83.9, so the picture must be at least 155 wide and 168
        // high to hold the plank.
        EXPECT_LE(std::abs(p.x), img.width * 0.5f);
        EXPECT_LE(std::abs(p.y), img.height * 0.5f);
    }
    // Takes ten samples, from 5% to 95% of the plank's length, so its ends are left out.
    for (float f = 0.05f; f < 1.0f; f += 0.1f) {
        // Runs along the plank's middle line, from the midpoint of its left end, (-76.5, 77.65),
        // to that of its right end, (76.7, 50.85). These numbers are derived from `plank` and must
        // change with it.
        const Pt p{-76.5f + 153.2f * f, 77.65f - 26.8f * f};
        EXPECT_GE(alphaAt(img, p), 200) << "plank at " << p.x << "," << p.y;
    }
    // It is placed half its height above the ground: its feet are on the bottom row.
    EXPECT_EQ(opaqueBounds(img).y1, img.height);
}

TEST(GroundPicture, TreesAndSignsStandOnTheirBottomEdge) {
    // They are anchored at (or 10% above) their foot on the hill line; a gap would float.
    std::vector<std::string> names = {"go.png", "stop.png", "dest_bg.png"};
    // The same range as the "tree" family in the catalogue; a tree added there must be added here
    // as well.
    for (int i = 1; i <= 18; ++i) {
        names.push_back("tree" + std::to_string(i) + ".png");
    }
    for (const std::string& name : names) {
        const PngImage img = load(name);
        ASSERT_TRUE(img.ok());
        // The bottom row may be faint, since `y1` may fall one short of the height, but a gap of
        // two rows fails.
        EXPECT_GE(opaqueBounds(img, 128).y1, img.height - 1) << name;
    }
}

TEST(RewardPicture, CoinsAreRoundAndTheBigOneIsBigger) {
    const PngImage small = load("reward.png");
    const PngImage big = load("reward2.png");
    ASSERT_TRUE(small.ok() && big.ok());
    for (const PngImage* img : {&small, &big}) {
        EXPECT_EQ(img->width, img->height);
        // A clear corner together with a painted top middle tells a round coin from a square one,
        // and from a coin with a wide margin.
        EXPECT_LE(img->alpha(0, 0), 30);
        EXPECT_GE(img->alpha(img->width / 2, 1), 128);
    }
    EXPECT_GT(big.width, small.width);
}

// Mean colour difference between two columns (or rows) of a picture over a range.
double lineDifference(const PngImage& img, bool columns, int a, int b, int from, int to) {
    // With `columns` set, `a` and `b` are x positions and `i` runs down the rows; otherwise the
    // two roles are swapped. `to` is not included, and an empty range would divide zero by zero.
    double sum = 0;
    for (int i = from; i < to; ++i) {
        for (int c = 0; c < 4; ++c) {
            const int va = columns ? img.channel(a, i, c) : img.channel(i, a, c);
            const int vb = columns ? img.channel(b, i, c) : img.channel(i, b, c);
            sum += std::abs(va - vb);
        }
    }
    return sum / ((to - from) * 4.0);
}

// A repeating texture's wrap seam may differ no more than neighbouring lines usually do.
void expectSeamless(const PngImage& img, bool columns, int from, int to) {
    const int n = columns ? img.width : img.height;
    double typical = 0;
    // Averages the n - 1 pairs of neighbouring lines, which gives the picture's own roughness as
    // the measure for its seam. It needs at least two lines.
    for (int i = 0; i + 1 < n; ++i) {
        typical += lineDifference(img, columns, i, i + 1, from, to);
    }
    typical /= n - 1;
    const char* what = columns ? "left/right" : "top/bottom";
    EXPECT_LE(lineDifference(img, columns, 0, n - 1, from, to), 3 * typical + 2) << what << " seam";
    // An outline running along an edge would match across the seam yet still show as a line.
    EXPECT_LE(lineDifference(img, columns, 0, 1, from, to), 3 * typical + 2) << what << " edge";
    EXPECT_LE(lineDifference(img, columns, n - 2, n - 1, from, to), 3 * typical + 2)
        << what << " edge";
}

TEST(RepeatingTexture, SizesArePowersOfTwoAndTilesMeetWithoutSeams) {
    const PngImage fill = load("terrain2.png");
    const PngImage border = load("terrain1.png");
    const PngImage strip = load("foreground_game_0.png");
    ASSERT_TRUE(fill.ok() && border.ok() && strip.ok());
    // OpenGL ES 2 can repeat a texture only when both sides are powers of two.
    EXPECT_TRUE(isPowerOfTwo(fill.width) && isPowerOfTwo(fill.height));
    EXPECT_TRUE(isPowerOfTwo(border.width) && isPowerOfTwo(border.height));
    EXPECT_TRUE(isPowerOfTwo(strip.width) && isPowerOfTwo(strip.height));
    // The fill is checked in both directions, while the border and the strip below are checked
    // from left to right alone.
    expectSeamless(fill, true, 0, fill.height);
    expectSeamless(fill, false, 0, fill.width);
    // The border only ever samples its top 10 points (10 / width of its height).
    expectSeamless(border, true, 0, 11);
    expectSeamless(strip, true, 0, strip.height);
}

TEST(RepeatingTexture, HillFillIsOpaqueAndTheBorderBandIsUnbroken) {
    // The fill is drawn in decal mode: any transparency would show the backdrop through.
    const PngImage fill = load("terrain2.png");
    ASSERT_TRUE(fill.ok());
    for (int y = 0; y < fill.height; ++y) {
        for (int x = 0; x < fill.width; ++x) {
            // Stops at the first clear pixel, as one hole would otherwise be followed by a message
            // for each pixel of a faulty picture.
            ASSERT_EQ(fill.alpha(x, y), 255) << x << "," << y;
        }
    }
    // Row 10 is where the band meets the ground outline; the grass must reach it everywhere.
    const PngImage border = load("terrain1.png");
    ASSERT_TRUE(border.ok());
    for (int x = 0; x < border.width; ++x) {
        // Row 9 is the last one inside the 10-point band and row 10 the first below it; sampling
        // between the two mixes them, so both must be opaque.
        EXPECT_EQ(border.alpha(x, 9), 255) << x;
        EXPECT_EQ(border.alpha(x, 10), 255) << x;
    }
}

TEST(ScreenPicture, FullScreenPicturesCoverTheWiderScreen) {
    for (const char* name :
         {"Default.png", "background_game.png", "background_menu.png", "background_level.png",
          "background_shop.png", "background_wall.png"}) {
        SCOPED_TRACE(name);
        const PngImage img = load(name);
        ASSERT_TRUE(img.ok());
        // Exactly the wider of the two logical sizes, 568 x 320 and 480 x 320, which leaves 88
        // columns to spare on the narrower one.
        EXPECT_EQ(img.width, 568);
        EXPECT_EQ(img.height, 320);
    }
}

TEST(ParticleTexture, SizesArePowersOfTwo) {
    // No trace is set, because `load` names a file it cannot read and the size check prints the
    // name itself.
    for (const char* name : {"fire.png", "stars.png", "dirt.png"}) {
        const PngImage img = load(name);
        ASSERT_TRUE(img.ok());
        EXPECT_TRUE(isPowerOfTwo(img.width) && isPowerOfTwo(img.height)) << name;
    }
}

}  // namespace
}  // namespace assets_test
