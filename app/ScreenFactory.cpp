// The one place that knows every screen (declared in menus/ScreenId.h for the screens to ask).

#include "menus/PurchaseLayer.h"
#include "menus/ScreenId.h"
#include "menus/levelLayer.h"
#include "menus/mainMenuLayer.h"
#include "scene/mainSceneLayer.h"

engine::Scene* makeScreen(const ScreenRequest& request) {
    switch (request.screen) {
        case ScreenId::mainMenu:
            return mainMenuLayer::scene();
        case ScreenId::levelSelect:
            return levelLayer::scene();
        case ScreenId::garage:
            return PurchaseLayer::scene();
        case ScreenId::game:
            return mainSceneLayer::createScene(request.level);
    }
    return nullptr;
}
