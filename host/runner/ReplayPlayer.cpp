/*
 * Plays a recorded attempt back through the game's touch and tilt input and finds out where it
 * departs from the recording. startLevel restores the recorded starting state and shows the level;
 * after that, beforeFrame has to run ahead of each frame to compare new poses, deliver the events
 * that are due and set the time step. Once the attempt has ended, compareAttempt gathers the
 * differences into one line. One event is held in pending_ between frames, and the comparison of
 * poses continues from where the last one stopped.
 */
#include "host/runner/ReplayPlayer.h"

#include <cstdio>

#include "app/GameScene.h"
#include "data/GameState.h"
#include "data/RandomState.h"
#include "data/ReplayStore.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "host/runner/HostInput.h"
#include "host/runner/RunningScreen.h"
#include "scene/AttemptRecorder.h"
#include "scene/LevelView.h"
#include "scene/PhysicsFingerprint.h"
#include "scene/StepAccumulator.h"

namespace {

/// Touch ids of the replay's fingers, apart from the script's and the autopilot's.
constexpr int kFirstFingerId = 100;
/// The time step of a frame the recording gives none for.
constexpr double kNominalFrame = 1.0 / 60;

// Products are numbered from 1 and the array from 0, so product 32 is entry 31.
void setProduct(GameState* state, int product, bool owned) {
    state->ownedProducts[product - 1] = owned ? 1 : 0;
}

}  // namespace

// The reader is given the events of replay_, not of the parameter, whose contents have been moved
// out by then.
ReplayPlayer::ReplayPlayer(Replay replay)
    : replay_(std::move(replay)), reader_(replay_.events.data(), replay_.events.size()) {
    // Reads one event ahead, so that beforeFrame can look at its frame number before delivering
    // it.
    hasPending_ = reader_.next(pending_);
}

// Undoes the two switches startLevel turns on, also when startLevel failed part of the way.
ReplayPlayer::~ReplayPlayer() {
    GameState::sharedGameState()->holdSaves(false);
    ReplayStore::shared().setWatching(false);
}

bool ReplayPlayer::startLevel(Takeover takeover) {
    GameState* state = GameState::sharedGameState();
    // Comes before the shared state is overwritten with the recording's truck, wheels and time
    // cards.
    state->holdSaves(true);
    ReplayStore::shared().setWatching(true);
    const ReplayStart& start = replay_.start;
    state->activeTruck = start.truck;
    state->activeWheel = start.wheels;
    setProduct(state, 32, start.timeCard32);
    setProduct(state, 33, start.timeCard33);
    // Restored before createScene, so random numbers drawn while the level is built already follow
    // the recording.
    randomState::restore(start.randomState);
    engine::Scene* scene = createScene(start.level);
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
    layer_ = mainLayerOf(scene);
    // A scene whose main layer is no LevelView still returns true, but clears layer_; beforeFrame
    // then does nothing, and the attempt gets no result.
    view_ = dynamic_cast<const LevelView*>(layer_);
    if (!view_)
        layer_ = nullptr;
    return true;
}

// Gives the layer only while its scene is the running one. layer_ is compared by address and not
// dereferenced, so the check also works once the scene has gone.
engine::Layer* ReplayPlayer::playedLayer() const {
    engine::Director* director = engine::Director::sharedDirector();
    if (!layer_ || director->hasEnded())
        return nullptr;
    engine::Scene* scene = director->getRunningScene();
    if (!scene || mainLayerOf(scene) != layer_)
        return nullptr;
    return layer_;
}

void ReplayPlayer::beforeFrame() {
    // The early returns below leave the time step unset, so a paused or finished attempt doesn't
    // impose one.
    frameTime_.reset();
    engine::Director* director = engine::Director::sharedDirector();
    if (director->isPaused())
        return;
    // The frame that hands the scene over already runs the level's first frame, with its
    // recorded time step.
    const bool takingOver = layer_ && !director->hasEnded() && director->getNextScene() &&
                            director->getNextScene() != director->getRunningScene() &&
                            mainLayerOf(director->getNextScene()) == layer_ &&
                            view_->recording().frameRuns == 0;
    engine::Layer* layer = playedLayer();
    if (!takingOver && (!layer || !layer->isRunning()))
        return;
    // view_ is set here: both ways past the check need layer_, which startLevel keeps only
    // together with view_.
    const AttemptRecording attempt = view_->recording();
    // Done before the test for the end, so that poses added by the last frame are compared too.
    if (layer)
        comparePoses(attempt);
    if (layer && attempt.ended) {
        // The result is taken once; later frames stop here and deliver no more events.
        if (!played_) {
            played_ = attempt.outcome;
            compareAttempt(attempt);
        }
        return;
    }
    // Set before the events go out, because a frameTime event replaces it.
    frameTime_ = kNominalFrame;
    // The number of frames run is also the number of the next one, counted from 0: after frames 0,
    // 1 and 2 it is 3.
    const std::uint32_t frame = takingOver ? 0 : attempt.frameRuns;
    // Events of earlier frames can only be left when their frame never ran; they go now.
    while (hasPending_ && pending_.frame <= frame) {
        // With events for frames 5, 5 and 7 and frame 5 about to run, two go out and the third
        // waits in pending_.
        deliver(pending_);
        hasPending_ = reader_.next(pending_);
    }
}

// Checks only the bytes added since the last call and stops for good at the first difference.
void ReplayPlayer::comparePoses(const AttemptRecording& attempt) {
    const AttemptRecorder* recorder = attempt.recorder;
    // Most frames add no pose.
    if (!recorder || poseDifference_ || recorder->poseByteCount() == poseBytesCompared_)
        return;
    const std::vector<unsigned char>& recorded = replay_.poses;
    for (std::size_t i = poseBytesCompared_; i < recorder->poseByteCount(); ++i) {
        // Running past the end of the recording counts as a difference as well. The pose noted is
        // the number matched before this call, so it names the first of the newly added poses.
        if (i >= recorded.size() || recorder->poseBytes()[i] != recorded[i]) {
            // Added by the frame that has just run.
            poseDifference_ = PoseDifference{attempt.frameRuns - 1, posesCompared_};
            return;
        }
    }
    poseBytesCompared_ = recorder->poseByteCount();
    posesCompared_ = recorder->poseCount();
}

// Needs played_ to be set. difference_ ends up empty when everything agrees.
void ReplayPlayer::compareAttempt(const AttemptRecording& attempt) {
    std::string line;
    auto add = [&line](const char* format, auto... values) {
        // A part longer than 159 characters is cut off, not overrun.
        char part[160];
        std::snprintf(part, sizeof part, format, values...);
        line += line.empty() ? "" : "; ";
        line += part;
    };
    const ReplayOutcome& recorded = replay_.outcome;
    const ReplayOutcome& played = *played_;
    struct Field {
        const char* name;
        double recorded, played;
    };
    // Converted to double so that one loop can compare and print them all. The comparison is
    // exact, and nine significant digits are enough to tell two different floats apart in the
    // text.
    const Field fields[] = {
        {"level result", double(recorded.result), double(played.result)},
        {"fail reason", double(recorded.failReason), double(played.failReason)},
        {"score", double(recorded.score), double(played.score)},
        {"seconds left", double(recorded.secondsLeft), double(played.secondsLeft)},
        {"goods delivered", double(recorded.goodsDelivered), double(played.goodsDelivered)},
        {"chassis x", double(recorded.chassisX), double(played.chassisX)},
        {"chassis y", double(recorded.chassisY), double(played.chassisY)},
    };
    for (const Field& field : fields) {
        if (field.recorded != field.played)
            add("%s %.9g recorded, %.9g played", field.name, field.recorded, field.played);
    }
    const Replay* playback = attempt.playedAttempt;
    // Without a recorded playback only the outcome fields above can be compared, and
    // playedFingerprint_ stays unset.
    if (!playback) {
        add("%s", "the playback was not recorded to compare");
        difference_ = line;
        return;
    }
    playedFingerprint_ = playback->fingerprint;
    comparePoses(attempt);
    // comparePoses looks only at what was played. If 40 poses were recorded and the playback
    // stopped after 38 equal ones, it finds nothing, and this test reports pose 38.
    if (!poseDifference_ && playback->poses != replay_.poses) {
        // The file has poses the playback never reached.
        poseDifference_ = PoseDifference{playback->frames, posesCompared_};
    }
    if (poseDifference_) {
        add("poses from frame %u (pose %u of %u recorded)", poseDifference_->frame,
            poseDifference_->pose, replay_.poseCount);
    }
    if (playback->frames != replay_.frames)
        add("frames %u recorded, %u played", replay_.frames, playback->frames);
    for (int i = 0; i < replayFormat::splitCount; ++i) {
        if (playback->splits[i] != replay_.splits[i]) {
            add("time to %d/4 of the level %.9g s recorded, %.9g s played", i + 1,
                double(replay_.splits[i]), double(playback->splits[i]));
        }
    }
    // A version 2 file has none to compare.
    if (replay_.fingerprint && playback->fingerprint != replay_.fingerprint) {
        // A playback without a fingerprint also differs from a recorded one, and is printed as 0.
        add("physics fingerprint %s recorded, %s played",
            PhysicsFingerprint::hex(*replay_.fingerprint).c_str(),
            PhysicsFingerprint::hex(playback->fingerprint.value_or(0)).c_str());
    }
    difference_ = line;
}

void ReplayPlayer::deliver(const ReplayEvent& event) {
    const engine::Point points(static_cast<float>(event.x), static_cast<float>(event.y));
    switch (event.kind) {
        case ReplayEventKind::touchBegan: {
            // Ids run from 100 to 1099 and then repeat: counter 999 gives 1099 and 1000 gives 100
            // again.
            const int id = kFirstFingerId + nextFinger_++ % 1000;
            fingers_.push_back(id);
            // Events hold logical points, while hostInput expects surface pixels.
            hostInput::touchDown(id, engine::GLView::sharedOpenGLView()->pointsToPixels(points));
            break;
        }
        case ReplayEventKind::touchesEnded:
            // An end with no finger down is ignored.
            if (fingers_.empty())
                break;
            // The event does not say which finger it lifts, so the one that has been down longest
            // goes first.
            hostInput::touchUp(fingers_.front(),
                               engine::GLView::sharedOpenGLView()->pointsToPixels(points));
            fingers_.pop_front();
            break;
        case ReplayEventKind::tilt:
        case ReplayEventKind::tiltAgain:
        case ReplayEventKind::tiltRamp:
            // All three kinds arrive with the sample in x and are sent alike.
            hostInput::tilt(event.x);
            break;
        case ReplayEventKind::frameTime:
            // Replaces the nominal step for this frame only, as beforeFrame starts afresh each
            // time.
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
