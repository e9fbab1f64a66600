/*
 * Replays the attempt that has just ended on top of its result screen, then puts everything it
 * touched back. `start` checks the screen and the file, copies the shared state into `saved_` and
 * has a `ReplayPlayer` push the level's scene. `beforeFrame` drives that player and calls `stop`
 * once the attempt has finished or the kept scene is gone; `stop` writes `saved_` back and pops
 * the scene. A non-null `player_` is the one sign that a watch is on and that `saved_` holds
 * values worth restoring.
 */
#include "host/runner/ReplayWatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/HostBridge.h"
#include "data/RandomState.h"
#include "data/ReplayStore.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transition.h"
#include "host/runner/RunningScreen.h"
#include "levels/LevelDigest.h"
#include "overlays/PassLevelLayer.h"
#include "scene/GameHud.h"
#include "scene/LevelView.h"
#include "scene/StepAccumulator.h"

namespace {

/// The attempt of the result screen on show, or null.
const LevelView* resultScreenAttempt() {
    engine::Director* director = engine::Director::sharedDirector();
    engine::Scene* scene = director->getRunningScene();
    // A kept scene means another scene was pushed over it, as a running watch does, so a watch can
    // not begin inside a watch. A fade counts as a change of screen still under way.
    if (!scene || director->hasEnded() || director->getNextScene() != scene ||
        director->hasKeptScene() || dynamic_cast<engine::TransitionFade*>(scene)) {
        return nullptr;
    }
    const auto* attempt = dynamic_cast<const LevelView*>(mainLayerOf(scene));
    if (!attempt)
        return nullptr;
    const AttemptRecording recording = attempt->recording();
    if (!recording.ended || !recording.hud)
        return nullptr;
    const std::vector<engine::Node*>& overlays = recording.hud->getChildren();
    // An ended attempt is not enough: the result overlay must already be a direct child of the
    // HUD.
    const bool shown = std::any_of(overlays.begin(), overlays.end(), [](engine::Node* node) {
        return dynamic_cast<PassLevelLayer*>(node) != nullptr;
    });
    return shown ? attempt : nullptr;
}

/// Why `replay` is not the attempt `attempt` has just ended; empty when it is.
std::string mismatch(const Replay& replay, const AttemptRecording& attempt) {
    const ReplayStart& start = replay.start;
    const int level = GameManager::sharedGameManager()->currentLevel;
    // The first check that fails names the reason: a replay of level 3 while the session is on
    // level 4 stops here, and its digest is never computed.
    if (start.level != level || replay.outcome != attempt.outcome)
        return "it is not the attempt that has just ended";
    // Recorded input only leads to the same end on the same level data, so the level is digested
    // again as it is now.
    if (levelDigest(start.level) != start.levelDigest)
        return "level " + std::to_string(start.level) + " has changed since it was recorded";
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    // The window size is rounded before it is compared: a width of 479.6 matches a recorded 480.
    if (std::lround(win.width) != start.widthPoints ||
        std::lround(win.height) != start.heightPoints)
        return "it was recorded on a screen of another size";
    return "";
}

}  // namespace

ReplayWatch::~ReplayWatch() {
    stop();
}

bool ReplayWatch::onResultScreen() {
    return resultScreenAttempt() != nullptr;
}

bool ReplayWatch::start() {
    const LevelView* attempt = resultScreenAttempt();
    if (watching() || !attempt)
        return false;
    const AttemptRecording recording = attempt->recording();
    // The attempt was handed to the writer when its result showed; it may still be on its way.
    ReplayStore::flushShared();
    const std::string path = ReplayStore::lastPath();
    ReplayRead read = readReplayFile(path);
    // A mismatch goes into the same field as a read error, so the one test below logs and refuses
    // both.
    if (read.ok())
        read.error = mismatch(read.replay, recording);
    if (!read.ok()) {
        engine::log("replay %s can not be watched: %s", path.c_str(), read.error.c_str());
        return false;
    }

    // Copied before the coins are changed and before the player sets up its level, since both
    // overwrite these values. The returns above happen earlier and have nothing to undo.
    Saved& saved = saved_;
    const GameState& state = *GameState::sharedGameState();
    std::copy(std::begin(state.scores), std::end(state.scores), saved.scores);
    std::copy(std::begin(state.ownedProducts), std::end(state.ownedProducts), saved.ownedProducts);
    saved.activeWheel = state.activeWheel;
    saved.activeTruck = state.activeTruck;
    saved.coins = state.coins;
    const GameManager& session = *GameManager::sharedGameManager();
    saved.currentLevel = session.currentLevel;
    saved.levelResult = session.levelResult;
    saved.levelScore = session.levelScore;
    saved.failReason = session.failReason;
    randomState::capture(saved.random);
    saved.stepRemainder = stepAccumulator;

    // The watched attempt pays from the balance it started with, as it did.
    GameState::sharedGameState()->coins = recording.startCoins;
    // Read now because the next line moves the replay away, and the log line below still needs the
    // number.
    const int level = read.replay.start.level;
    player_ = std::make_unique<ReplayPlayer>(std::move(read.replay));
    // `player_` is already set here, so `stop` does its full restore even when the level could not
    // be shown.
    if (!player_->startLevel(ReplayPlayer::Takeover::push)) {
        stop();
        return false;
    }
    engine::log("replay: watching the attempt at level %d again", level);
    return true;
}

void ReplayWatch::stop() {
    // Without this check a `stop` with no watch on would write the zeros `saved_` starts with, or
    // the values of an earlier watch, over the live profile.
    if (!player_)
        return;
    GameState& state = *GameState::sharedGameState();
    std::copy(std::begin(saved_.scores), std::end(saved_.scores), state.scores);
    std::copy(std::begin(saved_.ownedProducts), std::end(saved_.ownedProducts),
              state.ownedProducts);
    state.activeWheel = saved_.activeWheel;
    state.activeTruck = saved_.activeTruck;
    state.coins = saved_.coins;
    GameManager& session = *GameManager::sharedGameManager();
    session.currentLevel = saved_.currentLevel;
    session.levelResult = saved_.levelResult;
    session.levelScore = saved_.levelScore;
    session.failReason = saved_.failReason;
    randomState::restore(saved_.random);
    stepAccumulator = saved_.stepRemainder;
    // The profile is as it was before saves are let through again.
    player_.reset();
    // False when there was no scene to return to; the music and the ad are then left as they are.
    if (engine::Director::sharedDirector()->popScene()) {
        // The result screen plays the menu tune under its banner; the watched level did not.
        session.playBgAudio(true);
        showADJNI();
    }
}

void ReplayWatch::beforeFrame() {
    if (!player_)
        return;
    if (!engine::Director::sharedDirector()->hasKeptScene()) {
        // Something else changed the screen; there is no result screen to come back to.
        stop();
        return;
    }
    player_->beforeFrame();
    // The outcome is logged before `stop`, which destroys the player and its `difference` text
    // with it.
    if (player_->finished()) {
        if (player_->matches()) {
            engine::log("replay: the watched attempt ended as it did");
        } else {
            engine::log("replay: the watched attempt ended otherwise: %s",
                        player_->difference().c_str());
        }
        stop();
    }
}

std::optional<double> ReplayWatch::frameTime() const {
    return player_ ? player_->frameTime() : std::nullopt;
}
