#pragma once

#include "bots/RoadMap.h"
#include "engine/Types.h"
#include "scene/mainSceneLayer.h"

/// Plays a level as a person at a keyboard would: it only decides which of the four drive
/// keys are down (Right drives, Left brakes, Up and Down tilt), changes at most
/// `maxChangesPerSecond` keys a second and acts on what the screen showed `delayFrames`
/// frames earlier. It reads only what is drawn: sprites' positions and turns, the ground up
/// to the right edge of the view, the clock. Speeds are estimated from positions.
class KeyboardBot {
  public:
    static constexpr int delayFrames = 9;  ///< 150 ms at 60 frames a second
    static constexpr int maxChangesPerSecond = 8;

    /// The keys held down; at most one of Right and Left, as the game lets go of both when
    /// either is lifted.
    struct Keys {
        bool right = false;
        bool left = false;
        bool up = false;
        bool down = false;
        bool operator==(const Keys&) const = default;
    };

    /// Looks at the frame `layer` is about to run and returns the keys to hold for it. Call
    /// once a frame; a layer other than the last one starts afresh.
    Keys update(const mainSceneLayer& layer);
    /// Lets go of every key, e.g. off the game screen.
    Keys release();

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
    static constexpr int memory = delayFrames + 2;

    Sight look(const mainSceneLayer& layer) const;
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
    int calmFrames_ = 0;
    long long lastGoodsFrame_ = 0;
    int lastGoods_ = 0;
    int stuckFrames_ = 0;
    float progressX_ = 0;
    int backFrames_ = 0;
    float viewRight_ = 0;  ///< of the picture acted on
    mutable int hint_ = -1;
};
