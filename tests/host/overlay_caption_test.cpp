#include <gtest/gtest.h>

#include "ScreenTest.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "host/desktop/KeyBindings.h"
#include "host/desktop/OverlayCaption.h"

namespace {

class OverlayCaptionTest : public ScreenTest {};

TEST_F(OverlayCaptionTest, TheWatchingCaptionNamesTheBackKeyInTheCaptionsLanguage) {
    KeyBindings remapped;
    remapped.apply("[keys]\nback = Q, Escape\n", "test");
    KeyBindings unbound;
    unbound.apply("[keys]\nback =\n", "test");
    struct Case {
        Language language;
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

TEST_F(OverlayCaptionTest, ItsBoxHoldsItsTextAndItShowsOnlyWhenAsked) {
    engine::Node* overlay = engine::Node::create();
    overlay->retain();
    {
        OverlayCaption caption = OverlayCaption::watching(KeyBindings());
        caption.attach(overlay);
        EXPECT_FALSE(caption.isShown());
        caption.setShown(true);
        EXPECT_TRUE(caption.isShown());
        ASSERT_EQ(overlay->getChildren().size(), 1u);
        const std::vector<engine::Node*>& parts = overlay->getChildren()[0]->getChildren();
        ASSERT_EQ(parts.size(), 2u);
        const float box = parts[0]->getContentSize().width;
        const float text = parts[1]->getContentSize().width;
        EXPECT_GT(text, 100);
        EXPECT_GE(box, text + 40);
    }
    EXPECT_TRUE(overlay->getChildren().empty()) << "the caption takes its nodes along";
    overlay->release();
}

// The notice that another copy holds the data folder was once wider than the window.
TEST_F(OverlayCaptionTest, EveryCaptionFitsInsideTheWindow) {
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    engine::Node* overlay = engine::Node::create();
    overlay->retain();
    for (Language language : {Language::zh, Language::en}) {
        setLanguage(language);
        OverlayCaption captions[] = {OverlayCaption::pause(),
                                     OverlayCaption::watching(KeyBindings()),
                                     OverlayCaption::folderInUse()};
        for (OverlayCaption& caption : captions) {
            caption.attach(overlay);
            const engine::Node* box = overlay->getChildren().back()->getChildren()[0];
            EXPECT_GE(box->getPositionX(), 0) << caption.text();
            EXPECT_LE(box->getPositionX() + box->getContentSize().width, width) << caption.text();
        }
    }
    setLanguage(Language::zh);
    overlay->release();
}

}  // namespace
