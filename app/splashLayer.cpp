#include "app/splashLayer.h"

#include "data/WordPictures.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "menus/ScreenId.h"

namespace {

constexpr float splashSeconds = 3.0f;

}  // namespace

splashLayer* splashLayer::create() {
    return engine::createAutoreleased<splashLayer>();
}

engine::Scene* splashLayer::scene() {
    splashLayer* layer = create();
    if (!layer)
        return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool splashLayer::init() {
    if (!engine::Layer::init())
        return false;
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    // A missing picture leaves the splash blank rather than stopping the game.
    if (engine::Sprite* picture = engine::Sprite::create(wordPicture(pictureFile))) {
        picture->setPosition(win.width * 0.5f, win.height * 0.5f);
        addChild(picture);
    }
    schedule(&splashLayer::clockIt, splashSeconds);
    return true;
}

void splashLayer::clockIt(float) {
    // The splash is the one screen that hands over without a fade.
    if (engine::Scene* menu = makeScreen(ScreenId::mainMenu))
        engine::Director::sharedDirector()->replaceScene(menu);
}
