/*
 * Builds the ad strip afresh in each test and checks which buttons it picks, where they sit, how
 * the strip slides and what touches and keys do to it. Buttons are found through the node tree by
 * type or tag rather than through the strip's own fields. Tests that depend on screen position,
 * frames or touches first show the strip as a running layer, then step frames or send touches and
 * read back positions, scales and the list of opened URLs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "ScreenTest.h"
#include "data/LinkSettings.h"
#include "engine/Menu.h"
#include "engine/MenuFocus.h"
#include "engine/MenuItem.h"
#include "menus/adLayer.h"

namespace {

using engine::Point;

constexpr float W = 568, H = 320;

class AdLayerTest : public ScreenTest {
  protected:
    /// Tags of the four table buttons, left to right.
    static std::vector<int> tableTags(adLayer* strip) {
        // The banner is no ZoomButton, so it is not collected; the more-games button is one and
        // has to be filtered out by tag below. Sorting by screen x makes the result independent of
        // the order in which the nodes were added.
        std::vector<ZoomButton*> buttons = engine_test::collectNodes<ZoomButton>(strip);
        std::sort(buttons.begin(), buttons.end(), [](ZoomButton* a, ZoomButton* b) {
            return centreOnScreen(a).x < centreOnScreen(b).x;
        });
        std::vector<int> tags;
        for (ZoomButton* button : buttons) {
            if (button->getTag() != adLayer::moreGamesTag)
                tags.push_back(button->getTag());
        }
        return tags;
    }

    // Gives the first match in the tree, or null when no item carries the tag.
    static engine::MenuItem* itemTagged(adLayer* strip, int tag) {
        for (engine::MenuItem* item : engine_test::collectNodes<engine::MenuItem>(strip)) {
            if (item->getTag() == tag)
                return item;
        }
        return nullptr;
    }
};

TEST_F(AdLayerTest, EachBuildShowsOneOfTheThreeSetsInRoughlyEqualShares) {
    // The keys list tags from left to right, so a set with its buttons in another order counts as
    // unknown. The value is the set's index in shares.
    const std::map<std::vector<int>, int> sets = {
        {{23, 21, 25, 18}, 0}, {{10, 22, 27, 17}, 1}, {{16, 24, 19, 17}, 2}};
    int shares[3] = {};
    constexpr int builds = 600;
    for (int i = 0; i < builds; ++i) {
        adLayer* strip = adLayer::create();
        auto found = sets.find(tableTags(strip));
        // Has to stop the test here, since the next line dereferences the iterator.
        ASSERT_NE(found, sets.end());
        ++shares[found->second];
        // Draining on each round keeps 600 strips from piling up in the pool.
        engine::AutoreleasePool::shared().drain();
    }
    // Each share is 200 ± 11 on average; 140 and 260 lie more than five deviations out.
    for (int share : shares) {
        EXPECT_GT(share, 140);
        EXPECT_LT(share, 260);
    }
}

TEST_F(AdLayerTest, TheTableButtonsShowTheirEntriesPictures) {
    adLayer* strip = adLayer::create();
    showLayer(strip);
    const std::vector<int> tags = tableTags(strip);
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_EQ(pictureOf(buttonShowing(strip, "ad9.png")), "ad9.png") << "ad9 is in every set";
    for (int tag : tags)
        EXPECT_EQ(pictureOf(dynamic_cast<ZoomButton*>(itemTagged(strip, tag))),
                  adLayer::pictureForTag(tag));
    EXPECT_STREQ(adLayer::pictureForTag(8), "ad1.png");
    EXPECT_STREQ(adLayer::pictureForTag(16), "ad8.png");
    EXPECT_STREQ(adLayer::pictureForTag(28), "ad14.png");
    // EXPECT_STREQ tells null from an empty string, so a tag just outside the table must give an
    // empty string.
    EXPECT_STREQ(adLayer::pictureForTag(0), "");
    EXPECT_STREQ(adLayer::pictureForTag(29), "");
}

TEST_F(AdLayerTest, TheStripHangsFromTheTopEdge) {
    adLayer* strip = adLayer::create();
    showLayer(strip);
    engine::MenuItem* banner = itemTagged(strip, adLayer::bannerTag);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(dynamic_cast<ZoomButton*>(banner), nullptr) << "the banner is a plain picture";
    const float half = banner->getContentSize().height / 2;
    EXPECT_EQ(centreOnScreen(banner), Point(W / 2, H - half));
    engine::MenuItem* more = itemTagged(strip, adLayer::moreGamesTag);
    ASSERT_NE(dynamic_cast<ZoomButton*>(more), nullptr);
    EXPECT_EQ(centreOnScreen(more), Point(W / 2 + 126, H - half));
    // The four are centred on the banner, 18 points apart.
    std::vector<int> tags = tableTags(strip);
    const float left = centreOnScreen(itemTagged(strip, tags[0])).x;
    const float right = centreOnScreen(itemTagged(strip, tags[3])).x;
    EXPECT_NEAR((left + right) / 2, W / 2, 1e-3);
    EXPECT_NEAR(itemTagged(strip, tags[1])->boundingBox().origin.x -
                    (itemTagged(strip, tags[0])->boundingBox().origin.x +
                     itemTagged(strip, tags[0])->boundingBox().size.width),
                18, 1e-3);
}

TEST_F(AdLayerTest, TheStripSlidesUpAfterTenSecondsAndBackAfterTwenty) {
    adLayer* strip = adLayer::create();
    showLayer(strip);
    // The times noted here include one frame run before these steps: 1 + 598 = 599, one short of
    // 600 at 60 frames a second.
    stepFrames(598);  // a frame short of 10 s
    EXPECT_FLOAT_EQ(strip->getPositionY(), 0);
    stepFrames(31);  // 10.5 s
    // The full slide is 0.15 * 320 = 48 points in one second, so half a second in it stands at 24.
    // One frame moves it 0.8 points, within the tolerance of 1.
    EXPECT_NEAR(strip->getPositionY(), 0.075f * H, 1) << "constant speed";
    stepFrames(30);  // 11 s
    EXPECT_FLOAT_EQ(strip->getPositionY(), 0.15f * H);
    stepFrames(539);  // a frame short of 20 s
    EXPECT_FLOAT_EQ(strip->getPositionY(), 0.15f * H);
    stepFrames(61);  // 21 s
    EXPECT_FLOAT_EQ(strip->getPositionY(), 0);
    EXPECT_FLOAT_EQ(strip->getPositionX(), 0);
}

TEST_F(AdLayerTest, EveryButtonOpensTheBaseUrlAndOnlyTableButtonsZoom) {
    adLayer* strip = adLayer::create();
    showLayer(strip);
    engine::MenuItem* banner = itemTagged(strip, adLayer::bannerTag);
    // The table buttons are centred on the banner, so the press lands 120 points to the left to
    // hit the banner itself.
    touchDown(centreOnScreen(banner) + Point(-120, 0));
    stepFrames(10);
    EXPECT_FLOAT_EQ(banner->getScale(), 1);
    touchUp(centreOnScreen(banner) + Point(-120, 0));

    ZoomButton* link = dynamic_cast<ZoomButton*>(itemTagged(strip, tableTags(strip)[2]));
    touchDown(centreOnScreen(link));
    // The button is held for ten frames so that the zoom has reached its full 1.2 before it is
    // read.
    stepFrames(10);
    EXPECT_FLOAT_EQ(link->getScale(), 1.2f);
    touchUp(centreOnScreen(link));

    tapOn(itemTagged(strip, adLayer::moreGamesTag));
    // One URL for each of the three releases: banner, table button, more-games button.
    EXPECT_EQ(openedUrls(), std::vector<std::string>(3, linkBaseUrl()));
}

TEST_F(AdLayerTest, KeysNeverReachTheStripThatTouchesPress) {
    adLayer* strip = adLayer::create();
    showLayer(strip);
    using Direction = engine::MenuFocus::Direction;
    for (Direction way : {Direction::down, Direction::up, Direction::left, Direction::right}) {
        // A new focus for each direction, so that no move depends on the one before.
        engine::MenuFocus focus;
        EXPECT_EQ(focus.move(director().getRunningScene(), way),
                  engine::MenuFocus::MoveResult::none);
        EXPECT_FALSE(focus.press(director().getRunningScene()));
    }
    EXPECT_TRUE(openedUrls().empty());
    // A tap on the same strip does open a link, which shows that the empty list above comes from
    // the keys being ignored and not from a dead strip.
    tapOn(itemTagged(strip, tableTags(strip)[0]));
    EXPECT_EQ(openedUrls().size(), 1u);
}

TEST_F(AdLayerTest, TagsOutsideTheTableOpenNothing) {
    adLayer* strip = adLayer::create();
    for (int tag : {0, 29, 99, 102, -1}) {
        engine::Node* stranger = engine::Node::create();
        stranger->setTag(tag);
        strip->actionAd(stranger);
    }
    EXPECT_TRUE(openedUrls().empty());
    // A null sender must be tolerated; the call passes by returning.
    strip->actionAd(nullptr);
    for (int tag : {1, 14, 28})
        EXPECT_EQ(adLayer::linkForTag(tag), linkBaseUrl());
}

}  // namespace
