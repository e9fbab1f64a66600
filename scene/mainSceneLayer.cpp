// The level build order, the frame loop, the clock, the camera and input.

#include "scene/mainSceneLayer.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/HostBridge.h"
#include "data/RandomState.h"
#include "data/ReplayStore.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FrameCounter.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "scene/AttemptRecorder.h"
#include "scene/Box2DSprite.h"
#include "scene/ContactListener.h"
#include "scene/FilledPolygon.h"
#include "scene/GameHud.h"
#include "scene/GhostTruck.h"
#include "scene/ObjectTags.h"
#include "scene/StepAccumulator.h"
#include "scene/Truck.h"
#include "scene/WorldScale.h"
#include "scene/mainSceneGround.h"
#include "scene/particleFlower.h"

namespace {

void playEffect(const char* file) {
    engine::AudioEngine::shared().playEffect(file);
}

// Filter, wraps: the border texture repeats along the hill and is clamped across it.
void setBorderTexParameters(engine::Texture2D* texture) {
    texture->setTexParameters(engine::TexFilter::linear, engine::TexFilter::linear,
                              engine::TexWrap::repeat, engine::TexWrap::clampToEdge);
}

}  // namespace

// The session takes the window size here, so the director must know it before a layer is
// constructed.
mainSceneLayer::mainSceneLayer() : session(engine::Director::sharedDirector()->getWinSize()) {}

mainSceneLayer::~mainSceneLayer() {
    engine::log("mainSceneLayer dealloc");
    engine::releaseAndClear(truck);
    // Deleting the world takes every body and joint with it.
    session.world.reset();
    // The world holds its listener by raw pointer, so the listener is freed after the world.
    session.contactListener.reset();
    engine::releaseAndClear(hillTexture);
    engine::releaseAndClear(terrainSprite);
    engine::releaseAndClear(rewardEffect);
}

// Must run on a finished object, not from a constructor, because `createLevel` and `createModules`
// are virtual and a derived layer supplies the level through them. The order of the steps matters:
// the hill line is stretched once the level has added it, and the truck is placed by a hill point,
// so it comes after that. Steps that draw random numbers must also keep their order, or a replay
// started from the same state would build a different level.
bool mainSceneLayer::initWithGround(mainSceneGround* ground, int levelNumber) {
    if (!engine::Layer::init())
        return false;
    session.level = levelNumber;
    setCoversBelow(true);
    // Before the level draws its cargo and coins, so that a replay draws the same.
    randomState::capture(startRandomState);
    startCoins = GameState::sharedGameState()->getCoins();
    GameManager::sharedGameManager()->playBgAudio(false);

    background = ground;
    session.stretchX = 2.0f;
    session.stretchY = 1.5f;
    // No hill point has index −1, so the first `updateVisibleStrip` finds a changed span and
    // builds the fill and border.
    strip.builtStart = -1;
    strip.builtEnd = -1;
    session.hillVertexCount = 1;  // entry 0 waits for the level's flat start
    // Without the picture `terrainSprite` stays null, and `draw` then leaves the border out.
    if (engine::Sprite* sprite = engine::Sprite::create("terrain1.png")) {
        setBorderTexParameters(sprite->getTexture());
        engine::assignRetained(terrainSprite, sprite);
    }

    session.initWorld();
    session.createGround();
    createLevel();
    session.stretchHillVertices(session.stretchX, session.stretchY);
    createBackground();
    session.insertSideHillVertices();
    insertStaticGroundObjects();
    generateWayPoints();
    updateVisibleStrip();
    session.createWall();
    createTruck();
    session.createModuleBody();
    createModules();
    session.resetBox2DBodyWhole();
    createShelf();

    // The two products add up: a limit of 60 with both owned starts the clock at 150. This has to
    // be settled before `startRecording`, which hands the clock to the recorder.
    session.clock = GameManager::sharedGameManager()->getLevelParam(session.level).timeLimit;
    GameState* state = GameState::sharedGameState();
    if (state->havingProduct(32))
        session.clock += 30;
    if (state->havingProduct(33))
        session.clock += 60;

    startRecording();
    // An interval of 0 means once per frame. Both timers start after `startRecording`, so the
    // recorder is there for their first call.
    schedule(&mainSceneLayer::tick, 0.0f);
    schedule(&mainSceneLayer::clockIt, 1.0f);
    setTouchEnabled(true);
    setAccelerometerEnabled(true);
    hideADJNI();
    return true;
}

void mainSceneLayer::createTruck() {
    const float winWidth = engine::Director::sharedDirector()->getWinSize().width;
    const engine::Point start(winWidth * 0.25f, session.hillVertices[1].y + 80);
    engine::assignRetained(truck, Truck::create());
    // The sprite describes the bodies, the session makes them, and `showBodies` then ties them to
    // the sprites. If the sprite fails to initialise, the session gets a truck without bodies, but
    // the node still joins the layer, because the frame loop and camera use `truck` without a null
    // check.
    if (truck->initWithProfile(start)) {
        session.createTruck(truck->bodyBuild(), truck->getContentSize().width);
        truck->showBodies(session.truck.parts);
    } else {
        session.placeUnbuiltTruck();
    }
    addChild(truck, -10, truckBodyTag);
    // Wheels are children of the layer, not of the truck, so `syncSprites` can give them level
    // positions straight from their bodies.
    if (truck->leftWheel)
        addChild(truck->leftWheel, -10, leftWheelTag);
    if (truck->rightWheel)
        addChild(truck->rightWheel, -10, rightWheelTag);
}

void mainSceneLayer::createLevel() {
    engine::log("mainscenelayer createlevel");
}

void mainSceneLayer::createModules() {
    engine::log("mainscenelayer createmodules");
}

void mainSceneLayer::startRecording() {
    ReplayStore& store = ReplayStore::shared();
    // No ghost runs while a replay is being watched, nor on a level played from a file.
    if (!store.watching() && store.ghostEnabled() && !levelFileName()) {
        if (const Replay* best = store.best(session.level, contentDigest())) {
            ghost = GhostTruck::create(*best);
            // Behind the truck, which stands at -10.
            if (ghost) {
                addChild(ghost, -11);
                engine::log("ghost of the best run: score %d, %d s left", best->outcome.score,
                            best->outcome.secondsLeft);
            }
        }
    }
    GameState* state = GameState::sharedGameState();
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    ReplayStart start;
    start.gameVersion = store.gameVersion();
    start.level = session.level;
    // Kept within 0 to 255, the range of one byte: −1 is recorded as 0 and 300 as 255.
    start.truck = std::clamp(state->activeTruck, 0, 255);
    start.wheels = std::clamp(state->activeWheel, 0, 255);
    start.timeCard32 = state->havingProduct(32);
    start.timeCard33 = state->havingProduct(33);
    start.levelDigest = contentDigest();
    // Uses the state saved at the start of the build, not the current one, which the level's own
    // draws have moved on since.
    for (int i = 0; i < 3; ++i)
        start.randomState[i] = startRandomState[i];
    start.widthPoints = static_cast<int>(std::lround(win.width));
    start.heightPoints = static_cast<int>(std::lround(win.height));
    recorder = std::make_unique<AttemptRecorder>();
    recorder->begin(start, session.clock);
    // The state after the build is the first settled one, against which the next check can be
    // held.
    std::uint16_t built[3];
    randomState::capture(built);
    recorder->randomSettled(built);
}

// Callers test `recorder` first. Checks come in pairs around a callback: the state is reported as
// settled when one finishes and checked when the next begins, so a difference between the two
// means that a random number was drawn somewhere in between.
void mainSceneLayer::checkRandom(bool settled) {
    std::uint16_t state[3];
    randomState::capture(state);
    if (settled) {
        recorder->randomSettled(state);
    } else {
        recorder->randomChecked(state);
    }
}

// Physics gets `dt`, while the recorder and `levelSeconds` use the director's frame time. The
// recorder sees the step accumulator on both sides of `runFrame`, and the ghost moves last so that
// it is shown at the level time just reached.
void mainSceneLayer::tick(float dt) {
    const double frameTime = engine::Director::sharedDirector()->frameTime();
    if (recorder) {
        recorder->frameStarted(frameTime, stepAccumulator);
        checkRandom(false);
    }
    runFrame(dt);
    ++frameRuns;
    levelSeconds += frameTime;
    // The fraction of the way covered: 2500 of 10000 points gives 0.25. Without a destination it
    // stays 0 instead of dividing by zero.
    const float progress =
        session.destinationX > 0 ? truck->getPositionX() / session.destinationX : 0;
    if (recorder) {
        recorder->frameEnded(currentPose(), progress, stepAccumulator);
        checkRandom(true);
    }
    if (ghost)
        followGhost(progress);
}

void mainSceneLayer::followGhost(float progress) {
    ghost->showAt(static_cast<float>(levelSeconds));
    // A loop, since one frame may pass more than one mark. With one quarter reached, the next mark
    // is 0.5. The count goes up even when nothing is shown, so a quarter is reported at most once,
    // though the truck may roll back and cross it again.
    while (quartersReached < replayFormat::splitCount &&
           progress >= 0.25f * static_cast<float>(quartersReached + 1)) {
        const float ghostSeconds = ghost->splits()[quartersReached];
        ++quartersReached;
        // A negative split is skipped. The difference is positive when the player is behind: 12.5
        // s against the ghost's 11 s shows 1.5.
        if (ghostSeconds >= 0 && hud && !session.levelEnded)
            hud->showGhostSplit(static_cast<float>(levelSeconds) - ghostSeconds);
    }
}

void mainSceneLayer::runFrame(float dt) {
    const SessionStep step = session.step(session.input, dt, engine::frameNumber());
    if (step.infoDue && hud) {
        const int requiredGoods =
            GameManager::sharedGameManager()->getLevelParam(session.level).requiredGoods;
        hud->setInfo(step.goodsLeftShown, requiredGoods, session.clock);
    }
    react(step.events);
    // On the frame that ends the level, sprites, camera and way bar keep their previous places.
    if (step.endedNow)
        return;
    // The order carries data: the camera reads the truck sprite's position set here, and the
    // visible strip then follows the camera.
    syncSprites();
    followTruck();
    updateVisibleStrip();
    if (hud)
        hud->setWay(truck->getPositionX() / session.destinationX);
}

void mainSceneLayer::syncSprites() {
    // The result tells `moveAndTurn` whether there is a body to take an angle from. Null sprites,
    // such as picked rewards and absent wheels, are passed over.
    auto moveToBody = [](Box2DSprite* sprite) {
        if (!sprite || !sprite->body)
            return false;
        sprite->setPosition(toPoints(sprite->body->GetPosition()));
        return true;
    };
    auto moveAndTurn = [&moveToBody](Box2DSprite* sprite) {
        if (moveToBody(sprite))
            sprite->setRotation(toSpriteRotation(sprite->body->GetAngle()));
    };
    moveAndTurn(truck);
    moveAndTurn(truck->leftWheel);
    moveAndTurn(truck->rightWheel);
    for (int i = 0; i < session.goods.count; ++i)
        moveAndTurn(goodsSprites[i]);
    moveAndTurn(shelf);
    // Rewards spin on their own; their bodies never turn.
    for (Box2DSprite* reward : rewardSprites)
        moveToBody(reward);
}

void mainSceneLayer::followTruck() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const engine::Point t = truck->getPosition();
    // Keeps the truck a quarter of the window from the left, within the level's ends. With a
    // window of 480 and a destination at 10000, a truck at 1000 gives −880, one at 100 gives 0,
    // and one at 9900 is held at −9520.
    float x = std::min(win.width * 0.25f - t.x, 0.0f);
    x = std::max(x, win.width - session.destinationX);
    const float y = std::min(win.height * 0.5f - t.y, 0.0f);
    background->setPosition(x, y);

    float scale = 1;
    // Within one and a half windows of the destination the scale grows by 3 % a frame instead of
    // following the height, so from 0.75 it takes ten frames to reach 1.
    if (t.x > session.destinationX - 1.5f * win.width) {
        // Near the end the view zooms back in.
        scale = std::clamp(getScale() * 1.03f, 0.75f, 1.0f);
    } else if (t.y > 0) {
        // Zooms out so that a high truck stays near mid-window: at a height of 320, a truck at 200
        // gives 0.8, one at 100 is capped at 1 and one at 400 is held at 0.75. The test for `t.y >
        // 0` also rules out dividing by zero.
        scale = std::clamp(win.height * 0.5f / t.y, 0.75f, 1.0f);
    }
    setScale(scale);
    // The layer's position is applied after its scale, so the offset must be scaled too; otherwise
    // level x `cameraX` would not land on the window's left edge.
    setPosition(x * scale, y * scale);
    cameraX = -x;
}

void mainSceneLayer::clockIt(float elapsed) {
    if (recorder)
        checkRandom(false);
    // Dropping goods may draw random numbers, so the drop sits between the two checks.
    createGoods();
    session.tickClock();
    if (recorder)
        checkRandom(true);
}

void mainSceneLayer::touchesBegan(const engine::TouchSet& touches) {
    if (recorder && !touches.empty())
        recorder->touchBegan(touches.front()->getLocation());
    if (touches.empty())
        return;
    const float winWidth = engine::Director::sharedDirector()->getWinSize().width;
    // Only the first touch of the set decides the side, and a touch exactly in the middle counts
    // as the right half. One press can return several cues, which are played in order.
    const SessionPress pressed = session.press(touches.front()->getLocation().x < winWidth * 0.5f);
    for (PressCue cue : pressed) {
        switch (cue) {
            case PressCue::accelerate:
                playEffect("accel.mp3");
                break;
            case PressCue::engine:
                playEffect("engine.mp3");
                break;
            case PressCue::dirt:
                truck->showDirty();
                break;
            case PressCue::brake:
                playEffect("brake.mp3");
                truck->brakeWithLight();
                break;
        }
    }
}

void mainSceneLayer::touchesMoved(const engine::TouchSet& touches) {}

void mainSceneLayer::touchesEnded(const engine::TouchSet& touches) {
    // Recorded before the test for the level's end, so the recording also has releases that no
    // longer affect play.
    if (recorder && !touches.empty())
        recorder->touchesEnded(touches.front()->getLocation());
    if (session.levelEnded)
        return;
    // Lifting a finger lets go of both halves, even if another finger is still down.
    session.input.left = false;
    session.input.right = false;
}

void mainSceneLayer::didAccelerate(const engine::Acceleration& acceleration) {
    if (recorder)
        recorder->tilt(acceleration.x);
    session.tilt(acceleration.x);
}

void mainSceneLayer::draw(engine::Renderer& renderer) {
    if (!terrainSprite || session.hillVertexCount == 0)
        return;
    engine::Texture2D* texture = terrainSprite->getTexture();
    setBorderTexParameters(texture);
    renderer.bindTexture(texture);
    renderer.setColorArrayEnabled(false);
    // The renderer is given bare float pointers to the first x, so points must be packed pairs of
    // floats with no padding between them.
    static_assert(sizeof(engine::Point) == 2 * sizeof(float));
    renderer.drawTriangles(&strip.borderVertices[0].x, &strip.borderTexCoords[0].x,
                           strip.borderCount);
    // The border is drawn without colours per corner; the array is switched on again for whatever
    // draws next.
    renderer.setColorArrayEnabled(true);
}

// Plain values such as the clock and score are copied, but `world`, `bodies` and `truckBodies`
// point into the live session, so a snapshot must not be used after the layer is gone.
LevelSnapshot mainSceneLayer::snapshot() const {
    LevelSnapshot s;
    s.clock = session.clock;
    s.score = session.score;
    s.goodsCount = session.goods.count;
    s.goodsLeft = session.goodsLeft;
    s.pendingGoods = session.pendingGoodsCount;
    s.pendingGoodsTypes = session.pendingGoods;
    s.levelEnded = session.levelEnded;
    s.destinationX = session.destinationX;
    // Until the session has a truck, `truck` and `truckBodies` keep their defaults. A truck
    // without a chassis body reports angle 0.
    if (session.truck.present) {
        const TruckBodies& parts = session.truck.parts;
        TruckSnapshot t;
        t.x = session.truck.position.x;
        t.y = session.truck.position.y;
        t.angle = parts.chassis ? parts.chassis->GetAngle() : 0;
        t.wrecked = parts.wrecked();
        s.truck = t;
        s.truckBodies = &parts;
    }
    s.motorSpeed = session.motorSpeed;
    s.stepsThisFrame = session.stepsThisFrame;
    s.physicsFingerprint = session.physicsFingerprint.value();
    s.stripRebuilds = strip.rebuilds;
    s.stripStart = strip.start;
    s.stripEnd = strip.end;
    s.borderCorners = strip.borderCount;
    s.cameraX = cameraX;
    s.cameraScale = getScale();
    s.goodsDelivered = session.tally.goodsDelivered;
    s.coinsFromGoods = session.tally.coinsFromGoods;
    s.coinsFromRewards = session.tally.coinsFromRewards;
    s.events = session.levelEvents();
    s.eventCount = session.levelEventCount();
    s.eventsCounted = session.levelEventsCounted();
    s.wayPoints = wayPoints;
    s.wayPointCount = wayPointCount;
    s.levelFileName = levelFileName();
    if (ghost)
        s.ghostSecondsLeft = ghost->secondsLeft();
    s.id = this;
    s.truckNode = truck;
    s.shelf = shelf;
    s.goodsSprites = goodsSprites;
    s.hillVertices = session.hillVertices;
    s.hillVertexCount = session.hillVertexCount;
    s.world = session.world.get();
    s.moduleBody = session.bodies.module;
    s.bodies = &session.bodies;
    s.layerPosition = getPosition();
    return s;
}

AttemptRecording mainSceneLayer::recording() const {
    AttemptRecording r;
    r.frameRuns = frameRuns;
    r.recorder = recorder.get();
    r.ended = attemptEnded;
    r.outcome = attemptOutcome;
    // Null until the attempt is stored. This pointer and the recorder's still belong to the layer.
    r.playedAttempt = playedAttempt ? &*playedAttempt : nullptr;
    r.startCoins = startCoins;
    r.hud = hud;
    return r;
}

// True only for the call that ended the level, so a caller can act on it once. It sets just the
// flag; showing a result or closing the recording is not started from here.
bool mainSceneLayer::endByPlayer() {
    if (session.levelEnded)
        return false;
    session.levelEnded = true;
    return true;
}
