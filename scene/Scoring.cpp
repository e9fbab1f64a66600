// What the game layer does when the session's rules decide, and how an attempt ends: sounds,
// coins, the HUD, the flight of delivered goods into the truck, the failed level's repair fee,
// the passed level's profile, the result, and the recorded attempt handed to the replay store.

#include <box2d/box2d.h>

#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/ReplayStore.h"
#include "data/UserLevelScores.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/FrameCounter.h"
#include "engine/Log.h"
#include "scene/AttemptRecorder.h"
#include "scene/Box2DSprite.h"
#include "scene/GameHud.h"
#include "scene/Truck.h"
#include "scene/WorldScale.h"
#include "scene/mainSceneLayer.h"
#include "scene/particleFlower.h"

namespace {

constexpr int kRepairFee = 10;
constexpr float kResultDelay = 2.0f;
constexpr int kRewardBurstParticles = 15;
constexpr int kLastLevel = 50;

}  // namespace

// Applies the contact rule on its own, outside step. handleContacts empties the pair list when it
// has processed it, so the next step does not handle the same contacts twice.
void mainSceneLayer::handleCollision() {
    SessionEvents events;
    session.handleContacts(events, engine::frameNumber());
    react(events);
}

// One turn of the delivery chain: a goodsScored event starts a flight that calls this again when
// it lands, until passed ends the chain.
void mainSceneLayer::checkScores() {
    react(session.deliverNext(engine::frameNumber()));
}

// Events are handled in the order the rules added them, so the arrival beep comes before the first
// item's flight, and the time-out notice before the failure.
void mainSceneLayer::react(const SessionEvents& events) {
    for (const SessionEvent& event : events) {
        switch (event.kind) {
            case SessionEventKind::goodsLost:
                break;
            case SessionEventKind::goodsDropped:
                engine::AudioEngine::shared().playEffect("drop.mp3");
                break;
            case SessionEventKind::rewardPicked:
                showRewardPicked(event);
                break;
            case SessionEventKind::arrived:
                engine::AudioEngine::shared().playEffect("beep.mp3");
                break;
            case SessionEventKind::goodsScored:
                showGoodsScored(event);
                break;
            case SessionEventKind::passed:
                finishPassedLevel();
                break;
            case SessionEventKind::timeUp:
                if (hud)
                    hud->showTimeOut();
                break;
            case SessionEventKind::failed:
                failLevel(event.reason);
                break;
            case SessionEventKind::truckWrecked:
                truck->showWreck();
                break;
        }
    }
}

void mainSceneLayer::showRewardPicked(const SessionEvent& event) {
    // The session has destroyed the coin's body; its sprite goes now.
    Box2DSprite* sprite = nullptr;
    // The slot is emptied as the sprite is taken out, so the list does not keep a pointer to a
    // sprite that is about to be removed.
    if (event.reward >= 0 && static_cast<std::size_t>(event.reward) < rewardSprites.size()) {
        sprite = rewardSprites[static_cast<std::size_t>(event.reward)];
        rewardSprites[static_cast<std::size_t>(event.reward)] = nullptr;
    }
    if (sprite)
        sprite->body = nullptr;
    engine::AudioEngine::shared().playEffect("star.mp3");
    // One particle system serves every coin: the first pick-up creates it, later ones restart it
    // at the new place. Creation can yield null, so each use is guarded.
    if (rewardEffect) {
        rewardEffect->resetSystem();
    } else {
        engine::assignRetained(rewardEffect, particleFlower::create(kRewardBurstParticles));
        if (rewardEffect)
            addChild(rewardEffect, -10);
    }
    if (rewardEffect)
        rewardEffect->setPosition(event.position);
    // The session only tallied these coins; this is where the player's balance grows.
    GameState::sharedGameState()->incCoins(event.coins);
    if (hud)
        hud->changeCoins(toScreen(event.position), event.coins);
    if (sprite)
        removeChild(sprite, true);
}

void mainSceneLayer::showGoodsScored(const SessionEvent& event) {
    Box2DSprite* goods = goodsSprites[event.goods];
    // deliverNext has already destroyed this body, so the sprite must let go of it before anything
    // reads it.
    goods->body = nullptr;
    const engine::Size truckSize = truck->getContentSize();
    // The target is one truck width before the destination, at the height of the truck's position
    // plus its picture's height.
    const engine::Point into(session.destinationX - truckSize.width,
                             truck->getPositionY() + truckSize.height);
    // Each item flies into the truck; the next one is counted when this one has arrived.
    goods->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.2f),
                                  engine::Spawn::create({engine::MoveTo::create(1.0f, into),
                                                         engine::RotateBy::create(1.0f, 360),
                                                         engine::ScaleTo::create(1.0f, 0)}),
                                  engine::CallFunc::create([this] { checkScores(); })}));
    GameState::sharedGameState()->incCoins(event.coins);
    if (hud)
        hud->changeCoins(toScreen(truck->getPosition()), event.coins);
}

// levelResult and levelScore have to be set before endAttempt and lastResult, because the recorded
// outcome and the result screen are drawn from the manager.
void mainSceneLayer::finishPassedLevel() {
    GameManager* manager = GameManager::sharedGameManager();
    GameState* state = GameState::sharedGameState();
    if (levelFileName()) {
        // A level file's play ends here: no score, no level opened, and no next level to
        // offer, as after the last one.
        manager->levelResult = LevelOutcome::lastLevelPassed;
        manager->levelScore = session.score;
        userLevelScores::keep(levelFileName(), session.score);
        endAttempt();
        if (hud)
            hud->showPassLayer(manager->lastResult());
        return;
    }
    int best = state->getScore(session.level);
    // The unscored mark is not a real score, so it is replaced by 0 before the comparison.
    if (best == profile::unscored)
        best = 0;
    if (best < session.score)
        state->setScore(session.level, session.score);
    if (session.level >= 1 && session.level < kLastLevel) {
        // Only a stored 0 is replaced by the unscored mark, which opens the next level. A level
        // already opened or scored keeps its value, so replaying an earlier level does not erase
        // it.
        if (state->getScore(session.level + 1) == 0)
            state->setScore(session.level + 1, profile::unscored);
        manager->levelResult = LevelOutcome::passed;
    } else if (session.level == kLastLevel) {
        manager->levelResult = LevelOutcome::lastLevelPassed;
    }
    manager->levelScore = session.score;
    endAttempt();
    if (hud)
        hud->showPassLayer(manager->lastResult());
}

// Also closes failed attempts: runDelayedResult calls it after the delay, and lastResult tells the
// HUD which outcome to show.
void mainSceneLayer::passLevel() {
    endAttempt();
    if (hud)
        hud->showPassLayer(GameManager::sharedGameManager()->lastResult());
}

// Without a chassis the default pose is returned. A missing wheel borrows the chassis' position
// and angle, so the pose is complete either way.
GhostPose mainSceneLayer::currentPose() const {
    GhostPose pose;
    const TruckBodies& parts = session.truck.parts;
    if (!parts.chassis)
        return pose;
    const engine::Point chassis = toPoints(parts.chassis->GetPosition());
    pose.x = chassis.x;
    pose.y = chassis.y;
    pose.angle = parts.chassis->GetAngle();
    const b2Body* wheels[2] = {parts.leftWheel, parts.rightWheel};
    for (int w = 0; w < 2; ++w) {
        const b2Body* wheel = wheels[w] ? wheels[w] : parts.chassis;
        const engine::Point at = toPoints(wheel->GetPosition());
        pose.wheelX[w] = at.x;
        pose.wheelY[w] = at.y;
        pose.wheelAngle[w] = wheel->GetAngle();
    }
    return pose;
}

// Runs once per attempt; the flag is set first and later calls return at once. The outcome is read
// from the manager, so callers must store levelResult beforehand.
void mainSceneLayer::endAttempt() {
    if (attemptEnded)
        return;
    attemptEnded = true;
    // The world may go on stepping after this, so the hash is frozen to match the recording that
    // ends here.
    session.freezeFingerprint();
    GameManager* manager = GameManager::sharedGameManager();
    attemptOutcome.result = static_cast<int>(manager->levelResult);
    // The manager's failReason is used only for a failure; otherwise 0 is recorded, so a reason
    // left from an earlier attempt cannot slip in.
    attemptOutcome.failReason =
        manager->levelResult == LevelOutcome::failed ? static_cast<int>(manager->failReason) : 0;
    attemptOutcome.score = session.score;
    attemptOutcome.secondsLeft = session.clock;
    attemptOutcome.goodsDelivered = session.tally.goodsDelivered;
    const GhostPose pose = currentPose();
    attemptOutcome.chassisX = pose.x;
    attemptOutcome.chassisY = pose.y;
    Replay replay;
    if (recorder && recorder->end(attemptOutcome, session.physicsFingerprint.value(), replay)) {
        // A watched attempt stays with this layer and is not put in the store. Otherwise a level
        // file's replay is filed under its name, and a built-in level's is kept along with whether
        // it was passed.
        if (ReplayStore::shared().watching()) {
            playedAttempt = std::move(replay);
        } else if (levelFileName()) {
            ReplayStore::shared().keepCustom(replay, levelFileName());
        } else {
            ReplayStore::shared().keep(replay, manager->levelResult != LevelOutcome::failed);
        }
    }
}

// Stores the outcome now but does not end the attempt. endAttempt follows through passLevel after
// kResultDelay, so the world steps of those 2 seconds still enter the fingerprint.
void mainSceneLayer::failLevel(FailReason reason) {
    GameManager* manager = GameManager::sharedGameManager();
    manager->levelResult = LevelOutcome::failed;
    manager->failReason = reason;
    if (reason == FailReason::truckWrecked)
        chargeRepairFee();
    runDelayedResult();
}

void mainSceneLayer::chargeRepairFee() {
    // A truck that could not be built (its picture is missing) was never wrecked by the
    // player; a broken install must not cost coins.
    if (!session.truck.parts.chassis)
        return;
    // A negative result from decCoins is treated as unable to pay: the HUD shows no deduction and
    // the failure goes on as usual.
    if (GameState::sharedGameState()->decCoins(kRepairFee) >= 0) {
        if (hud)
            hud->changeCoins(toScreen(truck->getPosition()), -kRepairFee);
    } else {
        engine::log("No nomey pay for repairing.");
    }
}

void mainSceneLayer::runDelayedResult() {
    runAction(engine::Sequence::create({engine::DelayTime::create(kResultDelay),
                                        engine::CallFunc::create([this] { passLevel(); })}));
}

// Scales first, then shifts: at scale 0.5 and layer position (10, 20), level point (200, 100)
// lands at (110, 70).
engine::Point mainSceneLayer::toScreen(engine::Point levelPoint) const {
    return levelPoint * getScale() + getPosition();
}
