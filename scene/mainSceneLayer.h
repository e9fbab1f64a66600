#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/GameManager.h"
#include "data/ReplayFile.h"
#include "data/ReplayPoses.h"

#include "engine/Layer.h"
#include "engine/Types.h"
#include "scene/LevelEvent.h"
#include "scene/LevelSession.h"
#include "scene/LevelSnapshot.h"
#include "scene/LevelView.h"
#include "scene/PhysicsFingerprint.h"
#include "scene/VisibleStrip.h"

struct b2Vec2;

class AttemptRecorder;
class Box2DSprite;
class GhostTruck;
class FilledPolygon;
class Truck;
class mainSceneGround;
class GameHud;
class particleFlower;

namespace engine {
class Renderer;
class Scene;
class Sprite;
class Texture2D;
}  // namespace engine

/// The game layer of one attempt at a level: the view over its `session` (which owns the
/// physics world, the hill line, the clock and the score). It keeps the truck, goods, reward
/// and terrain sprites, runs the frame loop, the camera, the input and the link to the HUD;
/// outside the game it is read through `LevelView`'s snapshot. The levels' layer (`LevelLayer`)
/// derives from it and supplies a level's data through `createLevel` and `createModules`.
/// Positions are level points (y up) unless a name says metres.
///
/// Old names (see also LevelSession.h for the fields and builders that moved there): `scene2`
/// is `createScene` (app/GameScene.h), `stretchHillVertice` `LevelSession::stretchHillVertices`,
/// `resetHillVertices3` `updateVisibleStrip`, `addGoodsEx` `addGoodsItem`; the level classes
/// `particleLevel1` … `particleLevel50` are `LevelLayer` (levels/LevelLayer.h), and
/// `GameManager::getVgtScores`/`getVgtCoins` are `getGoodsScore`/`getGoodsCoins`.
class mainSceneLayer : public engine::Layer, public LevelView {
  public:
    // Assembly, the build order, the frame loop, the clock, the camera and input:
    // mainSceneLayer.cpp.

    mainSceneLayer();
    ~mainSceneLayer() override;

    /// Builds level `levelNumber` (1..50) over `ground`, the scene's backdrop layer (not owned).
    /// False only when the base layer initialisation fails.
    bool initWithGround(mainSceneGround* ground, int levelNumber);
    /// Tells `observer` (not owned; null for none) the pieces of the next build.
    void observeBuild(LevelBuildObserver* observer) { session.buildObserver = observer; }
    /// Builds the truck above hill point 1, a quarter of the window from the left.
    void createTruck();
    /// Camera: scrolls and zooms the layer and the backdrop to keep the truck in view.
    void followTruck();
    /// One-second timer: drops the next pending goods item and counts the clock down.
    void clockIt(float elapsed);
    /// The frame loop; `dt` in seconds.
    void tick(float dt);
    /// Draws the hill border of the visible strip.
    void draw(engine::Renderer& renderer) override;
    /// The visible strip's fill hides the backdrop below the hill line: tells the renderer
    /// how high, column by column of the window, until the fill draws.
    void addCovers(engine::Renderer& renderer,
                   const engine::AffineTransform& parentWorld) const override;

    /// A press holds its half of the screen (`LevelSession::press`); the view plays its cues.
    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    /// Tilting rocks the truck (`LevelSession::tilt`).
    void didAccelerate(const engine::Acceleration& acceleration) override;

    /// The level's ground pieces and goods order; the base only logs.
    virtual void createLevel();
    /// The level's terrain modules; the base only logs.
    virtual void createModules();
    /// A digest of the data the level is built from (`levelDigest`); 0 for the base.
    virtual std::uint32_t contentDigest() const { return 0; }
    /// The name of the level file being played, or null for a built-in level: a file's level
    /// keeps no score in the profile, and its attempts go to the data folder's "custom/".
    virtual const char* levelFileName() const { return nullptr; }

    // Terrain: Terrain.cpp.
    /// The HUD's terrain miniature: 250 × 10 points over the progress bar.
    void generateWayPoints();
    /// The address of `wayPoints` (screen points, `wayPointCount` in use).
    engine::Point* getWayPoints() { return wayPoints; }
    /// Follows the camera with the visible strip; rebuilds fill and border when it changed.
    void updateVisibleStrip();
    /// Adds the parallax backdrop to `background`.
    void createBackground();

    // Terrain modules and ground objects: GroundObjects.cpp.
    /// Adds one module: `vertices` in metres around the frame centre (clockwise), frame and
    /// offset in points, `type` picks "terrain%d.png".
    void addDynamicModule(const b2Vec2* vertices, int count, engine::Size frameSize,
                          engine::Point offset, int type);
    /// Rewards, trees and the start, stop and destination pictures along the hill line.
    void insertStaticGroundObjects();
    /// Where no small coin was placed, a big one is with a chance of one in this many: 100 on
    /// the first levels, down to 68 on the last, so big coins grow more common.
    static int bigRewardOdds(int level);

    // Cargo and rewards: Cargo.cpp.
    /// Drops the most recently queued goods item onto the shelf, if any.
    void createGoods();
    /// Creates one goods item centred at `point`; null when the picture is missing or all
    /// goods slots are used.
    Box2DSprite* addGoodsItem(engine::Point point, int type);
    /// The loading chute above the truck's start.
    void createShelf();
    /// A coin of kind 1 (5 coins) or 2 (10 coins) at `point`, with its static sensor body;
    /// null when the picture is missing.
    Box2DSprite* addReward(engine::Point point, int kind);

    // Reactions to the session's rules, and the end of the attempt: Scoring.cpp.
    /// Hands the contacts gathered during the last steps to the rules and reacts to the drops
    /// and pick-ups they decide.
    void handleCollision();
    /// Has the rules score the next delivered goods item (or pass the level) and reacts.
    void checkScores();
    /// Sounds, coins, HUD, actions and screens for each of the rules' decisions, in order.
    void react(const SessionEvents& events);
    /// Shows the result overlay.
    void passLevel();

    LevelSnapshot snapshot() const override;
    AttemptRecording recording() const override;
    bool endByPlayer() override;

    /// The attempt without its view: world, hill line, clock, score, goods queue, events.
    LevelSession session;

    // The view.
    Truck* truck = nullptr;                 ///< one reference held besides the child entry
    GameHud* hud = nullptr;                 ///< not owned
    mainSceneGround* background = nullptr;  ///< not owned
    /// Children of the layer, one per item of `session.goods`, in the same order.
    Box2DSprite* goodsSprites[sceneLimits::goods] = {};
    float cameraX = 0;                        ///< level x of the view's left edge
    engine::Sprite* terrainSprite = nullptr;  ///< retained, never in the scene
    VisibleStrip strip;
    engine::Point wayPoints[sceneLimits::wayPoints] = {};
    int wayPointCount = 0;
    Box2DSprite* shelf = nullptr;
    particleFlower* rewardEffect = nullptr;    ///< retained once made
    engine::Texture2D* hillTexture = nullptr;  ///< retained
    FilledPolygon* hillPolygon = nullptr;      ///< child of the layer

    // Replays.
    /// lrand48's state when the build began, before the level drew its cargo and coins.
    std::uint16_t startRandomState[3] = {};
    /// The coin balance when the build began, so the attempt watched again counts from it.
    int startCoins = 0;
    /// Records the attempt, a watched replay's too (to compare it with the file, never to
    /// keep it).
    std::unique_ptr<AttemptRecorder> recorder;
    /// While a replay is watched: the attempt as it played, once it has ended.
    std::optional<Replay> playedAttempt;
    /// How the attempt ended, once the result is shown.
    bool attemptEnded = false;
    ReplayOutcome attemptOutcome;
    /// The kept best run's ghost, a child of the layer; null without one.
    GhostTruck* ghost = nullptr;
    /// Runs of the frame loop so far; input before run n belongs to frame n.
    std::uint32_t frameRuns = 0;
    /// Level time: the sum of the frames' time steps, seconds.
    double levelSeconds = 0;
    /// Quarters of the level reached so far (0..3), for the time against the ghost.
    int quartersReached = 0;

  private:
    // Each helper beside the section it serves: the attempt's end (failing, the repair fee, the
    // result, the recording's end and the truck's pose) in Scoring.cpp, trees in
    // GroundObjects.cpp, the rest in mainSceneLayer.cpp. The builders and reactions never call
    // back into mainSceneLayer.cpp: the frame loop there calls them.
    /// The frame loop proper, between the recorder's start and end of the frame.
    void runFrame(float dt);
    /// Starts the recorder and, when the level has a kept best run, its ghost.
    void startRecording();
    /// Hands lrand48's state to the recorder: before a callback that may draw (`settled`
    /// false) or after it.
    void checkRandom(bool settled);
    /// Moves the ghost on and shows the time against it at each quarter reached.
    void followGhost(float progress);
    /// Notes the outcome and hands the recorded attempt to the replay store.
    void endAttempt();
    /// Where the truck is now, for the recorder and the ghost.
    GhostPose currentPose() const;
    void showRewardPicked(const SessionEvent& event);
    void showGoodsScored(const SessionEvent& event);
    /// Puts every sprite that shows a body on it; rewards keep their own spin.
    void syncSprites();
    /// Ends the level as failed for `reason` (`GameManager::failReason`), charging the repair
    /// of a wrecked truck, and shows the result after a delay.
    void failLevel(FailReason reason);
    void chargeRepairFee();
    void runDelayedResult();
    void finishPassedLevel();
    void plantTree(engine::Point position, int number);
    /// A level point in screen points: × the layer's scale + the layer's position.
    engine::Point toScreen(engine::Point levelPoint) const;

    engine::Point stripOutline[sceneLimits::outlinePoints] = {};
    /// The coins' sprites by their `BodyId::index`; children of the layer, null once picked.
    std::vector<Box2DSprite*> rewardSprites;
};
