#pragma once

#include <algorithm>
#include <memory>

#include "engine/Types.h"
#include "scene/LevelEvent.h"
#include "scene/PhysicsFingerprint.h"

class b2Body;
class b2EdgeShape;
class b2World;
struct b2FixtureDef;
struct b2Vec2;

class ContactListener;
class LevelBuildObserver;
class Truck;

/// Capacities of the session's and the layer's fixed arrays; the level content stays within
/// them.
namespace sceneLimits {
constexpr int hillPoints = 1000;
constexpr int borderCorners = 4000;
constexpr int wayPoints = 1000;
constexpr int goods = 16;
constexpr int pendingGoods = 16;
/// Goods types 1..20.
constexpr int goodsTypes = 20;
/// A strip outline is the strip's hill points plus at most three closing corners.
constexpr int outlinePoints = hillPoints + 3;
/// Counted events kept for the report; later ones are only counted.
constexpr int levelEvents = 128;
}  // namespace sceneLimits

/// The player's hold on the truck in one frame: which half of the screen a finger presses.
struct SessionInput {
    bool left = false;   ///< brake and reverse
    bool right = false;  ///< drive
};

/// What one `LevelSession::step` did.
struct SessionStep {
    int physicsSteps = 0;   ///< fixed world steps taken
    int eventsCounted = 0;  ///< every event counted so far, this frame's included
};

/// One attempt at a level without its view: the physics world with the hill line, the ground,
/// wall and module bodies, the throttle, the level clock, the score, the goods queue and the
/// counted events. It needs no node, director or renderer: the game layer (`mainSceneLayer`)
/// builds the sprites over it, feeds it the player's input and draws it. Positions are level
/// points (y up) unless a name says metres.
///
/// Old names (the fields and builders were once the game layer's, read as `layer->clock`):
/// `mainSceneLayer::initWorld`, `createGround`, `generateHillsFromVerts`,
/// `stretchHillVertices`, `resetBox2DBodyWhole`, `createWall`,
/// `createModuleBody`, `addGoodsRand`, `addGoods` and `levelEvents` are this class's;
/// `leftPressed`/`rightPressed` are `input.left`/`input.right`; `clockIt`'s count-down is
/// `tickClock`; `applyThrottle` and `stepPhysics` are `step`; `insertSideHillVertice` is
/// `insertSideHillVertices`. The outcomes `levelOutcome::passed`
/// … are `LevelOutcome` and `FailReason` (data/GameManager.h); `Truck::Destroyed` is
/// `destroyed`, `GameHud::ChangeCoins` `changeCoins`, `GetStarsCount` `getStarsCount`,
/// `Triangulate::Process`/`Area`/`Snip`/`InsideTriangle` `process`/`area`/`snip`/
/// `insideTriangle`, `PurchaseLayer::UpdatePrice` `updatePrice`.
class LevelSession {
  public:
    /// A session for a window of `window` points (the ground's gap bridging and the walls'
    /// height go by it); nothing built yet.
    explicit LevelSession(engine::Size window = {});
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // Building, in the level's order (HillLine.cpp).
    /// Creates `world` (gravity (0, −10) m/s²) and registers `contactListener` with it.
    void initWorld();
    /// Makes `groundBody`, a static body without fixtures.
    void createGround();
    /// Appends one ground piece: `vertices` in metres relative to the frame centre, the frame
    /// in points. Long gaps are bridged by points at most W/16 apart.
    void generateHillsFromVerts(const b2Vec2* vertices, int count, engine::Size frameSize);
    /// Scales every hill point and `destinationX`.
    void stretchHillVertices(float sx, float sy);
    /// Levels both ends of the hill line: point 0 at x 0, a last point at `destinationX`.
    void insertSideHillVertices();
    /// Rebuilds `hillBody` with one edge per hill segment that is not a pit.
    void resetBox2DBodyWhole();
    /// Makes `wallBody` with vertical walls at x 0 and at `destinationX`.
    void createWall();
    /// Makes `moduleBody`, the static body of every module's edges.
    void createModuleBody();
    /// Solid ground for the hill and the modules: friction 1, category 1, collides with all.
    static b2FixtureDef groundEdgeFixture(const b2EdgeShape* edge);

    // The goods queue and the rules (LevelSession.cpp).
    /// Queues `n` goods of random types (lrand48) for `level`.
    void addGoodsRand(int n);
    /// Queues one goods type; ignored when the queue is full.
    void addGoods(int type);
    /// Takes the most recently queued goods type off the queue; 0 when it is empty.
    int takePendingGoods();
    /// The clock's second: counts it down unless the level has ended.
    void tickClock();
    /// One frame: the throttle follows `input` (and drives `truck`, if any), then the world
    /// takes the fixed steps `dt` seconds (plus the carried remainder) hold.
    SessionStep step(const SessionInput& input, float dt);
    /// From now on the steps no longer change `physicsFingerprint` (the attempt has ended).
    void freezeFingerprint() { fingerprintFrozen_ = true; }
    /// Records one counted event at frame `frame`.
    void noteEvent(LevelEventKind kind, int frame, int tag, int coins, engine::Point position);
    /// The counted events kept so far, in order: the first `sceneLimits::levelEvents`.
    const LevelEvent* levelEvents() const { return eventLog_; }
    int levelEventCount() const { return std::min(eventTotal_, sceneLimits::levelEvents); }
    /// Every event counted, kept or not.
    int levelEventsCounted() const { return eventTotal_; }

    std::unique_ptr<b2World> world;
    std::unique_ptr<ContactListener> contactListener;
    /// The game layer's truck, whose motors the throttle drives; not owned, null until built.
    Truck* truck = nullptr;
    engine::Size window;  ///< points
    int level = 0;        ///< 1..50
    engine::Point hillVertices[sceneLimits::hillPoints] = {};
    int hillVertexCount = 0;
    float destinationX = 0;
    float stretchX = 0;  ///< the hill line's scale once its pieces are in
    float stretchY = 0;
    b2Body* groundBody = nullptr;
    b2Body* wallBody = nullptr;
    b2Body* hillBody = nullptr;
    b2Body* moduleBody = nullptr;
    SessionInput input;    ///< what the player holds now
    float motorSpeed = 0;  ///< rad/s; negative drives right
    int clock = 0;         ///< seconds left
    int goodsLeft = 0;
    bool levelEnded = false;
    int score = 0;
    int pendingGoods[sceneLimits::pendingGoods] = {};
    int pendingGoodsCount = 0;
    int stepsThisFrame = 0;  ///< world steps taken by the last frame
    /// Every world step of the attempt, from the first frame to the result.
    PhysicsFingerprint physicsFingerprint;
    int goodsDelivered = 0;  ///< items scored at the destination
    int coinsFromGoods = 0;
    int coinsFromRewards = 0;
    LevelBuildObserver* buildObserver = nullptr;  ///< not owned; null in the game

  private:
    bool fingerprintFrozen_ = false;
    LevelEvent eventLog_[sceneLimits::levelEvents] = {};
    int eventTotal_ = 0;
};
