/*
 * Moves the menu focus to each bottom corner button of the level select screen, lets the button
 * zoom, and checks that the bars FocusFrame draws around it stay within the window.
 */
#include <gtest/gtest.h>

#include "ScreenTest.h"
#include "engine/MenuFocus.h"
#include "host/desktop/FocusFrame.h"
#include "menus/levelLayer.h"

namespace {

constexpr float W = 568, H = 320;

class FocusFrameTest : public ScreenTest {};

TEST_F(FocusFrameTest, TheFrameOfAZoomedCornerButtonStaysInsideTheWindow) {
    show(levelLayer::scene());
    auto* levels = engine_test::findNode<levelLayer>(director().getRunningScene());
    engine::Node* overlay = engine::Node::create();
    // The overlay is in no scene, so this reference keeps it alive while frames are stepped. It is
    // given back after the inner block, once the frame attached to it is gone.
    overlay->retain();
    {
        FocusFrame frame;
        frame.attach(overlay);
        engine::MenuFocus focus;
        for (const char* picture : {"clearscores.png", "menu.png"}) {
            SCOPED_TRACE(picture);
            ZoomButton* corner = buttonShowing(levels, picture);
            ASSERT_NE(corner, nullptr);
            // Right onto the open board, then down and along the bottom row to the corner.
            focus.clear();
            for (auto way :
                 {engine::MenuFocus::Direction::right, engine::MenuFocus::Direction::down,
                  engine::MenuFocus::Direction::left, engine::MenuFocus::Direction::right}) {
                // Once the corner has the focus the remaining moves are skipped, so one list of
                // directions serves both corners.
                if (focus.focused() != corner)
                    focus.move(director().getRunningScene(), way);
            }
            ASSERT_EQ(focus.focused(), corner);
            stepFrames(20);  // the pressed look has zoomed it
            frame.follow(corner);
            ASSERT_TRUE(frame.isShown());
            // The overlay's first child is the node that holds the frame's bars.
            const std::vector<engine::Node*>& bars = overlay->getChildren()[0]->getChildren();
            for (const engine::Node* bar : bars) {
                const engine::Point at = bar->getPosition();
                const engine::Size size = bar->getContentSize();
                EXPECT_GE(at.x, 0);
                EXPECT_GE(at.y, 0);
                // A bar's position is taken as its lower left corner, so adding its size gives the
                // far edges.
                EXPECT_LE(at.x + size.width, W);
                EXPECT_LE(at.y + size.height, H);
            }
        }
        focus.clear();
    }
    overlay->release();
}

}  // namespace
