#include "engine/Director.h"

#include <cmath>

#include "TouchDispatcher.h"
#include "VisitOrder.h"
#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/FrameCounter.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Transition.h"

namespace engine {

Director* Director::sharedDirector() {
    // Never destroyed: nodes released while statics go away at exit still reach it.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()) {}

Director::~Director() {
    dropScenes();
}

void Director::dropScenes() {
    touchDispatcher_->reset();
    releaseAndClear(nextScene_);
    change_ = Change::replace;
    if (keptScene_) {
        keptScene_->cleanup();
        releaseAndClear(keptScene_);
    }
    if (runningScene_) {
        runningScene_->onExit();
        runningScene_->cleanup();
        releaseAndClear(runningScene_);
    }
    scheduler_.clear();
    actionManager_->removeAll();
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size();
}

Size Director::getWinSizeInPixels() const {
    return view_ ? view_->getFrameSize() : Size();
}

void Director::runWithScene(Scene* scene) {
    if (runningScene_)
        log("Director::runWithScene: a scene runs already; replacing it");
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: no scene given");
        return;
    }
    if (ended_)
        return;
    if (scene == runningScene_ && change_ != Change::pop) {
        // Asking for what already runs cancels a pending change instead of restarting it.
        releaseAndClear(nextScene_);
        change_ = Change::replace;
        return;
    }
    if (change_ == Change::pop) {
        // The scene popped back in is let go as well as the one on show.
        nextScene_->cleanup();
        releaseAndClear(nextScene_);
    }
    change_ = Change::replace;
    assignRetained(nextScene_, scene);
}

bool Director::pushScene(Scene* scene) {
    if (!scene || ended_ || hasKeptScene() || nextScene_ || !runningScene_)
        return false;
    assignRetained(nextScene_, scene);
    change_ = Change::push;
    return true;
}

bool Director::popScene() {
    if (!ended_ && change_ == Change::push) {
        // Not pushed yet: the running scene simply stays.
        releaseAndClear(nextScene_);
        change_ = Change::replace;
        return true;
    }
    if (ended_ || !keptScene_)
        return false;
    // A change pending for the scene on show gives way to the return.
    releaseAndClear(nextScene_);
    nextScene_ = keptScene_;
    keptScene_ = nullptr;
    change_ = Change::pop;
    return true;
}

Scene* Director::getNextScene() const {
    return nextScene_ ? nextScene_ : runningScene_;
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::end() {
    // The scene goes at the next frame, not now: end() is usually called from a handler of
    // that very scene, which must be allowed to return first.
    ended_ = true;
    if (change_ == Change::pop)
        nextScene_->cleanup();
    change_ = Change::replace;
    releaseAndClear(nextScene_);
}

Point Director::convertToGL(Point uiPixels) const {
    return view_ ? view_->pixelsToPoints(uiPixels) : uiPixels;
}

void Director::setNextScene() {
    Scene* next = nextScene_;
    nextScene_ = nullptr;
    Scene* old = runningScene_;
    runningScene_ = next;
    const Change change = change_;
    change_ = Change::replace;
    if (change == Change::push) {
        // Set aside, not cleaned up: its schedules and actions wait for it to enter again, and
        // so does what is left of its back key's delay.
        old->onExit();
        keptScene_ = old;
        keptBackKeyHeld_ = backKeyHeld_;
        keptBackKeyHeldFor_ = backKeyHeldFor_;
        holdBackKey();
        next->onEnter();
        next->onEnterTransitionDidFinish();
        return;
    }
    if (change == Change::replace && keptScene_) {
        keptScene_->cleanup();
        releaseAndClear(keptScene_);
    }
    auto* leavingTransition = dynamic_cast<TransitionFade*>(old);
    auto* enteringTransition = dynamic_cast<TransitionFade*>(next);
    // A finished fade hands over a scene it entered itself; a starting fade takes over the
    // scene it fades out from and lets it go when done.
    const bool alreadyEntered = leavingTransition && leavingTransition->incomingScene() == next;
    if (old) {
        if (!(enteringTransition && enteringTransition->outgoingScene() == old)) {
            old->onExit();
            old->cleanup();
        }
        old->release();
    }
    if (next) {
        if (!alreadyEntered)
            next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    if (change == Change::pop) {
        backKeyHeld_ = keptBackKeyHeld_;
        backKeyHeldFor_ = keptBackKeyHeldFor_;
    } else if (next && !alreadyEntered) {
        // A new screen appears (a fade's scene with the fade); the hand-over at a fade's end
        // starts nothing.
        holdBackKey();
    }
}

void Director::holdBackKey() {
    backKeyHeld_ = backKeyDelay_ > 0;
    backKeyHeldFor_ = 0;
}

void Director::advanceBackKeyDelay(double dt) {
    if (!backKeyHeld_)
        return;
    // Counted as a delay action counts, so the key comes on in the frame such an action ends.
    backKeyHeldFor_ += static_cast<float>(dt);
    if (backKeyHeldFor_ >=
        double(static_cast<float>(backKeyDelay_)) - FiniteTimeAction::kTimeTolerance)
        backKeyHeld_ = false;
}

bool Director::isChangingScreen() const {
    return nextScene_ != nullptr || dynamic_cast<TransitionFade*>(runningScene_) != nullptr;
}

void Director::mainLoop(double dt) {
    if (!std::isfinite(dt) || dt < 0) {
        log("Director::mainLoop: bad frame time %f, using 0", dt);
        dt = 0;
    }
    frameTime_ = dt;
    ++frames_;
    setFrameNumber(frames_);
    if (ended_) {
        if (runningScene_)
            dropScenes();
        AutoreleasePool::shared().drain();
        if (frameEndHook_)
            frameEndHook_();
        return;
    }
    if (nextScene_)
        setNextScene();
    if (!paused_) {
        scheduler_.update(dt);
        // Before the actions: a screen that appears during them starts counting next frame,
        // as an action it starts then would.
        advanceBackKeyDelay(dt);
        actionManager_->update(static_cast<float>(dt));
    }
    // A fade that ended in this frame hands over now, outside every callback, so the new
    // screen takes input exactly when the fade's time is up.
    if (auto* fade = dynamic_cast<TransitionFade*>(runningScene_);
        fade && nextScene_ && nextScene_ == fade->incomingScene()) {
        setNextScene();
    }
    if (renderer_) {
        detail::resetVisitOrder();
        if (view_)
            renderer_->setViewport(view_->viewportPixels());
        renderer_->beginFrame(getWinSize(), getWinSizeInPixels());
        renderer_->setTransform(AffineTransform());
        if (runningScene_)
            runningScene_->visit(*renderer_);
        if (overlay_) {
            renderer_->setTransform(AffineTransform());
            overlay_->visit(*renderer_);
        }
        renderer_->endFrame();
    }
    AutoreleasePool::shared().drain();
    if (frameEndHook_)
        frameEndHook_();
}

void Director::setOverlay(Node* node) {
    assignRetained(overlay_, node);
}

void Director::setGLDefaultValues() {
    if (renderer_)
        renderer_->setDefaultState();
}

void Director::startFirstScene() {
    // Before the first frame no scene runs yet, and none is being left: input of that moment
    // belongs to the scene the first frame shows, as a finger already on the glass is on the
    // screen that appears under it.
    if (!runningScene_ && nextScene_ && !ended_)
        setNextScene();
}

Scene* Director::inputScene() const {
    // No input while paused or while the screen changes: the screen being left must not
    // react, and the one coming in is not ready yet.
    if (paused_ || ended_ || !runningScene_ || isChangingScreen())
        return nullptr;
    return runningScene_;
}

void Director::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    startFirstScene();
    touchDispatcher_->dispatchTouches(TouchDispatcher::Phase::Began, inputScene(), count, ids, xs,
                                      ys, view_);
}

void Director::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    startFirstScene();
    touchDispatcher_->dispatchTouches(TouchDispatcher::Phase::Moved, inputScene(), count, ids, xs,
                                      ys, view_);
}

void Director::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    startFirstScene();
    touchDispatcher_->dispatchTouches(TouchDispatcher::Phase::Ended, inputScene(), count, ids, xs,
                                      ys, view_);
}

void Director::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    startFirstScene();
    touchDispatcher_->dispatchTouches(TouchDispatcher::Phase::Cancelled, inputScene(), count, ids,
                                      xs, ys, view_);
}

void Director::handleAcceleration(const Acceleration& acceleration) {
    startFirstScene();
    // The device's tilt is no press: the screen on show feels it until the fade begins.
    Scene* scene = inputScene();
    if (!scene && !paused_ && !ended_ && !dynamic_cast<TransitionFade*>(runningScene_))
        scene = runningScene_;
    touchDispatcher_->dispatchAcceleration(scene, acceleration);
}

void Director::handleBackKey() {
    startFirstScene();
    touchDispatcher_->dispatchBackKey(backKeyHeld_ ? nullptr : inputScene());
}

void Director::purge() {
    dropScenes();
    releaseAndClear(overlay_);
    // Objects freed by a drain may autorelease others; a few rounds empty the pool.
    for (int round = 0; round < 8 && AutoreleasePool::shared().size() > 0; ++round) {
        AutoreleasePool::shared().drain();
    }
    renderer_ = nullptr;
    paused_ = false;
    ended_ = false;
    frames_ = 0;
    setFrameNumber(0);
    animationInterval_ = 1.0 / 60;
    backKeyDelay_ = 0;
    backKeyHeld_ = false;
    keptBackKeyHeld_ = false;
}

}  // namespace engine
