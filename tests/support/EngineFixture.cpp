/*
 * Puts the process-wide engine singletons into a known state before each test and checks for
 * leaked objects after it. SetUp has to run before any input helper, because the helpers reach the
 * engine through the shared director and view it configures. The touch helpers differ only in the
 * director handler they pass to sendTouch, which converts points to pixels and reports one finger.
 */
#include "EngineFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <iostream>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

namespace engine_test {

using engine::Director;
using engine::Point;

EngineFixture::EngineFixture(engine::Size design, engine::Size frame)
    : design_(design), frame_(frame == engine::Size() ? design : frame) {}

void EngineFixture::SetUp() {
    Director* director = Director::sharedDirector();
    director->purge();
    // Textures cached by earlier tests would count as objects alive at the start.
    engine::TextureCache::sharedTextureCache()->removeAllTextures();

    engine::GLView* view = engine::GLView::sharedOpenGLView();
    view->setFrameSize(frame_.width, frame_.height);
    view->setDesignResolutionSize(design_.width, design_.height);
    director->setOpenGLView(view);
    director->setRenderer(&renderer_);

    // A failed assertion returns from SetUp here. Going on with an empty folder path would make
    // the writable path "/".
    ASSERT_TRUE(dataFolder_.made());
    dataDir_ = dataFolder_.path() + "/";
    engine::FileUtils::shared().setWritablePath(dataDir_);

    engine::setLogEcho(false);
    engine::clearLog();
    engine::AudioEngine::shared().reset();
    // Counted last, so objects the setup itself created belong to the baseline and not to the
    // test's leaks.
    liveAtStart_ = engine::Ref::liveCount();
}

void EngineFixture::TearDown() {
    // Purging and emptying the cache come before the count, or objects they still hold would look
    // leaked.
    Director::sharedDirector()->purge();
    engine::TextureCache::sharedTextureCache()->removeAllTextures();
    EXPECT_EQ(engine::Ref::liveCount(), liveAtStart_) << "engine objects leaked by this test";
    // Also true when the leak check above failed.
    if (HasFailure()) {
        for (const std::string& line : engine::logLines())
            std::cerr << "log: " << line << "\n";
    }
    engine::FileUtils::shared().setWritablePath("");
}

void EngineFixture::stepFrames(int n, double dt) {
    for (int i = 0; i < n; ++i)
        Director::sharedDirector()->mainLoop(dt);
}

Point EngineFixture::toPixels(Point points) const {
    return engine::GLView::sharedOpenGLView()->pointsToPixels(points);
}

void EngineFixture::sendTouch(TouchHandler handler, Point points, int id) {
    // A named local, because the handler takes arrays: each address serves as an array of one
    // element.
    const Point p = toPixels(points);
    (Director::sharedDirector()->*handler)(1, &id, &p.x, &p.y);
}

void EngineFixture::touchDown(Point points, int id) {
    sendTouch(&Director::handleTouchesBegin, points, id);
}

void EngineFixture::touchMove(Point points, int id) {
    sendTouch(&Director::handleTouchesMove, points, id);
}

void EngineFixture::touchUp(Point points, int id) {
    sendTouch(&Director::handleTouchesEnd, points, id);
}

void EngineFixture::touchCancel(Point points, int id) {
    sendTouch(&Director::handleTouchesCancel, points, id);
}

void EngineFixture::tap(Point points, int id) {
    touchDown(points, id);
    stepFrames(1);
    // No frame follows, so work left for the next frame is still pending on return.
    touchUp(points, id);
}

void EngineFixture::tilt(double ax) {
    engine::Acceleration sample;
    sample.x = ax;
    Director::sharedDirector()->handleAcceleration(sample);
}

void EngineFixture::backKey() {
    Director::sharedDirector()->handleBackKey();
}

}  // namespace engine_test
