// --screen NAME: once the splash has handed over to the main menu, the named screen replaces
// it, as a newcomer's shortcut to one screen.

#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "host/runner/RunnerFeatures.h"
#include "host/runner/RunningScreen.h"
#include "menus/ScreenId.h"
#include "menus/mainMenuLayer.h"

namespace {

struct NamedScreen {
    const char* name;
    ScreenId screen;  ///< the main menu: it stays
};

constexpr NamedScreen namedScreens[] = {
    {"menu", ScreenId::mainMenu},
    {"levels", ScreenId::levelSelect},
    {"garage", ScreenId::garage},
};

const NamedScreen* findScreen(const std::string& name) {
    for (const NamedScreen& screen : namedScreens) {
        if (name == screen.name)
            return &screen;
    }
    return nullptr;
}

/// Set once the named screen has been put up, so that later visits to the menu stay.
bool handedOver = false;

void replaceMenu(const RunOptions& options, long long) {
    if (handedOver)
        return;
    engine::Director* director = engine::Director::sharedDirector();
    // Only the menu the splash put up, not one a fade is still bringing in.
    if (director->getNextScene() != director->getRunningScene() ||
        !dynamic_cast<mainMenuLayer*>(mainLayerOf(director->getRunningScene())))
        return;
    handedOver = true;
    const NamedScreen* screen = findScreen(options.screen);
    if (screen && screen->screen != ScreenId::mainMenu) {
        if (engine::Scene* scene = makeScreen(screen->screen))
            director->replaceScene(scene);
    }
}

std::string checkScreen(const RunOptions& options) {
    if (findScreen(options.screen))
        return {};
    return "--screen: no screen '" + options.screen + "' (menu, levels, garage)";
}

}  // namespace

RunnerFeatures screenFlags() {
    RunnerHook hook;
    hook.flag = "--screen";
    hook.validate = &checkScreen;
    hook.beforeFrame = &replaceMenu;
    return {{hook}, {}};
}
