// The keyboard bot: a person's eyes (a delayed picture, nothing past the view's right edge)
// and hands (four keys, a few changes a second) on the truck.

#include "bots/KeyboardBot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Director.h"
#include "engine/PortableMath.h"
#include "scene/Box2DSprite.h"
#include "scene/LevelSnapshot.h"
#include "scene/Truck.h"
#include "scene/WorldScale.h"

namespace {

/// How the bot drives; lengths in level points, speeds in m/s, angles in radians.
struct Habits {
    // Loading: goods moving less than this a frame count as still; a level drops eight.
    float stillMotion = 0.6f;
    CargoCatch::Rule loading = {.goodsExpected = 8, .calmFrames = 31, .patience = 240};
    /// An item is watched as it falls past `catchWatch` above the bed's catching place.
    float catchWatch = 40;
    float chuteReach = 24;  ///< the first guess: this far past the chute's end
    float nudgeSpeed = 0.5f;

    // Speed.
    float cruise = 5.5f;
    float crestGrip = 0.3f;  ///< share of g that v²·curvature may reach over a crest
    float sagTurn = 0.5f;    ///< the road turning up this much over `window` is a hollow
    float sagSpeed = 3.5f;
    float ledge = 14;  ///< a fall of this much within `ledgeRun` is a step
    float ledgeRun = 16;
    float ledgeSpeed = 3.0f;
    float stepRise = 7;  ///< a rise of this much within `stepRun` is a step up, hit slowly
    float stepRun = 8;
    float stepSpeed = 2.5f;
    float braking = 2.0f;  ///< m/s² planned with
    float crawl = 1.5f;
    float sampleStep = 8;
    float window = 32;
    float headroom = 80;
    /// Right is pressed below target − `throttleBand`, let go above it; Left once the truck
    /// runs `brakeBand` too fast.
    float throttleBand = 0.3f;
    float brakeBand = 1.6f;

    // Tilt.
    float tipAngle = 0.22f;   ///< off the road's angle by this much, a tilt key goes down
    float lookAhead = 0.25f;  ///< s the angle is projected ahead (the eye's lag and the hand's)
    float airLead = 0.35f;    ///< in the air, line up with the road this far ahead, s
    float roadLead = 0.3f;    ///< on the ground, half the angle is the road's this far ahead, s
    float noseClearance = 8;
    float release = 0.3f;  ///< a tilt key goes once the angle is back within this share of tip ///<
                           ///< the cab's nose this close to the ground lifts it

    // Stuck: no `progress` in this many frames, back off for `backFrames`.
    float progress = 24;
    int stuckAfter = 180;
    int backFrames = 60;
};

constexpr Habits kHabits;
constexpr float kNoGround = RoadMap::noGround;
constexpr float kFrame = 1.0f / 60;

float chassisAngle(const engine::Node* node) {
    return -node->getRotation() * std::numbers::pi_v<float> / 180;
}

float wheelRadius(const LevelSnapshot& attempt) {
    const Box2DSprite* wheel = attempt.truckNode ? attempt.truckNode->leftWheel : nullptr;
    return wheel ? wheel->getContentSize().width * 0.5f : 17;
}

/// A step of splitmix64: the reactions' own random numbers, apart from the game's.
std::uint64_t nextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

KeyboardBot::Hand KeyboardBot::expert() {
    return Hand();
}

KeyboardBot::Hand KeyboardBot::average(std::uint32_t seed) {
    Hand hand;
    hand.reactionFrames = 12;  // 200 ms
    hand.reactionSpread = 6;   // up to 300 ms
    hand.maxChangesPerSecond = 6;
    hand.roughSight = true;
    hand.seed = seed;
    return hand;
}

KeyboardBot::KeyboardBot() : KeyboardBot(Hand()) {}

KeyboardBot::KeyboardBot(const Hand& hand) : hand_(hand) {
    hand_.reactionFrames = std::clamp(hand_.reactionFrames, 1, maxReactionFrames);
    hand_.reactionSpread =
        std::clamp(hand_.reactionSpread, 0, maxReactionFrames - hand_.reactionFrames);
    hand_.maxChangesPerSecond = std::clamp(hand_.maxChangesPerSecond, 1, maxChangesPerSecond);
    random_ = hand_.seed;
    drawReaction();
}

void KeyboardBot::drawReaction() {
    reaction_ = hand_.reactionFrames;
    if (hand_.reactionSpread > 0)
        reaction_ += static_cast<int>(nextRandom(random_) % (hand_.reactionSpread + 1));
}

KeyboardBot::Keys KeyboardBot::update(const LevelSnapshot& attempt) {
    if (attempt.id != attempt_) {
        // The hand and its draws go on from level to level.
        const std::uint64_t random = random_;
        *this = KeyboardBot(hand_);
        random_ = random;
        drawReaction();
        attempt_ = attempt.id;
        map_.build(attempt);
    }
    const Sight sight = look(attempt);
    seen_[frames_ % memory] = sight;
    ++frames_;
    // Until the eye has the slowest reaction's picture.
    const int first = hand_.reactionFrames + hand_.reactionSpread + 1;
    if (frames_ <= first || attempt.levelEnded || !attempt.truck || attempt.truck->wrecked)
        return frames_ > first ? release() : keys_;
    // The picture the eye has now, and the one a frame before it.
    const Sight& now = seen_[(frames_ - 1 - reaction_) % memory];
    const Sight& before = seen_[(frames_ - 2 - reaction_) % memory];
    viewRight_ = now.viewRight;
    drive(attempt, now, before);
    return keys_;
}

KeyboardBot::Keys KeyboardBot::release() {
    change(keys_.right, false);
    change(keys_.left, false);
    change(keys_.up, false);
    change(keys_.down, false);
    return keys_;
}

engine::Point KeyboardBot::seenAt(engine::Point p) const {
    if (!hand_.roughSight)
        return p;
    auto pixel = [&](float level, float offset) {
        const float onScreen = std::round((level * layerScale_ + offset) * pixelScale_);
        return (onScreen / pixelScale_ - offset) / layerScale_;
    };
    return engine::Point(pixel(p.x, layerOffset_.x), pixel(p.y, layerOffset_.y));
}

KeyboardBot::Sight KeyboardBot::look(const LevelSnapshot& attempt) {
    Sight sight;
    const float scale = attempt.cameraScale > 0 ? attempt.cameraScale : 1;
    const engine::Director* director = engine::Director::sharedDirector();
    const float width = director->getWinSize().width;
    const float pixels = director->getWinSizeInPixels().width;
    layerScale_ = scale;
    layerOffset_ = attempt.layerPosition;
    pixelScale_ = width > 0 && pixels > 0 ? pixels / width : 1;
    sight.viewRight = (width - attempt.layerPosition.x) / scale;
    if (attempt.truckNode) {
        sight.truck = seenAt(attempt.truckNode->getPosition());
        // The cab's lower front corner, as the picture shows it.
        sight.noseAt = engine::Point(attempt.truckNode->getContentSize().width * 0.49f, -21);
        sight.angle = chassisAngle(attempt.truckNode);
        if (hand_.roughSight) {
            constexpr float degree = std::numbers::pi_v<float> / 180;
            sight.angle = std::round(sight.angle / degree) * degree;
        }
        if (attempt.truckNode->leftWheel)
            sight.rearWheel = seenAt(attempt.truckNode->leftWheel->getPosition());
        if (attempt.truckNode->rightWheel)
            sight.frontWheel = seenAt(attempt.truckNode->rightWheel->getPosition());
    }
    if (attempt.shelf) {
        const engine::Rect box = attempt.shelf->boundingBox();
        sight.chuteEnd = box.origin.x + box.size.width;
    }
    // Against the frame before: how far the goods moved.
    const Sight& last = seen_[(frames_ + memory - 1) % memory];
    for (int i = 0; i < attempt.goodsCount && i < sceneLimits::goods; ++i) {
        const Box2DSprite* item = attempt.goodsSprites[i];
        if (!item)
            continue;
        const engine::Point at = seenAt(item->getPosition());
        if (sight.goods < last.goods) {
            const engine::Point was = last.goodsAt[sight.goods];
            sight.goodsMotion = std::max(sight.goodsMotion, std::hypot(at.x - was.x, at.y - was.y));
        } else {
            sight.goodsMotion = std::max(sight.goodsMotion, kHabits.stillMotion * 2);
        }
        sight.goodsAt[sight.goods++] = at;
    }
    return sight;
}

float KeyboardBot::groundAt(const LevelSnapshot& attempt, float x, float ceiling) const {
    if (x > viewRight_)
        return kNoGround;
    return map_.heightAt(attempt, x, ceiling, hint_);
}

void KeyboardBot::drive(const LevelSnapshot& attempt, const Sight& now, const Sight& before) {
    const float speed = (now.truck.x - before.truck.x) / ptmRatio / kFrame;
    float turn = now.angle - before.angle;
    turn = std::remainder(turn, 2 * std::numbers::pi_v<float>);
    speed_ += 0.3f * (speed - speed_);
    spin_ += 0.4f * (turn / kFrame - spin_);

    if (!loaded_) {
        load(now, before);
        steer(attempt, now, spin_);
        return;
    }

    // Backs off a while when the truck has made no headway for long.
    if (now.truck.x > progressX_ + kHabits.progress) {
        progressX_ = now.truck.x;
        stuckFrames_ = 0;
    } else if (++stuckFrames_ > kHabits.stuckAfter) {
        stuckFrames_ = 0;
        backFrames_ = kHabits.backFrames;
    }
    if (backFrames_ > 0) {
        --backFrames_;
        if (!keys_.right || change(keys_.right, false))
            change(keys_.left, true);
        steer(attempt, now, spin_);
        return;
    }

    const float target = plannedSpeed(attempt, now);
    if (keys_.left) {
        if (speed_ < target + 0.5f)
            change(keys_.left, false);
    } else if (keys_.right) {
        if (speed_ > target)
            change(keys_.right, false);
    } else if (speed_ < target - kHabits.throttleBand) {
        change(keys_.right, true);
    } else if (speed_ > target + kHabits.brakeBand && speed_ > 0.5f) {
        change(keys_.left, true);
    }
    steer(attempt, now, spin_);
}

void KeyboardBot::load(const Sight& now, const Sight& before) {
    // Wait until all the goods have come down the chute and lie still; a change in their
    // number is a drop.
    const bool dropped = now.goods != lastGoods_;
    lastGoods_ = now.goods;
    const bool still = now.goodsMotion < kHabits.stillMotion && std::fabs(speed_) < 0.2f;
    loaded_ = catch_.over(kHabits.loading, now.goods, dropped, still);
    if (loaded_) {
        change(keys_.right, false);
        change(keys_.left, false);
        return;
    }

    // An item falling past the bed's height shows where the goods come down; before the
    // first, just past the chute's end.
    const float bedY = now.truck.y + CargoCatch::bedY;
    for (int i = 0; i < now.goods && i < before.goods; ++i) {
        const engine::Point at = now.goodsAt[i];
        const engine::Point was = before.goodsAt[i];
        if (at.x > now.chuteEnd - 10 && was.y >= bedY + kHabits.catchWatch &&
            at.y < bedY + kHabits.catchWatch && at.y < was.y) {
            const float fallFrames = (at.y - bedY) / (was.y - at.y);
            const float landing = at.x + (at.x - was.x) * fallFrames;
            catchX_ = catches_ == 0 ? landing : catchX_ + 0.5f * (landing - catchX_);
            ++catches_;
        }
    }
    const float wanted = catches_ > 0 ? catchX_ : now.chuteEnd + kHabits.chuteReach;
    const float off = wanted - (now.truck.x + CargoCatch::bedX);
    // Short nudges towards it: a key goes down only while the truck stands.
    if (keys_.right) {
        if (speed_ > kHabits.nudgeSpeed || off < CargoCatch::tolerance)
            change(keys_.right, false);
    } else if (keys_.left) {
        if (speed_ < -kHabits.nudgeSpeed || off > -CargoCatch::tolerance)
            change(keys_.left, false);
    } else if (std::fabs(speed_) < 0.2f && std::fabs(off) > CargoCatch::tolerance * 2) {
        change(off > 0 ? keys_.right : keys_.left, true);
    }
}

float KeyboardBot::plannedSpeed(const LevelSnapshot& attempt, const Sight& now) {
    const float from = now.rearWheel.x;
    const float radius = wheelRadius(attempt);
    float target = kHabits.cruise;
    float ceiling = now.rearWheel.y + kHabits.headroom;
    float previous = groundAt(attempt, from, ceiling);
    float slopeBefore = 0;
    bool haveSlope = false;
    const float step = kHabits.sampleStep;
    const int span = static_cast<int>(kHabits.window / step);
    constexpr int samples = 128;
    float heights[samples];
    int count = 0;
    for (float x = from; count < samples; x += step) {
        const float h = groundAt(attempt, x, ceiling);
        if (h <= kNoGround * 0.5f)
            break;
        heights[count++] = h;
        ceiling = std::max(h, previous) + kHabits.headroom;
        previous = h;
    }
    for (int i = 0; i + span < count; ++i) {
        const float distance = std::max(0.0f, i * step - radius) / ptmRatio;
        const float slope = engine::portableAtan2(heights[i + span] - heights[i], kHabits.window);
        float allowed = kHabits.cruise;
        if (haveSlope) {
            const float bend = slope - slopeBefore;  // per sample
            const float curvature = bend / (step / ptmRatio);
            if (curvature < 0)
                allowed = std::min(allowed, std::sqrt(kHabits.crestGrip * 10 / -curvature));
        }
        if (i + 2 * span < count) {
            const float ahead =
                engine::portableAtan2(heights[i + 2 * span] - heights[i + span], kHabits.window);
            if (ahead - slope > kHabits.sagTurn)
                allowed = std::min(allowed, kHabits.sagSpeed);
        }
        const int run = static_cast<int>(kHabits.ledgeRun / step);
        if (i + run < count && heights[i] - heights[i + run] > kHabits.ledge)
            allowed = std::min(allowed, kHabits.ledgeSpeed);
        target = std::min(target, std::sqrt(allowed * allowed + 2 * kHabits.braking * distance));
        slopeBefore = slope;
        haveSlope = true;
    }
    // Steps up, looked for at a finer spacing than the rest: their faces are short. Only a
    // sudden rise is one; a steep hill rises as much just before. The front wheel meets it.
    const float fine = kHabits.stepRun * 0.5f;
    float fineHeights[2 * samples];
    int fineCount = 0;
    ceiling = now.rearWheel.y + kHabits.headroom;
    for (float x = from; fineCount < 2 * samples; x += fine) {
        const float h = groundAt(attempt, x, ceiling);
        if (h <= kNoGround * 0.5f)
            break;
        fineHeights[fineCount++] = h;
        ceiling = h + kHabits.headroom;
    }
    for (int i = 2; i + 2 < fineCount; ++i) {
        if (fineHeights[i + 2] - fineHeights[i] > kHabits.stepRise &&
            fineHeights[i] - fineHeights[i - 2] < kHabits.stepRise * 0.5f) {
            const float reach =
                std::max(0.0f, from + i * fine - now.frontWheel.x - radius) / ptmRatio;
            target = std::min(target, std::sqrt(kHabits.stepSpeed * kHabits.stepSpeed +
                                                2 * kHabits.braking * reach));
        }
    }
    return std::max(target, kHabits.crawl);
}

void KeyboardBot::steer(const LevelSnapshot& attempt, const Sight& now, float spin) {
    const float radius = wheelRadius(attempt);
    const float ceiling = std::max(now.rearWheel.y, now.frontWheel.y) + kHabits.headroom;
    const float rear = groundAt(attempt, now.rearWheel.x, ceiling);
    const float front = groundAt(attempt, now.frontWheel.x, ceiling);
    const bool seen = rear > kNoGround * 0.5f && front > kNoGround * 0.5f;
    const bool airborne =
        seen && now.rearWheel.y - radius > rear + 4 && now.frontWheel.y - radius > front + 4;
    // The road a little ahead of the wheels: the truck should already be turning into it.
    const float lead =
        std::max(speed_, 0.0f) * ptmRatio * (airborne ? kHabits.airLead : kHabits.roadLead);
    float reference =
        seen ? engine::portableAtan2(front - rear, now.frontWheel.x - now.rearWheel.x) : 0;
    const float a = groundAt(attempt, now.rearWheel.x + lead, ceiling);
    const float b = groundAt(attempt, now.frontWheel.x + lead, ceiling);
    if (a > kNoGround * 0.5f && b > kNoGround * 0.5f) {
        const float ahead = engine::portableAtan2(b - a, now.frontWheel.x - now.rearWheel.x);
        reference = airborne ? ahead : 0.5f * (reference + ahead);
    }
    // The cab's lower front corner must not dig in.
    const float c = std::cos(now.angle);
    const float sn = std::sin(now.angle);
    const float noseX = now.truck.x + c * now.noseAt.x - sn * now.noseAt.y;
    const float noseY = now.truck.y + sn * now.noseAt.x + c * now.noseAt.y;
    const float under = groundAt(attempt, noseX, noseY + kHabits.headroom);
    const bool digging = under > kNoGround * 0.5f && noseY - under < kHabits.noseClearance;
    const float off = now.angle + spin * kHabits.lookAhead - reference;
    const float tip = airborne ? kHabits.tipAngle * 0.5f : kHabits.tipAngle;
    // Down lowers the nose, Up lifts it; a key goes once it is well back.
    if (keys_.down) {
        if (off < tip * kHabits.release || digging)
            change(keys_.down, false);
    } else if (keys_.up) {
        if (off > -tip * kHabits.release && !digging)
            change(keys_.up, false);
    } else if (off > tip && !digging) {
        change(keys_.down, true);
    } else if (off < -tip || (digging && off < tip)) {
        change(keys_.up, true);
    }
}

bool KeyboardBot::change(bool& key, bool down) {
    if (key == down)
        return true;
    // The oldest of the last few changes the hand may make in a second must be a second old.
    const int most = hand_.maxChangesPerSecond;
    const long long oldest = changeFrames_[0];
    if (changes_ >= most && frames_ - oldest < 60)
        return false;
    std::copy(changeFrames_ + 1, changeFrames_ + most, changeFrames_);
    changeFrames_[most - 1] = frames_;
    ++changes_;
    key = down;
    drawReaction();
    return true;
}
