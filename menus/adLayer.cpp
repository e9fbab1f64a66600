#include "menus/adLayer.h"

#include <cstdint>

#include "data/GameRandom.h"
#include "data/HostBridge.h"
#include "data/LinkSettings.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "menus/ZoomButton.h"

namespace {

/// The strip is for fingers: sliding in over the top of the menu, it would take a key's first
/// move and open a web page on the next press. The menu's own more-games button stays in reach.
void leaveOutOfFocus(engine::MenuItem* item) {
    item->setFocusRole(engine::MenuItem::FocusRole::skip);
}

// Pictures of the link table by entry; entry 0 is empty.
constexpr const char* linkPictures[adLayer::linkCount] = {
    "",         "ad1.png",  "ad2.png",  "ad3.png",  "ad4.png",  "ad5.png",  "ad6.png",  "ad7.png",
    "ad1.png",  "ad2.png",  "ad3.png",  "ad4.png",  "ad5.png",  "ad6.png",  "ad7.png",  "ad8.png",
    "ad8.png",  "ad9.png",  "ad9.png",  "ad10.png", "ad10.png", "ad11.png", "ad11.png", "ad12.png",
    "ad12.png", "ad13.png", "ad13.png", "ad14.png", "ad14.png",
};

/// The sets of four table entries the strip shows, left to right; one is drawn per build.
constexpr int linkSets[3][4] = {
    {23, 21, 25, 18},
    {10, 22, 27, 17},
    {16, 24, 19, 17},
};

constexpr float slideSeconds = 1;
constexpr float slideInterval = 10;
constexpr float moreGamesOffset = 126;
constexpr float linkPadding = 18;

// Entry 0 is excluded here, and the tags 100 and 101 lie beyond the table's last entry, 28, so the
// three kinds of tag cannot clash.
bool isTableTag(int tag) {
    return tag >= 1 && tag < adLayer::linkCount;
}

}  // namespace

adLayer* adLayer::create() {
    return engine::createAutoreleased<adLayer>();
}

bool adLayer::init() {
    if (!engine::Layer::init())
        return false;
    showAD();
    const float up = engine::Director::sharedDirector()->getWinSize().height * 0.15f;
    // Rate 1 keeps the speed constant.
    slideUp = engine::EaseIn::create(engine::MoveTo::create(slideSeconds, {0, up}), 1);
    slideDown = engine::EaseIn::create(engine::MoveTo::create(slideSeconds, {0, 0}), 1);
    // These references keep the actions alive between runs, and the destructor gives them back;
    // without them the autoreleased actions would be gone before the first tick.
    slideUp->retain();
    slideDown->retain();
    schedule(&adLayer::clockIt, slideInterval);
    return true;
}

adLayer::~adLayer() {
    engine::releaseAndClear(slideUp);
    engine::releaseAndClear(slideDown);
}

const char* adLayer::pictureForTag(int tag) {
    return isTableTag(tag) ? linkPictures[tag] : "";
}

std::string adLayer::linkForTag(int tag) {
    if (tag == bannerTag || tag == moreGamesTag || isTableTag(tag))
        return linkBaseUrl();
    return {};
}

void adLayer::showAD() {
    const int set = static_cast<int>(gameRandom::bannerNumber() % 3);
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const engine::MenuHandler handler = engine::menuHandler(&adLayer::actionAd);

    // The banner itself does not zoom: it is the plain picture item.
    engine::MenuItemImage* banner =
        engine::MenuItemImage::create("adbanner.png", nullptr, nullptr, this, handler);
    const float bannerHeight = banner ? banner->getContentSize().height : 0;
    const engine::Point stripAt{win.width * 0.5f, win.height - bannerHeight * 0.5f};
    if (banner) {
        banner->setTag(bannerTag);
        leaveOutOfFocus(banner);
        engine::Menu* menu = engine::Menu::create({banner});
        menu->setPosition(stripAt);
        addChild(menu);
    }

    if (ZoomButton* moreGames =
            ZoomButton::itemFromNormalImage4("more_games.png", nullptr, this, handler)) {
        moreGames->setTag(moreGamesTag);
        leaveOutOfFocus(moreGames);
        engine::Menu* menu = engine::Menu::create({moreGames});
        menu->setPosition(stripAt + engine::Point(moreGamesOffset, 0));
        addChild(menu);
    }

    engine::Menu* links = engine::Menu::create({});
    for (int tag : linkSets[set]) {
        if (ZoomButton* button =
                ZoomButton::itemFromNormalImage4(linkPictures[tag], nullptr, this, handler)) {
            button->setTag(tag);
            leaveOutOfFocus(button);
            links->addChild(button);
        }
    }
    links->alignItemsHorizontallyWithPadding(linkPadding);
    links->setPosition(stripAt);
    addChild(links);
}

void adLayer::clockIt(float) {
    // In a window 320 high the strip rests at 0 and its upper place is 48. Any height above 0
    // counts as up, even midway through a slide, and sends the strip down.
    engine::Action* slide = getPositionY() > 0 ? slideDown : slideUp;
    if (!slide)
        return;
    // The same two slides every time, so the menu's frames allocate nothing. One still under
    // way (a paused menu) starts over from where the strip is.
    if (slide->isRunning())
        stopAction(slide);
    runAction(slide);
}

void adLayer::actionAd(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item)
        return;
    const std::string link = linkForTag(item->getTag());
    if (!link.empty())
        openURLJNI(link.c_str());
}
