#include <gtest/gtest.h>

#include <optional>

#include "ScreenTest.h"
#include "app/GameScene.h"
#include "engine/Label.h"
#include "host/desktop/HelpCaption.h"
#include "overlays/mainSceneHud.h"
#include "scene/mainSceneLayer.h"

namespace {

class HelpCaptionTest : public ScreenTest {
  protected:
    /// The HUD of a new game scene for `level`, shown at once.
    mainSceneHud* showLevel(int level) {
        if (director().getRunningScene()) {
            director().replaceScene(createScene(level));
        } else {
            director().runWithScene(createScene(level));
        }
        stepFrames(1);
        return engine_test::findNode<mainSceneHud>(director().getRunningScene());
    }
    bool hangsUnder(const engine::Node* picture) const {
        for (const engine::Node* n = caption.label(); n; n = n->getParent()) {
            if (n == picture)
                return true;
        }
        return false;
    }
    float shownHeight() const {
        const engine::Label* label = caption.label();
        const engine::Size size = label->getContentSize();
        return label->convertToWorldSpace({0, size.height}).y -
               label->convertToWorldSpace({0, 0}).y;
    }

    void TearDown() override {
        // It keeps its caption across scenes; it lets go of it before the engine is checked.
        owner.reset();
        ScreenTest::TearDown();
    }

    std::optional<HelpCaption> owner{std::in_place, "KEYS: UP / DOWN TILT"};
    HelpCaption& caption = *owner;
};

TEST_F(HelpCaptionTest, HangsUnderLevelOnesHelpPictureAndGoesWithIt) {
    mainSceneHud* hud = showLevel(1);
    ASSERT_NE(hud->helpSprite, nullptr);
    caption.update();
    ASSERT_NE(caption.label(), nullptr);
    EXPECT_TRUE(hangsUnder(hud->helpSprite));
    EXPECT_LT(caption.label()->convertToWorldSpace({0, 0}).y,
              hud->helpSprite->convertToWorldSpace({0, 0}).y)
        << "below the picture";
    EXPECT_GT(shownHeight(), 5);
    stepFrames(11 * 60);
    EXPECT_NEAR(shownHeight(), 0, 1e-3) << "shrunk away with the picture";

    // Level 2 has no help picture: the caption is shown nowhere.
    showLevel(2);
    caption.update();
    EXPECT_FALSE(caption.label()->isRunning());

    // The next level 1 gets the same caption again.
    const engine::Label* first = caption.label();
    hud = showLevel(1);
    caption.update();
    EXPECT_EQ(caption.label(), first);
    EXPECT_TRUE(hangsUnder(hud->helpSprite));
    EXPECT_TRUE(caption.label()->isRunning());
}

}  // namespace
