/*
 * Feeds a recorded attempt's events back into the loop of a freshly built level. startLevel
 * restores the recorded setup and hands the scene to the director; from then on beforeFrame has to
 * run ahead of each director frame, where it compares the events' frame numbers with the layer's
 * frameRuns and passes the due ones to deliver. One event is kept read ahead in pending_. Saves
 * stay held from startLevel until the destructor, even when startLevel returns false.
 */
#include "host/runner/ReplayPlayer.h"

#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/RandomState.h"
#include "data/ReplayStore.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "host/runner/HostInput.h"
#include "host/runner/RunningScreen.h"
#include "scene/StepAccumulator.h"
#include "scene/mainSceneLayer.h"

namespace {

/// Touch ids of the replay's fingers, apart from the script's and the autopilot's.
constexpr int kFirstFingerId = 100;
/// The time step of a frame the recording gives none for.
constexpr double kNominalFrame = 1.0 / 60;

// Product numbers start at 1 and array slots at 0, so product 32 is kept in slot 31.
void setProduct(GameState* state, int product, bool owned) {
    state->ownedProducts[product - 1] = owned ? 1 : 0;
}

}  // namespace

// The reader is built from a pointer into replay_.events, so replay_ must stay declared before
// reader_ in the class.
ReplayPlayer::ReplayPlayer(Replay replay)
    : replay_(std::move(replay)), reader_(replay_.events.data(), replay_.events.size()) {
    hasPending_ = reader_.next(pending_);
}

ReplayPlayer::~ReplayPlayer() {
    GameState::sharedGameState()->holdSaves(false);
    ReplayStore::shared().setWatching(false);
}

bool ReplayPlayer::startLevel(Takeover takeover) {
    GameState* state = GameState::sharedGameState();
    state->holdSaves(true);
    ReplayStore::shared().setWatching(true);
    const ReplayStart& start = replay_.start;
    state->activeTruck = start.truck;
    state->activeWheel = start.wheels;
    setProduct(state, 32, start.timeCard32);
    setProduct(state, 33, start.timeCard33);
    GameManager::sharedGameManager()->currentLevel = start.level;
    // Restored before scene2 builds the level, so that a random number drawn during building
    // already comes from the recorded state.
    randomState::restore(start.randomState);
    engine::Scene* scene = mainSceneLayer::scene2();
    if (!scene) {
        engine::log("replay: no level %d to play", start.level);
        return false;
    }
    engine::Director* director = engine::Director::sharedDirector();
    if (takeover == Takeover::push) {
        if (!director->pushScene(scene)) {
            engine::log("replay: the level can not be shown now");
            return false;
        }
    } else {
        director->replaceScene(scene);
    }
    // Set only after the director has the scene. When startLevel fails, layer_ stays null and
    // beforeFrame delivers nothing.
    layer_ = dynamic_cast<mainSceneLayer*>(mainLayerOf(scene));
    return true;
}

mainSceneLayer* ReplayPlayer::playedLayer() const {
    engine::Director* director = engine::Director::sharedDirector();
    if (!layer_ || director->hasEnded())
        return nullptr;
    engine::Scene* scene = director->getRunningScene();
    if (!scene || mainLayerOf(scene) != layer_)
        return nullptr;
    return layer_;
}

void ReplayPlayer::beforeFrame() {
    // Cleared first, so that every early return below leaves the host free to use its own time
    // step.
    frameTime_.reset();
    engine::Director* director = engine::Director::sharedDirector();
    if (director->isPaused())
        return;
    // The frame that hands the scene over already runs the level's first frame, with its
    // recorded time step.
    const bool takingOver = layer_ && !director->hasEnded() && director->getNextScene() &&
                            director->getNextScene() != director->getRunningScene() &&
                            mainLayerOf(director->getNextScene()) == layer_ &&
                            layer_->frameRuns == 0;
    mainSceneLayer* layer = playedLayer();
    if (!takingOver && (!layer || !layer->isRunning()))
        return;
    if (layer && layer->attemptEnded) {
        // The outcome is taken once, at the first frame that finds the attempt ended; events still
        // unread are not delivered.
        if (!played_)
            played_ = layer->attemptOutcome;
        return;
    }
    frameTime_ = kNominalFrame;
    // During the handover layer is null, as the old scene still runs, so the frame number is given
    // as 0. Later, with frameRuns at 12 and events waiting for frames 12, 12 and 15, the loop
    // delivers two and keeps the third pending.
    const std::uint32_t frame = takingOver ? 0 : layer->frameRuns;
    // Events of earlier frames can only be left when their frame never ran; they go now.
    while (hasPending_ && pending_.frame <= frame) {
        deliver(pending_);
        hasPending_ = reader_.next(pending_);
    }
}

void ReplayPlayer::deliver(const ReplayEvent& event) {
    const engine::Point points(static_cast<float>(event.x), static_cast<float>(event.y));
    switch (event.kind) {
        case ReplayEventKind::touchBegan: {
            // The remainder is taken before the sum, so ids run from 100 to 1099 and then begin at
            // 100 again.
            const int id = kFirstFingerId + nextFinger_++ % 1000;
            fingers_.push_back(id);
            hostInput::touchDown(id, engine::GLView::sharedOpenGLView()->pointsToPixels(points));
            break;
        }
        case ReplayEventKind::touchesEnded:
            // No finger is named by the event, so the one down longest is lifted: with 100 and 101
            // down, 100 goes. With none down the event is dropped.
            if (fingers_.empty())
                break;
            hostInput::touchUp(fingers_.front(),
                               engine::GLView::sharedOpenGLView()->pointsToPixels(points));
            fingers_.pop_front();
            break;
        case ReplayEventKind::tilt:
        case ReplayEventKind::tiltAgain:
        case ReplayEventKind::tiltRamp:
            hostInput::tilt(event.x);
            break;
        case ReplayEventKind::frameTime:
            // Overrides the 1/60 s that beforeFrame sets before it delivers the frame's events.
            frameTime_ = event.x;
            ++unevenFrames_;
            break;
        case ReplayEventKind::stepRemainder:
            stepAccumulator = event.x;
            break;
        case ReplayEventKind::randomState:
            randomState::restore(event.words);
            break;
    }
}
