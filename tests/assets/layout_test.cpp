// Screens laid out with the pictures' real sizes keep every piece apart, on both screen sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "asset_catalog.h"
#include "png_image.h"

namespace assets_test {
namespace {

// Screen rectangle in points, y up.
struct Box {
    // `top` is the larger y. Code that starts from picture rows, which count downwards, has to
    // flip them first, as `painted` does.
    float left, bottom, right, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

// Lets a failed expectation print the box as numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.left << ".." << b.right << " x " << b.bottom << ".." << b.top << "]";
}

// The comparisons are strict, so boxes that merely share an edge are apart: 0..10 and 10..20 do
// not overlap.
bool overlaps(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Shared edges count as inside. The banner hung from the top of the screen, whose top is exactly
// H, depends on that.
bool inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
           inner.top <= outer.top;
}

struct Picture {
    int width = 0, height = 0;
    // Counted in pixels from the picture's upper left corner, with y down.
    PixelBounds opaque;
};

// Decodes a picture on first use and keeps its measurements by name. Map entries do not move when
// others are added, so the returned reference stays valid. A failed read is reported once, by the
// test that first asks; later callers get the stored entry without a message.
const Picture& picture(const std::string& name) {
    static std::map<std::string, Picture> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        const PngImage img = readPng(assetPath(name));
        EXPECT_TRUE(img.ok()) << img.error;
        it = cache.emplace(name, Picture{img.width, img.height, opaqueBounds(img)}).first;
    }
    return it->second;
}

// The whole picture placed with its anchor point at (x, y).
Box placed(const std::string& name, float x, float y, float ax = 0.5f, float ay = 0.5f,
           float scale = 1.0f) {
    // One pixel counts as one point before scaling. A picture 100 wide at x = 200 spans 150..250
    // with `ax` 0.5 and 200..300 with `ax` 0.
    const Picture& p = picture(name);
    const float w = p.width * scale, h = p.height * scale;
    return {x - ax * w, y - ay * h, x + (1 - ax) * w, y + (1 - ay) * h};
}

// Only the painted part of a centred picture.
Box painted(const std::string& name, float x, float y) {
    const Picture& p = picture(name);
    // Finds the upper left corner on screen, then counts the opaque rows down from it. A 100 x 40
    // picture centred at (200, 100) has its top at 120, so opaque rows 5 to 30 span y 90..115.
    const float left = x - p.width * 0.5f, top = y + p.height * 0.5f;
    return {left + p.opaque.x0, top - p.opaque.y1, left + p.opaque.x1, top - p.opaque.y0};
}

float width(const std::string& name) {
    return static_cast<float>(picture(name).width);
}
float height(const std::string& name) {
    return static_cast<float>(picture(name).height);
}

// Items of a menu aligned vertically or horizontally around (x, y) with a padding.
std::vector<Box> column(const std::vector<std::string>& names, float x, float y, float padding,
                        float ax = 0.5f) {
    // Padding goes between items, one gap fewer than there are names. The list must not be empty:
    // `size() - 1` is unsigned and would wrap.
    float total = padding * (names.size() - 1);
    for (const auto& n : names)
        total += height(n);
    std::vector<Box> out;
    // Starts at the upper end and works down. Three items 40 high with padding 10 around y = 100
    // take 140 in total, so the top is 170 and the centres fall at 150, 100 and 50.
    float top = y + total / 2;
    for (const auto& n : names) {
        // `ax` moves items sideways only; with 0 their left edges line up at `x`.
        out.push_back(placed(n, x, top - height(n) / 2, ax));
        top -= height(n) + padding;
    }
    return out;
}

std::vector<Box> row(const std::vector<std::string>& names, float x, float y, float padding) {
    float total = padding * (names.size() - 1);
    for (const auto& n : names)
        total += width(n);
    std::vector<Box> out;
    // Same scheme from left to right. Two items 60 wide with padding 20 around x = 200 start at
    // 130 and get the centres 160 and 240. As in `column`, the list must not be empty.
    float left = x - total / 2;
    for (const auto& n : names) {
        out.push_back(placed(n, left + width(n) / 2, y));
        left += width(n) + padding;
    }
    return out;
}

struct Pt {
    float x, y;
};

// Corners of a picture centred at (x, y) and turned anticlockwise by deg degrees.
std::vector<Pt> turnedBox(const std::string& name, float x, float y, float deg) {
    const float a = deg * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    const float hw = width(name) / 2, hh = height(name) / 2;
    std::vector<Pt> out;
    // The corners go round in order, from the lower left through the lower right. `overlaps` takes
    // neighbours in this list as edges, so the order matters.
    for (const auto& [dx, dy] : {std::pair{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}) {
        out.push_back({x + dx * c - dy * s, y + dx * s + dy * c});
    }
    return out;
}

// Separating-axis test of a convex quadrilateral against an upright box.
bool overlaps(const std::vector<Pt>& quad, const Box& box) {
    const std::vector<Pt> corners = {
        {box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top}, {box.left, box.top}};
    // The upright box contributes the x and y axes; the turned one adds the normals of its edges.
    std::vector<Pt> axes = {{1, 0}, {0, 1}};
    // Two edges are enough because `turnedBox` yields a rectangle, whose other two sides run
    // parallel to these.
    for (std::size_t i = 0; i < 2; ++i) {
        // The edge (dx, dy) gives the normal (dy, -dx). It is not brought to unit length: both
        // shapes are projected on the same axis, so the factor cancels out in the comparison.
        axes.push_back({quad[i + 1].y - quad[i].y, quad[i].x - quad[i + 1].x});
    }
    for (const Pt& axis : axes) {
        // Starting limits far outside what screen coordinates can project to, so the first corner
        // replaces both.
        float a0 = 1e9f, a1 = -1e9f, b0 = 1e9f, b1 = -1e9f;
        for (const Pt& p : quad) {
            const float d = p.x * axis.x + p.y * axis.y;
            a0 = std::min(a0, d);
            a1 = std::max(a1, d);
        }
        for (const Pt& p : corners) {
            const float d = p.x * axis.x + p.y * axis.y;
            b0 = std::min(b0, d);
            b1 = std::max(b1, d);
        }
        // A gap on a single axis proves the shapes apart. `<=` lets them touch, in line with the
        // test for two upright boxes.
        if (a1 <= b0 || b1 <= a0) {
            return false;
        }
    }
    return true;
}

// The name serves the failure messages only, so several pieces may share one.
struct Named {
    std::string name;
    Box box;
};

// Compares each pair once. Pieces meant to lie on top of each other, such as an icon on its board,
// must stay out of the list and be checked with `inside`.
void expectApart(const std::vector<Named>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            EXPECT_FALSE(overlaps(items[i].box, items[j].box))
                << items[i].name << " " << items[i].box << " overlaps " << items[j].name << " "
                << items[j].box;
        }
    }
}

void expectOnScreen(const std::vector<Named>& items, const Box& screen) {
    for (const Named& n : items) {
        EXPECT_TRUE(inside(n.box, screen)) << n.name << " " << n.box << " leaves the screen";
    }
}

class LayoutTest : public ::testing::TestWithParam<float> {
  protected:
    // The width is the test parameter, 480 or 568. A fresh fixture is built for each run, so
    // `GetParam` is already set when these members are initialised.
    float W = GetParam();
    float H = 320;
    Box screen{0, 0, GetParam(), 320};
};

TEST_P(LayoutTest, HudBoardsButtonsAndProgressBar) {
    const float y = H * 0.948f;
    const struct {
        const char* board;
        const char* icon;
        float x;
    } boards[] = {{"board2.png", nullptr, 0.1f},
                  {"board2.png", "coins.png", 0.3f},
                  {"board3.png", "cargo.png", 0.5f},
                  {"board2.png", "clock.png", 0.7f},
                  {"board2.png", "clockvip.png", 0.7f}};
    std::vector<Named> items;
    for (const auto& b : boards) {
        const Box board = placed(b.board, W * b.x, y);
        // The two clock icons share one place at 0.7 W. Their board is listed once, as a second
        // copy would overlap the first; both icons are still checked against it below.
        if (std::string(b.icon ? b.icon : "") != "clockvip.png") {
            items.push_back({b.board, board});
        }
        if (b.icon != nullptr) {
            // Puts the icon's centre 0.6 of its width from the board's left edge, which leaves a
            // tenth of its width free on that side.
            const float ix = W * b.x - width(b.board) * 0.5f + width(b.icon) * 0.6f;
            EXPECT_TRUE(inside(placed(b.icon, ix, y), board)) << b.icon << " off its board";
        }
    }
    // 0.05 H is 16 points, so a picture more than 32 high would stick out below the screen here.
    // The same holds for the other pieces on this line.
    items.push_back(
        {"restart.png", placed("restart.png", W * 0.01f + width("restart.png") * 0.5f, H * 0.05f)});
    items.push_back(
        {"exit.png", placed("exit.png", W * 0.99f - width("exit.png") * 0.5f, H * 0.05f)});
    items.push_back({"progress_board.png", placed("progress_board.png", W * 0.5f, H * 0.05f)});
    // Only the opaque part counts, so transparent margins may reach under other pieces.
    items.push_back({"help.png", painted("help.png", W * 0.5f, H * 0.75f)});
    expectApart(items);
    expectOnScreen(items, screen);
}

TEST_P(LayoutTest, ProgressBarCarriesTheMarkerAndTheProfile) {
    const Box board = placed("progress_board.png", W * 0.5f, H * 0.05f);
    // The marker travels 250 points; the terrain profile is 250 by 10 above 0.04 H.
    for (const float f : {0.0f, 1.0f}) {
        // The two ends are enough: between them the marker moves along a straight level line, so
        // it cannot leave the board midway. At W = 480 its centre runs from 115 to 365.
        const Box truck = placed("progress_truck.png", W * 0.5f - 125 + f * 250, H * 0.05f);
        EXPECT_TRUE(inside(truck, board)) << "marker at " << f << " " << truck;
    }
    // At W = 480 this is 115..365 by 12.8..22.8.
    const Box profile{(W - 250) / 2, H * 0.04f, (W + 250) / 2, H * 0.04f + 10};
    EXPECT_TRUE(inside(profile, board)) << profile << " in " << board;
}

TEST_P(LayoutTest, ResultOverlayButtonsStarsAndNotices) {
    // Four equal buttons around y = 112, with gaps of 9.6 points.
    const std::vector<Box> buttons = column(
        {"board1.png", "board1.png", "board1.png", "board1.png"}, W * 0.5f, H * 0.35f, H * 0.03f);
    std::vector<Named> items;
    for (const Box& b : buttons)
        items.push_back({"board1.png", b});
    for (const float x : {0.4f, 0.5f, 0.6f}) {
        // The centres are a tenth of W apart: 48 points on the narrow screen, so a star wider than
        // that would overlap its neighbour there.
        items.push_back({"yellowstarbig.png", placed("yellowstarbig.png", W * x, H * 0.6f)});
    }
    // The placement was tried with the yellow star alone; an equal width lets that result stand
    // for the grey one across the row.
    EXPECT_EQ(width("yellowstarbig.png"), width("greystarbig.png"));
    for (const char* notice :
         {"congratulations.png", "gameover_less_item.png", "gameover_crash.png", "goodjob.png"}) {
        SCOPED_TRACE(notice);
        // One notice is tried at a time on a fresh copy, because the four share the same place and
        // would overlap each other.
        std::vector<Named> all = items;
        all.push_back({notice, painted(notice, W * 0.5f, H * 0.75f)});
        // The HUD's boards stay on screen under the overlay.
        all.push_back({"board2.png", placed("board2.png", W * 0.5f, H * 0.948f)});
        expectApart(all);
        expectOnScreen(all, screen);
    }
    // The last level's badge lands at (0.8 W, 0.6 H), turned 45 degrees anticlockwise.
    items.push_back({"goodjob.png", painted("goodjob.png", W * 0.5f, H * 0.75f)});
    // Uses the turned corners rather than an upright box around them, which would be larger and
    // could report an overlap in the empty corners.
    const std::vector<Pt> badge = turnedBox("mission_completed.png", W * 0.8f, H * 0.6f, 45);
    for (const Named& n : items) {
        EXPECT_FALSE(overlaps(badge, n.box)) << "badge overlaps " << n.name << " " << n.box;
    }
    // The screen is convex, so the whole badge is on it once its corners are.
    for (const Pt& p : badge) {
        EXPECT_TRUE(p.x >= 0 && p.x <= W && p.y >= 0 && p.y <= H) << "badge leaves the screen";
    }
}

TEST_P(LayoutTest, LevelSelectChapter) {
    std::vector<Named> items;
    for (int i = 0; i < 10; ++i) {
        // Ten boards in two rows of five. For i = 7 the column is 2 and the row 1, which gives x =
        // W / 2 and y = 0.45 H = 144. On the narrow screen the boards are 80 points apart both
        // ways.
        const float x = W / 6 + (i % 5) * W / 6;
        const float y = H * 0.7f - (i / 5) * H * 0.25f;
        items.push_back({"levelboard1.png", placed("levelboard1.png", x, y)});
        // The lock lies on its board by design, so it is compared with that board and kept out of
        // `items`.
        EXPECT_TRUE(inside(placed("lock.png", x, y), items.back().box));
    }
    const float mw = width("menu.png"), mh = height("menu.png");
    items.push_back({"menu.png", placed("menu.png", W * 0.99f - 0.5f * mw, H * 0.02f + 0.5f * mh)});
    const float cw = width("clearscores.png"), ch = height("clearscores.png");
    items.push_back({"clearscores.png",
                     placed("clearscores.png", W * 0.01f + 0.5f * cw, H * 0.02f + 0.5f * ch)});
    const float d = width("big_dot.png");
    for (int c = 0; c < 5; ++c) {
        // Five dots at a pitch of 1.5 d run from -3 d to +3 d around the middle, leaving half a
        // dot between neighbours.
        const float x = W * 0.5f - 3 * d + c * 1.5f * d;
        items.push_back({"big_dot.png", placed("big_dot.png", x, H * 0.05f)});
        EXPECT_TRUE(inside(placed("small_dot.png", x, H * 0.05f), items.back().box));
    }
    expectApart(items);
    expectOnScreen(items, screen);
}

// Works in the board's own coordinates, from its lower left corner, and so needs no screen size.
TEST(LevelBoard, StarsAndNumberFitOnTheBoard) {
    const float w = width("levelboard1.png"), h = height("levelboard1.png");
    const Box board{0, 0, w, h};
    std::vector<Named> items;
    for (const float x : {0.25f, 0.5f, 0.75f}) {
        // The star centres are a quarter of the board's width apart, which caps how wide a star
        // may be.
        items.push_back({"yellowstar.png", placed("yellowstar.png", w * x, h * 0.2f)});
    }
    // The level number is printed at size 20 around (0.5 w, 0.6 h).
    items.push_back({"number", {w * 0.5f - 12, h * 0.6f - 10, w * 0.5f + 12, h * 0.6f + 10}});
    expectApart(items);
    expectOnScreen(items, board);
    EXPECT_EQ(width("yellowstar.png"), width("greystar.png"));
}

TEST_P(LayoutTest, MainMenuAndMoreGamesStrip) {
    const float th = height("morvalen_title.png");
    std::vector<Named> items;
    items.push_back({"morvalen_title.png", painted("morvalen_title.png", W * 0.5f, H - 2 * th)});
    // With `ax` 0 the buttons start at the middle of the screen and extend to the right, their
    // left edges in line.
    const std::vector<Box> buttons = column({"play.png", "moregames.png", "garage.png"}, W * 0.5f,
                                            H * 0.38f, height("moregames.png") * 0.5f, 0.0f);
    for (const Box& b : buttons)
        items.push_back({"main button", b});
    items.push_back({"effectOnNormal.png", placed("effectOnNormal.png", W * 0.15f, H * 0.08f)});
    const std::vector<Box> social = row({"facebookNormal.png", "twitterNormal.png"}, W * 0.9f,
                                        H * 0.08f, width("facebookNormal.png") * 0.5f);
    for (const Box& b : social)
        items.push_back({"social", b});
    // Half its own height below H, so the banner's upper edge meets the top of the screen.
    const float by = H - height("adbanner.png") * 0.5f;
    items.push_back({"adbanner.png", placed("adbanner.png", W * 0.5f, by)});
    expectApart(items);
    expectOnScreen(items, screen);

    // Relies on the banner being the last piece added; anything pushed after it would be taken for
    // the banner.
    const Box banner = items.back().box;
    const std::vector<std::vector<std::string>> sets = {
        {"ad12.png", "ad11.png", "ad13.png", "ad9.png"},
        {"ad3.png", "ad11.png", "ad14.png", "ad9.png"},
        {"ad8.png", "ad12.png", "ad10.png", "ad9.png"}};
    for (const auto& set : sets) {
        std::vector<Named> strip;
        // Each set is tried by itself, since the sets use the same strip.
        for (const Box& b : row(set, W * 0.5f, by, 18))
            strip.push_back({"ad", b});
        strip.push_back({"more_games.png", placed("more_games.png", W * 0.5f + 126, by)});
        expectApart(strip);
        // The pieces must stay within the banner, a tighter limit than the screen.
        expectOnScreen(strip, banner);
    }
}

TEST_P(LayoutTest, ExitQuestion) {
    std::vector<Named> items;
    items.push_back({"exitnotice.png", placed("exitnotice.png", W * 0.5f, H * 0.75f)});
    // Leaves 64 points free between the two answer boards.
    for (const Box& b : row({"board3.png", "board3.png"}, W * 0.5f, H * 0.5f, 64)) {
        items.push_back({"board3.png", b});
    }
    // The more-games strip stays over the menu while the question shows.
    items.push_back(
        {"adbanner.png", placed("adbanner.png", W * 0.5f, H - height("adbanner.png") * 0.5f)});
    expectApart(items);
    expectOnScreen(items, screen);
}

// Lists the 8 + 7 + 2 = 17 pictures the garage can show. The two ranges repeat those in
// `pictureNames` and have to change with them.
std::vector<std::string> shopProducts() {
    std::vector<std::string> v;
    for (int i = 1; i <= 8; ++i)
        v.push_back(truckName(i));
    for (int i = 1; i <= 7; ++i)
        v.push_back(wheelName(i));
    v.push_back("vipcard.png");
    v.push_back("vipcard2.png");
    return v;
}

TEST_P(LayoutTest, GarageControlsStayClearOfTheProduct) {
    std::vector<Named> controls;
    controls.push_back({"shop_current.png", placed("shop_current.png", W * 0.5f, H * 0.92f)});
    for (const Box& b : row({"shop_truck.png", "shop_wheel.png"}, W * 0.5f, H * 0.75f, 20)) {
        controls.push_back({"category", b});
    }
    // The padding is the free space between the arrows, so a product whose painted part is wider
    // than 344 cannot fit.
    for (const Box& b : row({"shop_left.png", "shop_right.png"}, W * 0.5f, H * 0.35f, 344)) {
        controls.push_back({"arrow", b});
    }
    const float bw = width("board2.png");
    controls.push_back({"choose", placed("board2.png", W * 0.5f, H * 0.12f)});
    controls.push_back({"back", placed("board2.png", W * 0.99f - 0.5f * bw, H * 0.05f)});
    controls.push_back({"menu", placed("board2.png", W * 0.01f + 0.5f * bw, H * 0.05f)});
    // The price line: "3000 金币" at size 14.
    controls.push_back({"price", {W * 0.5f - 40, H * 0.22f - 8, W * 0.5f + 40, H * 0.22f + 8}});
    expectApart(controls);
    expectOnScreen(controls, screen);
    // Drawn at 0.6 of its size, which is why the default anchors are spelled out to reach the last
    // argument. It is held only to the screen and not to the distance from other pieces.
    const Box lock = placed("lock.png", W * 0.5f + 4 * width("lock.png"),
                            H * 0.22f + 3.25f * height("lock.png"), 0.5f, 0.5f, 0.6f);
    EXPECT_TRUE(inside(lock, screen));
    for (const std::string& product : shopProducts()) {
        // Products share one place and are tried one by one against the same controls.
        std::vector<Named> all = controls;
        all.push_back({product, painted(product, W * 0.5f, H * 0.38f)});
        expectApart(all);
    }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, LayoutTest, ::testing::Values(480.0f, 568.0f),
                         [](const ::testing::TestParamInfo<float>& p) {
                             // The suffix reads 480x320 or 568x320. The cast matters: `to_string`
                             // on the float would add a decimal point, which GoogleTest does not
                             // accept in a test name.
                             return std::to_string(static_cast<int>(p.param)) + "x320";
                         });

// Goes pixel by pixel, as boxes cannot tell where the door is open. The first part counts how much
// of each product shows through the front; the second looks for wall behind each open pixel.
TEST(GarageFront, ProductsShowThroughTheDoorAndTheWallFillsIt) {
    const PngImage front = readPng(assetPath("background_shop.png"));
    const PngImage wall = readPng(assetPath("background_wall.png"));
    ASSERT_TRUE(front.ok() && wall.ok());
    // Both are centred on x; the front at 0.5 H, the wall at 0.38 H, products at 0.38 H.
    const float H = 320, frontTop = H * 0.5f + front.height * 0.5f;
    const float wallTop = H * 0.38f + wall.height * 0.5f;
    for (const std::string& product : shopProducts()) {
        SCOPED_TRACE(product);
        const PngImage img = readPng(assetPath(product));
        ASSERT_TRUE(img.ok());
        int shown = 0, painted = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                if (img.alpha(x, y) <= 16)
                    continue;
                ++painted;
                // Turns a picture row, counted down from the product's top, into a screen y.
                const float sy = H * 0.38f + img.height * 0.5f - y;
                // Both pictures are centred on the same x, so columns differ by half the
                // difference in width: column 0 of a product 200 wide falls on column 200 of a
                // front 600 wide.
                const int fx = static_cast<int>(front.width * 0.5f - img.width * 0.5f + x);
                // `frontTop - sy` is the row in the front picture. With a front 320 high and a
                // product 80 high, the product's row 0 is at y 161.6 and meets front row 158.
                if (front.alpha(fx, static_cast<int>(frontTop - sy)) < 16)
                    ++shown;
            }
        }
        // Integer arithmetic rounds the 95 percent down: of 1,050 painted pixels at least 997 must
        // show.
        EXPECT_GE(shown, painted * 95 / 100) << shown << " of " << painted << " pixels show";
    }
    // Wherever the front is open on screen, the wall is behind it.
    for (int y = 0; y < front.height; ++y) {
        for (int x = 0; x < front.width; ++x) {
            if (front.alpha(x, y) >= 16)
                continue;
            // Goes from the front's row to a screen y and from there to the wall's row. The column
            // is used unchanged, which relies on both pictures being equally wide.
            const int wy = static_cast<int>(wallTop - (frontTop - y));
            // Fatal, so a gap in the wall is reported once and not for each pixel. Only full
            // opacity counts as wall.
            ASSERT_EQ(wall.alpha(x, wy), 255) << "hole at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace assets_test
