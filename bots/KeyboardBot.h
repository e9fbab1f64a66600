#pragma once

#include <cstdint>

#include "bots/CargoCatch.h"
#include "bots/KeyPlayer.h"
#include "bots/RoadMap.h"
#include "engine/Types.h"
#include "scene/mainSceneLayer.h"

/// Plays a level as a person at a keyboard would: it only decides which of the four drive
/// keys are down (Right drives, Left brakes, Up and Down tilt), changes at most
/// `Hand::maxChangesPerSecond` keys a second and acts on what the screen showed a reaction
/// time earlier. It reads only what is drawn: sprites' positions and turns, the ground up
/// to the right edge of the view, the clock. Speeds are estimated from positions.
class KeyboardBot final : public KeyPlayer {
  public:
    static constexpr int delayFrames = 9;  ///< the expert's reaction: 150 ms at 60 frames a second
    static constexpr int maxChangesPerSecond = 8;  ///< the expert's, and the most any hand makes
    static constexpr int maxReactionFrames = 30;   ///< the longest reaction a hand may have

    using Keys = DriveKeys;

    /// How quick and exact the person is.
    struct Hand {
        /// Frames between a picture and the keys it leads to: `reactionFrames` plus a share
        /// drawn evenly from 0..`reactionSpread`, anew after each key change.
        int reactionFrames = delayFrames;
        int reactionSpread = 0;
        int maxChangesPerSecond = KeyboardBot::maxChangesPerSecond;
        /// Positions read to a pixel of the screen and turns to a degree, not exactly.
        bool roughSight = false;
        /// Seeds the reaction draws; the game's own random numbers are never touched.
        std::uint32_t seed = 0;
    };

    /// The bot's own hand: 150 ms, 8 changes a second, exact sight.
    static Hand expert();
    /// An average person's: 200-300 ms, 6 changes a second, sight to a pixel and a degree;
    /// the reactions are drawn from `seed` (the run's seed), so a run repeats.
    static Hand average(std::uint32_t seed);

    /// `hand` is clamped to what the bot can hold: reactions within `maxReactionFrames`,
    /// 1..`maxChangesPerSecond` changes a second.
    explicit KeyboardBot(const Hand& hand);
    /// The expert.
    KeyboardBot();

    Keys update(const mainSceneLayer& layer) override;
    Keys release() override;

    /// The frames between the picture acted on next and now.
    int reaction() const { return reaction_; }

  private:
    /// What one frame showed.
    struct Sight {
        engine::Point truck;   ///< chassis, level points
        float angle = 0;       ///< chassis, radians counter-clockwise
        engine::Point noseAt;  ///< the cab's lower front corner from the chassis' centre
        engine::Point rearWheel;
        engine::Point frontWheel;
        float viewRight = 0;  ///< level x of the view's right edge
        float chuteEnd = 0;   ///< level x of the chute picture's right edge
        int goods = 0;        ///< goods items on screen
        engine::Point goodsAt[sceneLimits::goods];
        float goodsMotion = 0;  ///< largest move of an item since the frame before, points
    };
    static constexpr int memory = maxReactionFrames + 2;

    /// What `layer` shows now; notes the view's scale and place for `seenAt`.
    Sight look(const mainSceneLayer& layer);
    /// The ground's height at `x` (level points) as seen, or far below where it is not in
    /// view or there is none; the highest under `ceiling`.
    float groundAt(const mainSceneLayer& layer, float x, float ceiling) const;
    void drive(const mainSceneLayer& layer, const Sight& now, const Sight& before);
    /// While the goods come down: watches where they fall and stands the bed there.
    void load(const Sight& now, const Sight& before);
    float plannedSpeed(const mainSceneLayer& layer, const Sight& now);
    void steer(const mainSceneLayer& layer, const Sight& now, float spin);
    /// Changes `key` to `down` if the hand still may this second; false when it may not.
    bool change(bool& key, bool down);
    /// Draws the reaction for the next key change.
    void drawReaction();
    /// `p`, level points, as the screen showed it: to a pixel when the sight is rough.
    engine::Point seenAt(engine::Point p) const;

    Hand hand_;
    std::uint64_t random_ = 0;  ///< the reaction draws' state
    int reaction_ = delayFrames;
    float pixelScale_ = 1;       ///< screen pixels a level point, for rough sight
    engine::Point layerOffset_;  ///< the layer's position, screen points
    float layerScale_ = 1;

    const mainSceneLayer* layer_ = nullptr;  ///< only compared, never followed
    RoadMap map_;
    Sight seen_[memory];
    long long frames_ = 0;  ///< frames looked at in this level
    Keys keys_;
    long long changeFrames_[maxChangesPerSecond] = {};  ///< the last changes, oldest first
    int changes_ = 0;
    float speed_ = 0;  ///< m/s, smoothed
    float spin_ = 0;   ///< rad/s, smoothed
    bool loaded_ = false;
    float catchX_ = 0;  ///< level x where the goods seen so far came down; 0 before any
    int catches_ = 0;
    int lastGoods_ = 0;  ///< goods in the picture acted on last
    CargoCatch catch_;
    int stuckFrames_ = 0;
    float progressX_ = 0;
    int backFrames_ = 0;
    float viewRight_ = 0;  ///< of the picture acted on
    mutable int hint_ = -1;
};
