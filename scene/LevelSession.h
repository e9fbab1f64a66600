#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/Types.h"
#include "scene/LevelEvent.h"
#include "scene/PhysicsFingerprint.h"
#include "scene/SessionEvent.h"
#include "scene/TruckBodies.h"

class b2Body;
class b2EdgeShape;
class b2World;
struct b2FixtureDef;
struct b2Vec2;

class ContactListener;
class LevelBuildObserver;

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

/// What a press showed beside the half it holds, in the order the view plays it.
enum class PressCue : std::uint8_t {
    accelerate,  ///< a truck at rest got its kick
    engine,      ///< a moving truck revs
    dirt,        ///< the kick forward spun the rear wheel on the ground
    brake,       ///< the press works against the motors
};

/// The cues of one press.
struct SessionPress {
    PressCue cues[4] = {};
    int count = 0;
    void add(PressCue cue) { cues[count++] = cue; }
    const PressCue* begin() const { return cues; }
    const PressCue* end() const { return cues + count; }
};

/// What one `LevelSession::step` did.
struct SessionStep {
    int physicsSteps = 0;   ///< fixed world steps taken
    int eventsCounted = 0;  ///< every event counted so far, this frame's included
    /// The attempt ended this frame; the world was not stepped.
    bool endedNow = false;
    /// The HUD's goods and clock figures are due, with goods left as the lost-goods scan left
    /// them, before this frame's contacts (`goodsLeftShown`).
    bool infoDue = false;
    int goodsLeftShown = 0;
    SessionEvents events;  ///< the rules' decisions this frame, in order
};

/// One goods item as the rules see it; the game layer's goods sprite of the same index draws it.
struct SessionGoods {
    b2Body* body = nullptr;  ///< owned by the world; null once the item is scored
    int tag = 0;             ///< object tag: goods type + `goodsTagBase`
    bool lost = false;       ///< counted lost (dropped or left behind)
    engine::Point position;  ///< level points, the body's after each step
};

/// The goods on the shelf, in the truck or lost, in the order they were made.
struct SessionGoodsList {
    SessionGoods items[sceneLimits::goods] = {};
    int count = 0;
};

/// The level's static bodies, owned by the world; null until built.
struct SessionBodies {
    b2Body* ground = nullptr;  ///< a static body without fixtures
    b2Body* wall = nullptr;    ///< the walls at both ends
    b2Body* hill = nullptr;    ///< one edge per hill segment that is not a pit
    b2Body* module = nullptr;  ///< every terrain module's edges
    b2Body* shelf = nullptr;   ///< the loading chute's plank
};

/// The level's truck as the rules see it.
struct SessionTruck {
    /// The level has a truck; false only where a test builds none (then nothing arrives).
    bool present = false;
    /// Its bodies; null when it could not be built, and then it counts as wrecked.
    TruckBodies parts;
    float length = 0;        ///< the chassis picture's width, points
    engine::Point position;  ///< the chassis', points: where it was built, then after each step
};

/// What the attempt has earned, for the report and the replay.
struct SessionTally {
    int goodsDelivered = 0;  ///< items scored at the destination
    int coinsFromGoods = 0;
    int coinsFromRewards = 0;
};

/// One attempt at a level without its view: the physics world with the hill line, the truck, the
/// ground, wall and module bodies, the throttle, the level clock, the score, the goods, the counted
/// events and the rules that end the attempt; `step` returns what the rules decided. It needs no
/// node, director or renderer: the game layer (`mainSceneLayer`) builds the sprites over it, feeds
/// it the player's input and draws it. Positions are level points (y up) unless a name says metres.
///
/// Old names (the fields and builders were once the game layer's, read as `layer->clock`):
/// `mainSceneLayer::initWorld`, `createGround`, `generateHillsFromVerts`,
/// `stretchHillVertices`, `resetBox2DBodyWhole`, `createWall`,
/// `createModuleBody`, `addGoodsRand`, `addGoods` and `levelEvents` are this class's;
/// `leftPressed`/`rightPressed` are `input.left`/`input.right`; `clockIt`'s count-down is
/// `tickClock`; `applyThrottle` and `stepPhysics` are `step`; `insertSideHillVertice` is
/// `insertSideHillVertices`; the game layer's
/// `endOfLevelTests`, `lostGoodsScan`, `reallyLeftGoods`, `coastAfterTheEnd` and the
/// deciding half of `handleCollision` and `checkScores` are `endOfLevelTests`,
/// `scanLostGoods`, `goodsInZone`, `coastAfterTheEnd`, `handleContacts` and `deliverNext`;
/// `Box2DSprite::lost` is `SessionGoods::lost`; `goodsDelivered`, `coinsFromGoods` and
/// `coinsFromRewards` are `tally`'s, `groundBody` … `moduleBody` `bodies.ground` … `bodies.module`.
/// The outcomes `levelOutcome::passed` … are `LevelOutcome` and `FailReason` (data/GameManager.h);
/// `Truck::Destroyed` is `TruckBodies::wrecked`; `Truck::initWithWorld`, `createBodyAtLocation`,
/// `createWheels`, `createWheelJoint`, `stopTruck` and `fullMass` are `createTruck` and
/// `TruckBodies`' `build`, `stop` and `fullMass`, `updateStateWithDeltaTime` `testForWreck`;
/// the sprites' object tags the rules read are `BodyId`s, `isBodyCollidingWithObjectType`
/// `isBodyTouching`; the game layer's kick in `touchesBegan` and spin in `didAccelerate` are
/// `press` and `tilt`, `addRewardInBox2d` is `createRewardBody`; `GameHud::ChangeCoins`
/// `changeCoins`, `GetStarsCount` `getStarsCount`,
/// `Triangulate::Process`/`Area`/`Snip`/`InsideTriangle` `process`/`area`/`snip`/ `insideTriangle`,
/// `PurchaseLayer::UpdatePrice` `updatePrice`.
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
    /// Makes `bodies.ground`, a static body without fixtures.
    void createGround();
    /// Appends one ground piece: `vertices` in metres relative to the frame centre, the frame
    /// in points. Long gaps are bridged by points at most W/16 apart.
    void generateHillsFromVerts(const b2Vec2* vertices, int count, engine::Size frameSize);
    /// Scales every hill point and `destinationX`.
    void stretchHillVertices(float sx, float sy);
    /// Levels both ends of the hill line: point 0 at x 0, a last point at `destinationX`.
    void insertSideHillVertices();
    /// Rebuilds `bodies.hill` with one edge per hill segment that is not a pit.
    void resetBox2DBodyWhole();
    /// Makes `bodies.wall` with vertical walls at x 0 and at `destinationX`.
    void createWall();
    /// Makes `bodies.module`, the static body of every module's edges.
    void createModuleBody();
    /// Solid ground for the hill and the modules: friction 1, category 1, collides with all.
    static b2FixtureDef groundEdgeFixture(const b2EdgeShape* edge);

    // The truck, the goods queue and the clock (LevelSession.cpp).
    /// Makes the truck's bodies from `build` (their user data the session's own) at
    /// `build.position`; `length` is the truck picture's width in points, which arrival, the
    /// destination zone and the lost-goods distance go by.
    void createTruck(TruckBuild build, float length);
    /// A truck that could not be built (its picture is missing): it has no bodies, stands at
    /// (0, 0) and counts as wrecked.
    void placeUnbuiltTruck() {
        truck = SessionTruck();
        truck.present = true;
    }
    /// Queues `n` goods of random types (lrand48) for `level`.
    void addGoodsRand(int n);
    /// Queues one goods type; ignored when the queue is full.
    void addGoods(int type);
    /// Takes the most recently queued goods type off the queue; 0 when it is empty.
    int takePendingGoods();
    /// The clock's second: counts it down unless the level has ended.
    void tickClock();
    /// A finger down on the left half of the screen (else the right), while the level runs:
    /// holds that half and, unless the truck is wrecked, kicks a truck at rest with its whole
    /// mass as an impulse along the way it should go.
    SessionPress press(bool leftHalf);
    /// A tilt of `x` (the accelerometer's, in g) while the level runs rocks the truck: an
    /// angular impulse of −x·π × the chassis' inertia about its origin, which sets it spinning
    /// somewhat faster than −x·π rad/s.
    void tilt(double x);

    // The frame and the rules of the attempt (LevelSessionRules.cpp).
    /// One frame at the director's frame `frame` (the counted events carry it): the rules
    /// (arrival, failure, lost goods, contacts), then the throttle follows `input` (and drives
    /// the truck, if any), the world takes the fixed steps `dt` seconds (plus the carried
    /// remainder) hold, and a truck turned over or fallen below the level is wrecked
    /// (`truckWrecked`). A frame that ends the attempt steps nothing and lets go of `input`.
    SessionStep step(const SessionInput& input, float dt, long long frame);
    // The rules, in the order `step` calls them.
    /// Arrival, a wrecked truck and the clock's end; true when the attempt ended now.
    bool endOfLevelTests(SessionEvents& out, long long frame);
    /// Goods more than two truck lengths away from the truck, once it is a window along,
    /// are lost.
    void scanLostGoods(SessionEvents& out);
    /// Turns the contacts gathered during the last steps into drops and pick-ups.
    void handleContacts(SessionEvents& out, long long frame);
    /// An arrived or abandoned truck coasts to a halt and stops at an end wall.
    void coastAfterTheEnd();
    /// Scores the next delivered goods item (`goodsScored`), or passes the level (`passed`)
    /// when none is left; the game layer calls it again once an item has flown in.
    SessionEvents deliverNext(long long frame);
    /// Goods items lying in the destination zone.
    int goodsInZone() const;
    // The bodies of the goods, the chute and the coins (GoodsBodies.cpp); each carries its
    // `BodyId` as user data.
    /// A goods item of `type` (1..20) at `at` (points), turned `angle` radians counter-clockwise,
    /// its picture `size` points; added to `goods`. Null for a bad type or a full list.
    b2Body* createGoodsBody(int type, engine::Point at, float angle, engine::Size size);
    /// The loading chute's sloping plank, centred at `at` (points): `bodies.shelf`.
    b2Body* createShelfBody(engine::Point at);
    /// A coin's sensor of `radius` points at `at`, worth 10 coins when `big`, else 5; its
    /// `BodyId::index` is the number of coins made before it.
    b2Body* createRewardBody(engine::Point at, float radius, bool big);
    /// Adds a goods item made with `body` (tag `tag`) at `position`; its index, or -1 when
    /// the list is full. The body's user data becomes the item's `BodyId`.
    int addGoodsBody(b2Body* body, int tag, engine::Point position);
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
    /// The truck, whose motors the throttle drives and whose place, length and wreck the
    /// rules read.
    SessionTruck truck;
    engine::Size window;  ///< points
    int level = 0;        ///< 1..50
    engine::Point hillVertices[sceneLimits::hillPoints] = {};
    int hillVertexCount = 0;
    float destinationX = 0;
    float stretchX = 0;  ///< the hill line's scale once its pieces are in
    float stretchY = 0;
    SessionBodies bodies;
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
    SessionGoodsList goods;
    SessionTally tally;
    LevelBuildObserver* buildObserver = nullptr;  ///< not owned; null in the game

  private:
    /// A wreck test after the frame's steps: turned over, or fallen below the level.
    void testForWreck(SessionEvents& out);

    bool fingerprintFrozen_ = false;
    int rewardsMade_ = 0;
    LevelEvent eventLog_[sceneLimits::levelEvents] = {};
    int eventTotal_ = 0;
};
