// Report section "game": the game layer on show, its clock, goods, truck, physics steps, camera,
// the outcome and every counted event; null on other screens.

#include <box2d/box2d.h>

#include "data/GameManager.h"
#include "engine/Scene.h"
#include "host/runner/Report.h"
#include "host/runner/RunnerFeatures.h"
#include "host/runner/RunningScreen.h"
#include "scene/StepAccumulator.h"
#include "scene/Truck.h"
#include "scene/mainSceneLayer.h"

namespace {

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

void writeTruck(JsonWriter& json, const Truck& truck) {
    json.key("truck");
    json.beginObject();
    json.member("x", static_cast<double>(truck.getPositionX()));
    json.member("y", static_cast<double>(truck.getPositionY()));
    // Radians counter-clockwise, as the wreck test reads it (not reduced to ±π).
    json.member("angle", static_cast<double>(truck.body ? truck.body->GetAngle() : 0));
    json.member("wrecked", truck.destroyed());
    json.endObject();
}

void writeOutcome(JsonWriter& json, const mainSceneLayer& layer) {
    const GameManager* manager = GameManager::sharedGameManager();
    json.key("outcome");
    if (!layer.levelEnded) {
        json.null();
        return;
    }
    json.beginObject();
    json.member("levelResult", static_cast<int>(manager->levelResult));
    json.member("failReason", static_cast<int>(manager->failReason));
    json.member("levelScore", manager->levelScore);
    const bool passed = manager->levelResult != LevelOutcome::failed;
    json.member("stars", passed ? manager->getStarsCount(manager->levelScore) : 0);
    json.member("goodsDelivered", layer.goodsDelivered);
    json.member("coinsFromGoods", layer.coinsFromGoods);
    json.member("coinsFromRewards", layer.coinsFromRewards);
    json.member("secondsLeft", layer.clock);
    json.endObject();
}

void writeEvents(JsonWriter& json, const mainSceneLayer& layer) {
    json.member("eventsCounted", layer.levelEventsCounted());
    json.key("events");
    json.beginArray();
    for (int i = 0; i < layer.levelEventCount(); ++i) {
        const LevelEvent& event = layer.levelEvents()[i];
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
    auto* layer = dynamic_cast<mainSceneLayer*>(mainLayerOf(shownScene()));
    if (!layer) {
        json.null();
        return;
    }
    json.beginObject();
    json.member("level", GameManager::sharedGameManager()->currentLevel);
    json.member("clock", layer->clock);
    json.member("goodsCount", layer->goodsCount);
    json.member("goodsLeft", layer->goodsLeft);
    json.member("pendingGoods", layer->pendingGoodsCount);
    json.member("score", layer->score);
    json.member("levelEnded", layer->levelEnded);
    json.member("destinationX", static_cast<double>(layer->destinationX));
    if (layer->truck)
        writeTruck(json, *layer->truck);
    json.member("motorSpeed", static_cast<double>(layer->motorSpeed));
    json.member("stepAccumulator", stepAccumulator);
    json.member("stepsThisFrame", layer->stepsThisFrame);
    // A hash of every body's motion after every step up to the result: one number that two
    // builds or processors agree on only if they stepped alike.
    json.member("physicsFingerprint", PhysicsFingerprint::hex(layer->physicsFingerprint.value()));
    json.member("stripRebuilds", layer->stripRebuildCount);
    json.key("camera");
    json.beginObject();
    json.member("x", static_cast<double>(layer->cameraX));
    json.member("scale", static_cast<double>(layer->getScale()));
    json.endObject();
    writeOutcome(json, *layer);
    writeEvents(json, *layer);
    json.endObject();
}

}  // namespace

RunnerFeatures gameSceneReport() {
    return {{}, {{"game", &writeGame}}};
}
