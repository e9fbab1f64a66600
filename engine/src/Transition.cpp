#include "engine/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

const char stepKey = 0;

}  // namespace

TransitionFade* TransitionFade::create(float duration, Scene* incoming, Color3B color) {
    return createAutoreleased<TransitionFade>(duration, incoming, color);
}

TransitionFade::TransitionFade() = default;

TransitionFade::~TransitionFade() {
    releaseAndClear(incoming_);
    releaseAndClear(outgoing_);
}

bool TransitionFade::init(float duration, Scene* incoming, Color3B color) {
    if (!incoming) {
        log("TransitionFade: no scene to fade to");
        return false;
    }
    Scene* running = Director::sharedDirector()->getRunningScene();
    if (incoming == running) {
        log("TransitionFade: the scene to fade to is already running");
        return false;
    }
    if (!Scene::init())
        return false;
    duration_ = std::isfinite(duration) && duration > 0 ? duration : 0;
    color_ = color;
    assignRetained(incoming_, incoming);
    assignRetained(outgoing_, running);
    return true;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    // The new screen starts living now, so its delayed actions count from the fade's start.
    incoming_->onEnter();
    schedule([this](float dt) { step(dt); }, 0, &stepKey);
}

void TransitionFade::step(float dt) {
    if (finished_)
        return;
    elapsed_ += dt;
    if (elapsed_ >= double(duration_) - FiniteTimeAction::kTimeTolerance)
        finish();
}

void TransitionFade::finish() {
    finished_ = true;
    elapsed_ = duration_;
    unschedule(&stepKey);
    if (outgoing_) {
        outgoing_->onExit();
        outgoing_->cleanup();
        releaseAndClear(outgoing_);
    }
    // Hand over at the next frame, unless something else was asked for meanwhile or this
    // fade is itself being faded out by a newer one.
    Director* director = Director::sharedDirector();
    if (director->getRunningScene() == this && director->getNextScene() == this) {
        director->replaceScene(incoming_);
    }
}

void TransitionFade::visit(Renderer& renderer) {
    const float half = duration_ / 2;
    const bool firstHalf = !finished_ && elapsed_ < half && outgoing_;
    Scene* shown = firstHalf ? outgoing_ : incoming_;
    float alpha = 0;
    if (!finished_ && half > 0) {
        const float at = static_cast<float>(elapsed_);
        alpha = firstHalf ? at / half : 1 - (at - half) / half;
    }
    renderer.setTransform(AffineTransform());
    shown->visit(renderer);
    const float level = std::clamp(alpha, 0.0f, 1.0f) * 255;
    if (level > 0) {
        renderer.setTransform(AffineTransform());
        renderer.fillWindow(Color4B{color_.r, color_.g, color_.b, uint8_t(std::lround(level))});
    }
}

bool TransitionFade::handedOver() const {
    return Director::sharedDirector()->getRunningScene() == incoming_;
}

void TransitionFade::onExit() {
    Scene::onExit();
    // Left before the hand-over (replaced, faded out by a newer fade, or the director ended):
    // the scenes it holds leave with it.
    if (!handedOver() && incoming_->isRunning())
        incoming_->onExit();
    if (outgoing_ && outgoing_->isRunning())
        outgoing_->onExit();
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    if (!handedOver())
        incoming_->cleanup();
    if (outgoing_) {
        outgoing_->cleanup();
        releaseAndClear(outgoing_);
    }
}

}  // namespace engine
