// Report section "game": the game layer on show, its clock, goods, truck, physics steps, camera,
// the outcome and every counted event; null on other screens.

#include "data/GameManager.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "host/runner/Report.h"
#include "host/runner/RunnerFeatures.h"
#include "host/runner/RunningScreen.h"
#include "scene/LevelView.h"
#include "scene/PhysicsFingerprint.h"
#include "scene/StepAccumulator.h"

namespace {

// The switch has no default, so a compiler can warn when a new kind is not handled. The "?" is
// left for values outside the three.
const char* eventName(LevelEventKind kind) {
    switch (kind) {
        case LevelEventKind::goodsDropped:
            return "goodsDropped";
        case LevelEventKind::rewardPicked:
            return "rewardPicked";
        case LevelEventKind::goodsScored:
            return "goodsScored";
    }
    return "?";
}

// The caller must have checked that there is a truck; without one the report has no "truck" member
// at all.
void writeTruck(JsonWriter& json, const TruckSnapshot& truck) {
    json.key("truck");
    json.beginObject();
    json.member("x", static_cast<double>(truck.x));
    json.member("y", static_cast<double>(truck.y));
    // Radians counter-clockwise, as the wreck test reads it (not reduced to ±π).
    json.member("angle", static_cast<double>(truck.angle));
    json.member("wrecked", truck.wrecked);
    json.endObject();
}

// The key is written in both cases, with null until the level has ended. The result, reason and
// score come from the shared GameManager, while the goods, coins and clock come from the snapshot.
void writeOutcome(JsonWriter& json, const LevelSnapshot& attempt) {
    const GameManager* manager = GameManager::sharedGameManager();
    json.key("outcome");
    if (!attempt.levelEnded) {
        json.null();
        return;
    }
    json.beginObject();
    json.member("levelResult", static_cast<int>(manager->levelResult));
    json.member("failReason", static_cast<int>(manager->failReason));
    json.member("levelScore", manager->levelScore);
    const bool passed = manager->levelResult != LevelOutcome::failed;
    // A failed attempt reports 0 stars whatever its score; the manager is asked only for a passed
    // one.
    json.member("stars", passed ? manager->getStarsCount(manager->levelScore) : 0);
    json.member("goodsDelivered", attempt.goodsDelivered);
    json.member("coinsFromGoods", attempt.coinsFromGoods);
    json.member("coinsFromRewards", attempt.coinsFromRewards);
    json.member("secondsLeft", attempt.clock);
    json.endObject();
}

// The array holds the first eventCount entries of the snapshot. The total written before it is a
// field of its own, so a reader of the report should not take it for the array's length.
void writeEvents(JsonWriter& json, const LevelSnapshot& attempt) {
    json.member("eventsCounted", attempt.eventsCounted);
    json.key("events");
    json.beginArray();
    for (int i = 0; i < attempt.eventCount; ++i) {
        const LevelEvent& event = attempt.events[i];
        json.beginObject();
        json.member("kind", eventName(event.kind));
        json.member("frame", event.frame);
        json.member("tag", event.tag);
        json.member("coins", event.coins);
        json.member("x", static_cast<double>(event.position.x));
        json.member("y", static_cast<double>(event.position.y));
        json.endObject();
    }
    json.endArray();
}

void writeGame(JsonWriter& json) {
    // dynamic_cast turns a null layer into null, so a missing layer and a layer that is no
    // LevelView both end in the null section.
    const auto* view = dynamic_cast<const LevelView*>(mainLayerOf(shownScene()));
    if (!view) {
        json.null();
        return;
    }
    // Taken once and passed on to the writers below, so the truck, outcome and events all describe
    // the same moment.
    const LevelSnapshot attempt = view->snapshot();
    json.beginObject();
    json.member("level", GameManager::sharedGameManager()->currentLevel);
    json.member("clock", attempt.clock);
    json.member("goodsCount", attempt.goodsCount);
    json.member("goodsLeft", attempt.goodsLeft);
    json.member("pendingGoods", attempt.pendingGoods);
    json.member("score", attempt.score);
    json.member("levelEnded", attempt.levelEnded);
    json.member("destinationX", static_cast<double>(attempt.destinationX));
    if (attempt.truck)
        writeTruck(json, *attempt.truck);
    json.member("motorSpeed", static_cast<double>(attempt.motorSpeed));
    // Read from a variable outside the snapshot, as the level number above is read from the
    // manager.
    json.member("stepAccumulator", stepAccumulator);
    json.member("stepsThisFrame", attempt.stepsThisFrame);
    // A hash of every body's motion after every step up to the result: one number that two
    // builds or processors agree on only if they stepped alike.
    json.member("physicsFingerprint", PhysicsFingerprint::hex(attempt.physicsFingerprint));
    json.member("stripRebuilds", attempt.stripRebuilds);
    json.key("camera");
    json.beginObject();
    json.member("x", static_cast<double>(attempt.cameraX));
    json.member("scale", static_cast<double>(attempt.cameraScale));
    json.endObject();
    writeOutcome(json, attempt);
    writeEvents(json, attempt);
    json.endObject();
}

}  // namespace

// Supplies only the section: the first list is empty, and writeGame is registered under the key
// "game".
RunnerFeatures gameSceneReport() {
    return {{}, {{"game", &writeGame}}};
}
