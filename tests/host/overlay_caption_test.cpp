/*
 * Checks the captions drawn over the game: their wording in Chinese and English, the box around
 * the text, and the place they take among a screen's buttons. The wording cases need only a
 * language and, for some captions, key bindings. The geometry cases attach captions to an overlay
 * node that is kept apart from the running scene, then compare boxes with button or window bounds.
 * The language is shared state and must be set before a caption is made, and a screen's buttons
 * must have come to rest before a caption is placed around them.
 */
#include <gtest/gtest.h>

#include "ScreenTest.h"
#include "data/LinkSettings.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "host/desktop/KeyBindings.h"
#include "host/desktop/OverlayCaption.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "overlays/PassLevelLayer.h"

namespace {

class OverlayCaptionTest : public ScreenTest {};

TEST_F(OverlayCaptionTest, TheWatchingCaptionNamesTheBackKeyInTheCaptionsLanguage) {
    KeyBindings remapped;
    // Two keys are given so that the case shows which one is named: the caption uses the first, Q,
    // and leaves Escape out.
    remapped.apply("[keys]\nback = Q, Escape\n", "test");
    KeyBindings unbound;
    unbound.apply("[keys]\nback =\n", "test");
    struct Case {
        Language language;
        // The cases hold references, so the three tables have to be declared before the array and
        // outlive it.
        const KeyBindings& bindings;
        const char* text;
    };
    const KeyBindings defaults;
    const Case cases[] = {
        {Language::zh, defaults, "回放  Escape 返回"},
        {Language::en, defaults, "Replay  Escape: back"},
        {Language::en, remapped, "Replay  Q: back"},
        {Language::zh, unbound, "回放"},
        {Language::en, unbound, "Replay"},
    };
    for (const Case& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(OverlayCaption::watching(c.bindings).text(), c.text);
    }
}

TEST_F(OverlayCaptionTest, TheSettingsNoticeNamesTheLineOrCountsThem) {
    const struct {
        Language language;
        SettingsLinesIgnored ignored;
        const char* text;
    } cases[] = {
        {Language::zh, {1, 7}, "settings.ini 第 7 行已略过"},
        {Language::en, {1, 7}, "settings.ini line 7 ignored"},
        {Language::zh, {3, 2}, "settings.ini 有 3 行已略过"},
        {Language::en, {3, 2}, "settings.ini: 3 lines ignored"},
    };
    for (const auto& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(OverlayCaption::settingsNotice(c.ignored).text(), c.text);
    }
}

TEST_F(OverlayCaptionTest, ItsBoxHoldsItsTextAndItShowsOnlyWhenAsked) {
    engine::Node* overlay = engine::Node::create();
    // The overlay has no parent to hold it, so the test keeps its own reference until the matching
    // release.
    overlay->retain();
    {
        // The inner scope ends the caption's life while the overlay still exists, so the check
        // after it can see that the caption's nodes are gone.
        OverlayCaption caption = OverlayCaption::watching(KeyBindings());
        caption.attach(overlay);
        EXPECT_FALSE(caption.isShown());
        caption.setShown(true);
        EXPECT_TRUE(caption.isShown());
        ASSERT_EQ(overlay->getChildren().size(), 1u);
        // The caption adds a single node to the overlay, with the box as its first child and the
        // text as its second. The box comes first here and in the window-width test, so a change
        // of order breaks both.
        const std::vector<engine::Node*>& parts = overlay->getChildren()[0]->getChildren();
        ASSERT_EQ(parts.size(), 2u);
        const float box = parts[0]->getContentSize().width;
        const float text = parts[1]->getContentSize().width;
        // The lower bound keeps the next check meaningful: a label with no width would fit in
        // almost any box.
        EXPECT_GT(text, 100);
        EXPECT_GE(box, text + 40);
    }
    EXPECT_TRUE(overlay->getChildren().empty()) << "the caption takes its nodes along";
    overlay->release();
}

// Tests whether `box`, in world coordinates, overlaps a ZoomButton of the running scene. The
// comparisons are strict, so touching edges do not count: a box from x = 100 with width 50 ends at
// 150 and does not cover a button that starts at 150. A scene without such buttons gives false.
bool coversAButton(const engine::Rect& box) {
    for (ZoomButton* button : engine_test::collectNodes<ZoomButton>(
             engine::Director::sharedDirector()->getRunningScene())) {
        const engine::Point a = button->convertToWorldSpace({0, 0});
        const engine::Size size = button->getContentSize();
        if (a.x < box.origin.x + box.size.width && box.origin.x < a.x + size.width &&
            a.y < box.origin.y + box.size.height && box.origin.y < a.y + size.height)
            return true;
    }
    return false;
}

TEST_F(OverlayCaptionTest, ThePauseCaptionSpeaksTheCaptionsLanguageAndCoversNoButton) {
    EXPECT_EQ(OverlayCaption::pause().text(), "暂停");
    setLanguage(Language::en);
    EXPECT_EQ(OverlayCaption::pause().text(), "paused");

    engine::Node* overlay = engine::Node::create();
    overlay->retain();
    struct Case {
        const char* screen;
        // A function, not a finished scene, so that each screen is built in its own turn, after
        // the purge.
        engine::Scene* (*make)();
    };
    const Case cases[] = {{"the result screen",
                           [] {
                               engine::Scene* scene = engine::Scene::create();
                               scene->addChild(PassLevelLayer::create(
                                   {3, LevelOutcome::passed, 300, FailReason::otherFailure}));
                               return scene;
                           }},
                          {"level select", [] { return levelLayer::scene(); }},
                          {"the main menu", [] { return mainMenuLayer::scene(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        director().purge();
        // The renderer is handed over again after the purge and before the new scene is shown.
        director().setRenderer(&renderer());
        show(c.make());
        stepFrames(90);  // the buttons have slid in
        // Made inside the loop, the caption is destroyed at the end of each pass, so the overlay
        // carries no caption over to the next screen and outlives them all.
        OverlayCaption caption = OverlayCaption::pause();
        caption.attach(overlay);
        caption.placeClearOf(director().getRunningScene());
        EXPECT_FALSE(coversAButton(caption.box()));
    }
    overlay->release();
}

// The counterpart of the test above: on the same result screen, a caption that is attached but not
// placed does overlap a button. Without this, the other test could pass even if placeClearOf moved
// nothing.
TEST_F(OverlayCaptionTest, InTheMiddleThePauseCaptionWouldCoverTheRetryButton) {
    showLayer(PassLevelLayer::create({3, LevelOutcome::passed, 300, FailReason::otherFailure}));
    stepFrames(90);
    engine::Node* overlay = engine::Node::create();
    overlay->retain();
    {
        OverlayCaption caption = OverlayCaption::pause();
        caption.attach(overlay);
        EXPECT_TRUE(coversAButton(caption.box())) << "where it stood before it was placed";
    }
    overlay->release();
}

// The notice that another copy holds the data folder was once wider than the window.
TEST_F(OverlayCaptionTest, EveryCaptionFitsInsideTheWindow) {
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    engine::Node* overlay = engine::Node::create();
    overlay->retain();
    for (Language language : {Language::zh, Language::en}) {
        setLanguage(language);
        // Made anew for each language, since the text has to follow the language just set. The box
        // width depends on that text.
        OverlayCaption captions[] = {OverlayCaption::pause(),
                                     OverlayCaption::watching(KeyBindings()),
                                     OverlayCaption::folderInUse()};
        for (OverlayCaption& caption : captions) {
            caption.attach(overlay);
            // All three captions hang on the overlay together, so the one just attached is the
            // last child, and its first child is the box. The box's x serves as its left edge,
            // which must lie at 0 or more, with the right edge no further than the window's width.
            const engine::Node* box = overlay->getChildren().back()->getChildren()[0];
            EXPECT_GE(box->getPositionX(), 0) << caption.text();
            EXPECT_LE(box->getPositionX() + box->getContentSize().width, width) << caption.text();
        }
    }
    setLanguage(Language::zh);
    overlay->release();
}

}  // namespace
