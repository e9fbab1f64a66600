// The one place that builds every screen; the game's through the app's builder, since the
// game screen holds the HUD, which sits above the menus.

#include "engine/Log.h"
#include "menus/PurchaseLayer.h"
#include "menus/ScreenId.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"

namespace {

GameScreenBuilder gameScreenBuilder = nullptr;

}  // namespace

void setGameScreenBuilder(GameScreenBuilder build) {
    gameScreenBuilder = build;
}

engine::Scene* makeScreen(const ScreenRequest& request) {
    switch (request.screen) {
        case ScreenId::mainMenu:
            return mainMenuLayer::scene();
        case ScreenId::levelSelect:
            return levelLayer::scene();
        case ScreenId::garage:
            return PurchaseLayer::scene();
        case ScreenId::game:
            if (!gameScreenBuilder) {
                engine::log("no game screen to build level %d with", request.level);
                return nullptr;
            }
            return gameScreenBuilder(request.level);
    }
    return nullptr;
}
