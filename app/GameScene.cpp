// The game scene of a level: backdrop, level layer and HUD. Here rather than beside the layer,
// since only the app sits above both the levels and the HUD.

#include "app/GameScene.h"

#include "data/GameManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "levels/LevelLayer.h"
#include "overlays/mainSceneHud.h"
#include "scene/mainSceneGround.h"
#include "scene/mainSceneLayer.h"

engine::Scene* createScene(int level) {
    // A number without a level gets no scene, and the screen that asked for it stays, with the
    // level it had.
    mainSceneLayer* layer = createPlayedLevelLayer(level);
    if (!layer) {
        engine::log("no level %d to play", level);
        return nullptr;
    }
    // The session keeps the level played for level select, the profile's rules and the report.
    GameManager::sharedGameManager()->currentLevel = level;
    engine::Scene* scene = engine::Scene::create();
    mainSceneGround* ground = mainSceneGround::create();
    scene->addChild(ground, 2);

    layer->initWithGround(ground, level);
    layer->setAnchorPoint(engine::Point(0, 0));
    scene->addChild(layer, 5);
    ground->gameLayer = layer;

    if (mainSceneHud* hudLayer = mainSceneHud::create(level)) {
        hudLayer->gameLayer = layer;
        scene->addChild(hudLayer, 6);
        layer->hud = hudLayer;
    }
    return scene;
}
