#include "app/GameApplication.h"

#include "app/GameScene.h"
#include "app/GameVersion.h"
#include "app/GhostSetting.h"
#include "app/splashLayer.h"
#include "data/DesktopSettings.h"
#include "data/Edition.h"
#include "data/GameState.h"
#include "data/ReplayStore.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "menus/Navigation.h"
#include "menus/ScreenId.h"

bool GameApplication::initInstance() {
    return true;
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::sharedDirector();
    director->setOpenGLView(engine::GLView::sharedOpenGLView());
    director->setAnimationInterval(1.0 / 60);
    director->setBackKeyDelay(screenFadeSeconds);
    setGameScreenBuilder(createScene);
    ReplayStore::shared().setGameVersion(gameVersion());
    ReplayStore::shared().setGhostEnabled(ghostSetting());
    // The phone's sound is the toggle's, never saved; the desktop keeps the options' levels.
    if (edition() == Edition::desktop)
        applySoundSettings(desktopSettings().sound);
    engine::Scene* first = splashLayer::scene();
    if (!first)
        return false;
    director->runWithScene(first);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::sharedDirector()->pause();
    engine::AudioEngine::shared().pauseBackgroundMusic();
    // The phone may end a paused app without another word, so its progress must be on disk.
    GameState::flushSaves();
    ReplayStore::flushShared();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::sharedDirector()->resume();
    engine::AudioEngine::shared().resumeBackgroundMusic();
}
