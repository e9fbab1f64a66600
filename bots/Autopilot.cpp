// The autopilot: a look at the road ahead, the speed it allows, the pedal that keeps to it
// and the tilt that keeps the truck on its wheels.

#include "bots/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include <box2d/box2d.h>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/PortableMath.h"
#include "engine/Touch.h"
#include "scene/Box2DSprite.h"
#include "scene/Truck.h"
#include "scene/WorldScale.h"
#include "scene/mainSceneLayer.h"

namespace {

/// How the autopilot drives; lengths in level points, speeds in m/s, angles in radians.
struct Driving {
    int touchId = 0;  ///< the one finger it uses

    // Loading.
    /// Goods this slow count as settled once all of them are, this many frames in a row.
    float settledSpeed = 0.25f;
    float settledSpin = 1.5f;
    int calmFrames = 20;
    /// Waiting ends this long after the last drop, settled or not.
    int loadingPatience = 300;
    /// Goods leave the chute's lower end at about this speed along it.
    float chuteSpeed = 3.0f;
    /// Where in the bed a falling item should come down, points from the chassis origin.
    float catchX = -14;
    float catchY = 4;
    /// The truck moves to the catching place at most this fast, `shuntGain` m/s for each
    /// metre it is off, and stops within `shuntTolerance` points.
    float shuntSpeed = 1.0f;
    float shuntGain = 1.5f;
    float shuntTolerance = 6;

    // The road.
    /// Sampled this far apart, from behind the rear wheel to this far ahead of it.
    float sampleStep = 4;
    float behind = 64;
    float lookAhead = 640;
    /// Each sample looks for ground at most this far above the previous one, so decks and
    /// overhangs above the road are not taken for it.
    float headroom = 80;
    /// Slopes and bends are judged over this length of road.
    float window = 32;

    // Speed.
    /// Fastest speed aimed for; the motors reach about 6.5 m/s.
    float cruise = 6.4f;
    /// Over a crest the cargo stays down while v²·curvature stays below this share of g.
    float crestGrip = 0.45f;
    /// Hollows: the road turning up by `sag` or more over the truck's length is taken at
    /// `sagSpeed`, easing in from `sagStart`.
    float sagStart = 0.25f;
    float sag = 0.55f;
    float sagSpeed = 3.5f;
    /// A fall of more than `ledge` within `ledgeRun` is a step, taken at `ledgeSpeed`.
    float ledge = 14;
    float ledgeRun = 16;
    float ledgeSpeed = 3.0f;
    /// A rise of more than `stepRise` within `stepRun` is a step up, met at `stepSpeed` so
    /// the jolt leaves the cargo in the bed.
    float stepRise = 7;
    float stepRun = 8;
    float stepSpeed = 2.5f;
    /// Deceleration planned with, m/s².
    float braking = 2.5f;
    /// Slowest target while driving, so the plan never stalls the truck.
    float crawl = 1.2f;

    // Pedal.
    /// How far the motors may lag or lead the target (rad/s) before a pedal is pressed.
    float throttleBand = 0.4f;
    float brakeBand = 1.0f;
    /// A pedal is kept at least this many frames, so the touches do not flicker.
    int minHold = 3;
    /// Not `progress` further for `stuckKickAfter` frames, the truck counts as stuck: it
    /// touches afresh every `kickEvery` frames, and after `stuckBackAfter` frames it backs
    /// off at `backSpeed` for `backFrames`.
    float progress = 32;
    int stuckKickAfter = 60;
    int kickEvery = 30;
    int stuckBackAfter = 240;
    float backSpeed = 1.5f;
    int backFrames = 120;

    // Tilt.
    /// The chassis is steered back towards the road's angle once it is this far off (half
    /// of it in the air), at `tipGain` rad/s per radian off, `maxSpin` at most.
    float tipAngle = 0.25f;
    float tipGain = 3.0f;
    float maxSpin = 1.5f;
    /// The cab's nose closer than this to the road is lifted at `noseLift` rad/s.
    float noseClearance = 8;
    float noseLift = 1.0f;
    /// The road's angle under the truck is fitted this far beyond both wheels.
    float wheelMargin = 16;
    /// In the air the truck lines up with the road this many seconds ahead.
    float landingLead = 0.35f;
};

#ifdef AUTOPILOT_TUNING
Driving tuned() {
    Driving d;
    auto get = [](const char* name, float& v) {
        if (const char* e = getenv(name))
            v = static_cast<float>(atof(e));
    };
    get("AP_CRUISE", d.cruise);
    get("AP_CREST", d.crestGrip);
    get("AP_LEDGESPEED", d.ledgeSpeed);
    get("AP_SAG", d.sag);
    get("AP_SAGSPEED", d.sagSpeed);
    get("AP_SAGSTART", d.sagStart);
    get("AP_BRAKING", d.braking);
    get("AP_TIP", d.tipAngle);
    get("AP_TIPGAIN", d.tipGain);
    get("AP_MAXSPIN", d.maxSpin);
    get("AP_NOSE", d.noseClearance);
    get("AP_NOSELIFT", d.noseLift);
    get("AP_CATCHX", d.catchX);
    get("AP_CHUTE", d.chuteSpeed);
    get("AP_CATCHY", d.catchY);
    get("AP_SETTLED", d.settledSpeed);
    return d;
}
const Driving kDriving = tuned();
#else
constexpr Driving kDriving;
#endif
constexpr float kGravity = 10;
constexpr float kNoGround = RoadMap::noGround;

bool isGround(float height) {
    return height > kNoGround * 0.5f;
}

/// The lower end of the chute's plank (metres) and the direction down it; false when the
/// level has no chute.
bool findChuteLip(const mainSceneLayer& layer, b2Vec2& lip, b2Vec2& down) {
    if (!layer.shelf || !layer.session.world)
        return false;
    for (b2Body* body = layer.session.world->GetBodyList(); body; body = body->GetNext()) {
        if (bodySprite(body) != layer.shelf || !body->GetFixtureList())
            continue;
        const b2Shape* shape = body->GetFixtureList()->GetShape();
        if (shape->GetType() != b2Shape::e_polygon)
            return false;
        const auto* plank = static_cast<const b2PolygonShape*>(shape);
        // The top runs from the highest corner down to the lip at the right end.
        int top = 0;
        int right = 0;
        for (int i = 1; i < plank->m_count; ++i) {
            if (plank->m_vertices[i].y > plank->m_vertices[top].y)
                top = i;
            if (plank->m_vertices[i].x > plank->m_vertices[right].x)
                right = i;
        }
        lip = body->GetWorldPoint(plank->m_vertices[right]);
        down = lip - body->GetWorldPoint(plank->m_vertices[top]);
        down.Normalize();
        return true;
    }
    return false;
}

/// Where a body thrown from `from` at `velocity` comes down to height `y` (metres).
float landingX(b2Vec2 from, b2Vec2 velocity, float y) {
    // y(t) = from.y + vy·t − g·t²/2; the later root is the way down.
    const float disc = velocity.y * velocity.y + 2 * kGravity * (from.y - y);
    if (disc < 0)
        return from.x;
    const float t = (velocity.y + std::sqrt(disc)) / kGravity;
    return from.x + velocity.x * std::max(t, 0.0f);
}

bool touchesAnything(const b2Body* body) {
    if (!body)
        return false;
    for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        if (edge->contact->IsTouching())
            return true;
    }
    return false;
}

float wheelRadiusPoints(const Truck& truck) {
    const b2Body* wheel = truck.leftWheelBody;
    if (!wheel || !wheel->GetFixtureList())
        return 17;
    return wheel->GetFixtureList()->GetShape()->m_radius * ptmRatio;
}

}  // namespace

/// The road from behind the truck to far ahead of it, sampled as far as it is read: the
/// ground's height, and the road as a wheel rolls over it, which bridges gaps narrower than
/// the wheel and rounds steps off. Level points.
struct Autopilot::Road {
    static constexpr int capacity = 256;

    /// The road of `map`'s level from `from`, starting `groundY` high, for wheels of
    /// `radius`; both outlive it.
    Road(const mainSceneLayer& layer, const RoadMap& map, float from, float groundY, float radius)
        : layer_(layer), map_(map), start_(from), radius_(radius), reference_(groundY) {
        count_ = std::min(capacity, static_cast<int>((kDriving.behind + kDriving.lookAhead) /
                                                     kDriving.sampleStep));
        // `lift_[d]`: how far a wheel's centre stands above ground d samples off.
        reach_ = std::min(count_ - 1, static_cast<int>(radius / kDriving.sampleStep));
        for (int d = 0; d <= reach_; ++d) {
            const float dx = d * kDriving.sampleStep;
            lift_[d] = std::sqrt(std::max(0.0f, radius * radius - dx * dx));
        }
        std::fill_n(slopes_, count_, kUnmeasured);
    }

    int count() const { return count_; }
    float xAt(int i) const { return start_ + i * kDriving.sampleStep; }
    /// The sample nearest to `x`, within the profile.
    int indexAt(float x) const {
        const int i = static_cast<int>(std::lround((x - start_) / kDriving.sampleStep));
        return std::clamp(i, 0, count_ - 1);
    }
    int span() const { return static_cast<int>(kDriving.window / kDriving.sampleStep); }

    float ground(int i) {
        sampleTo(i);
        return ground_[i];
    }
    /// Under the wheel: its centre's height less its radius.
    float height(int i) {
        settleTo(i);
        return height_[i];
    }

    /// Slope over the window starting at sample i (radians, up is positive); level across
    /// an open pit.
    float slope(int i) {
        // The speed plan reads each up to thrice.
        if (slopes_[i] == kUnmeasured) {
            const int j = std::min(i + span(), count_ - 1);
            slopes_[i] =
                j <= i || !isGround(height(i)) || !isGround(height(j))
                    ? 0
                    : engine::portableAtan2(height(j) - height(i), (j - i) * kDriving.sampleStep);
        }
        return slopes_[i];
    }

    /// Angle of the straight line that fits the road between `fromX` and `toX` best.
    float fitSlope(float fromX, float toX) {
        float n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (int i = indexAt(fromX); i <= indexAt(toX); ++i) {
            const float y = height(i);
            if (!isGround(y))
                continue;
            const float x = xAt(i) - fromX;
            n += 1;
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
        }
        const float d = n * sxx - sx * sx;
        if (n < 2 || d <= 0)
            return 0;
        return engine::portableAtan((n * sxy - sx * sy) / d);
    }

    /// The speed the road allows at sample i, on its own.
    float speedAllowedAt(int i) {
        float allowed = kDriving.cruise;
        const float here = slope(i);
        const float next = slope(std::min(i + span(), count_ - 1));
        // Over a crest the cargo lifts off once v²·curvature outgrows gravity's hold on it;
        // this is also what slows the truck before a steep way down.
        const float bend = here - next;
        if (bend > 0.02f) {
            const float curvature = bend / (kDriving.window / ptmRatio);
            allowed = std::min(
                allowed, std::sqrt(kDriving.crestGrip * kGravity * std::cos(here) / curvature));
        }
        // A hollow throws the truck and its cargo up when taken fast; it counts over the
        // truck's length.
        const float after = slope(std::min(i + 2 * span(), count_ - 1));
        const float turn = std::max(next, after) - here;
        if (turn > kDriving.sagStart) {
            const float t =
                std::min(1.0f, (turn - kDriving.sagStart) / (kDriving.sag - kDriving.sagStart));
            allowed =
                std::min(allowed, kDriving.cruise + t * (kDriving.sagSpeed - kDriving.cruise));
        }
        // A step down the wheels fall off. Pits narrower than a wheel it rolls across.
        const int run = static_cast<int>(kDriving.ledgeRun / kDriving.sampleStep);
        if (i + run < count_ && isGround(height(i)) && isGround(height(i + run)) &&
            height(i) - height(i + run) > kDriving.ledge) {
            allowed = std::min(allowed, kDriving.ledgeSpeed);
        }
        const int stepRun = static_cast<int>(kDriving.stepRun / kDriving.sampleStep);
        // Only a sudden rise is a step: a steep hill rises as much just before.
        if (i >= stepRun && i + stepRun < count_ && isGround(height(i - stepRun)) &&
            isGround(height(i)) && isGround(height(i + stepRun)) &&
            height(i + stepRun) - height(i) > kDriving.stepRise &&
            height(i) - height(i - stepRun) < kDriving.stepRise * 0.5f) {
            allowed = std::min(allowed, kDriving.stepSpeed);
        }
        return allowed;
    }

    /// Height of the chassis' lowest corner ahead of the front wheel above the ground.
    float noseClearance(const Truck& truck) {
        const b2Body* chassis = truck.body;
        float clearance = 1e6f;
        for (const b2Fixture* f = chassis->GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetShape()->GetType() != b2Shape::e_polygon)
                continue;
            const auto* polygon = static_cast<const b2PolygonShape*>(f->GetShape());
            for (int i = 0; i < polygon->m_count; ++i) {
                // Only corners ahead of the front wheel can dig in.
                if (polygon->m_vertices[i].x <= truck.getRightWheelX())
                    continue;
                const engine::Point corner =
                    toPoints(chassis->GetWorldPoint(polygon->m_vertices[i]));
                const float below = ground(indexAt(corner.x));
                if (isGround(below))
                    clearance = std::min(clearance, corner.y - below);
            }
        }
        return clearance;
    }

  private:
    static constexpr float kUnmeasured = 10;

    /// Samples the ground up to sample i. Each sample looks no higher than `headroom` above
    /// the ground before it, so it is found in order.
    void sampleTo(int i) {
        for (; sampled_ <= i; ++sampled_) {
            ground_[sampled_] =
                map_.heightAt(layer_, xAt(sampled_), reference_ + kDriving.headroom, hillHint_);
            if (isGround(ground_[sampled_]))
                reference_ = ground_[sampled_];
        }
    }

    /// Finds the wheel's road up to sample i: it rests on the highest ground within its
    /// radius. Ground missing is so far down that it never counts as the highest.
    void settleTo(int i) {
        if (settled_ > i)
            return;
        sampleTo(std::min(count_ - 1, i + reach_));
        for (; settled_ <= i; ++settled_) {
            const int first = std::max(0, settled_ - reach_);
            const int last = std::min(count_ - 1, settled_ + reach_);
            float centre = kNoGround;
            for (int k = first; k <= last; ++k)
                centre = std::max(centre, ground_[k] + lift_[std::abs(k - settled_)]);
            height_[settled_] = isGround(centre) ? centre - radius_ : kNoGround;
        }
    }

    const mainSceneLayer& layer_;
    const RoadMap& map_;
    float start_;  ///< x of the first sample
    int count_ = 0;
    float radius_;
    int reach_ = 0;  ///< samples within a wheel's radius
    float lift_[capacity];
    float reference_;  ///< the last ground found
    int hillHint_ = -1;
    int sampled_ = 0;  ///< samples of ground_ found so far
    int settled_ = 0;  ///< samples of height_ found so far
    float ground_[capacity];
    float height_[capacity];
    float slopes_[capacity];  ///< kUnmeasured where not yet read
};

void Autopilot::restart(const mainSceneLayer& layer) {
    release();
    *this = Autopilot();
    layer_ = &layer;
    map_.build(layer);
}

void Autopilot::update(mainSceneLayer& layer) {
    // A new level, or a new layer where the last one was.
    if (&layer != layer_ || layer.goodsCount < goodsSeen_)
        restart(layer);
    goodsSeen_ = layer.goodsCount;

    const Truck* truck = layer.truck;
    if (layer.session.levelEnded || !truck || !truck->body || truck->destroyed()) {
        if (phase_ != Phase::finished)
            release();
        phase_ = Phase::finished;
        return;
    }

    const b2Body* chassis = truck->body;
    const b2Body* rear = truck->leftWheelBody;
    const b2Body* front = truck->rightWheelBody;
    const engine::Point at = toPoints(chassis->GetPosition());
    const float rearX = rear ? rear->GetPosition().x * ptmRatio : at.x;
    const float frontX = front ? front->GetPosition().x * ptmRatio : at.x;
    const float radius = wheelRadiusPoints(*truck);
    const float groundY =
        (rear && front ? std::min(rear->GetPosition().y, front->GetPosition().y) * ptmRatio
                       : at.y) -
        radius;
    Road road(layer, map_, rearX - kDriving.behind, groundY, radius);

    if (phase_ == Phase::loading) {
        if (load(layer)) {
            phase_ = Phase::driving;
        } else {
            ++loadingFrames_;
        }
    }
    if (phase_ == Phase::driving)
        drive(layer, road);

    Attitude attitude;
    attitude.angle = chassis->GetAngle();
    attitude.spin = chassis->GetAngularVelocity();
    attitude.airborne =
        !touchesAnything(rear) && !touchesAnything(front) && !touchesAnything(chassis);
    // In the air the truck should land along the road it is flying over.
    const float ahead = attitude.airborne ? std::max(0.0f, chassis->GetLinearVelocity().x) *
                                                kDriving.landingLead * ptmRatio
                                          : 0;
    attitude.reference =
        road.fitSlope(rearX - kDriving.wheelMargin + ahead, frontX + kDriving.wheelMargin + ahead);
    attitude.clearance = road.noseClearance(*truck);
    holdTilt(tiltAgainstTipping(attitude));
}

bool Autopilot::load(const mainSceneLayer& layer) {
    const b2Body* chassis = layer.truck->body;
    b2Vec2 lip;
    b2Vec2 down;
    if (!chuteKnown_ && findChuteLip(layer, lip, down)) {
        // Goods shoot off the chute's lip; the bed has to be where they come down.
        const float catchHeight = chassis->GetPosition().y + kDriving.catchY / ptmRatio;
        catchX_ =
            landingX(lip, kDriving.chuteSpeed * down, catchHeight) * ptmRatio - kDriving.catchX;
        chuteLip_ = toPoints(lip);
        chuteKnown_ = true;
    }
    if (cargoSettled(layer))
        return true;
    float speed = 0;
    const float off = (catchX_ - chassis->GetPosition().x * ptmRatio) / ptmRatio;
    if (chuteKnown_ && std::fabs(off) * ptmRatio > kDriving.shuntTolerance)
        speed = std::clamp(kDriving.shuntGain * off, -kDriving.shuntSpeed, kDriving.shuntSpeed);
    keepSpeed(layer, speed, true);
    return false;
}

bool Autopilot::cargoSettled(const mainSceneLayer& layer) {
    if (layer.session.pendingGoodsCount > 0 || layer.goodsCount == 0) {
        calmFrames_ = 0;
        waitedFrames_ = 0;
        return false;
    }
    ++waitedFrames_;
    bool calm = true;
    for (int i = 0; i < layer.goodsCount && calm; ++i) {
        const b2Body* body = layer.goodsSprites[i]->body;
        if (!body)
            continue;
        const engine::Point at = toPoints(body->GetPosition());
        // An item held up on the chute has yet to come down, however still it lies.
        const bool onChute = chuteKnown_ && at.x < chuteLip_.x && at.y > chuteLip_.y - 10;
        calm = !onChute && body->GetLinearVelocity().Length() < kDriving.settledSpeed &&
               std::fabs(body->GetAngularVelocity()) < kDriving.settledSpin;
    }
    calmFrames_ = calm ? calmFrames_ + 1 : 0;
    return calmFrames_ >= kDriving.calmFrames || waitedFrames_ > kDriving.loadingPatience;
}

void Autopilot::drive(const mainSceneLayer& layer, Road& road) {
    const Truck& truck = *layer.truck;
    const float rearX = truck.leftWheelBody ? truck.leftWheelBody->GetPosition().x * ptmRatio
                                            : truck.getPositionX();
    const float frontX = truck.rightWheelBody ? truck.rightWheelBody->GetPosition().x * ptmRatio
                                              : truck.getPositionX();
    // Every stretch ahead allows some speed, and the truck must be able to slow down to it
    // before it gets there.
    float target = kDriving.cruise;
    for (int i = road.indexAt(rearX); i < road.count(); ++i) {
        const float distance = std::max(0.0f, road.xAt(i) - frontX) / ptmRatio;
        const float stopping = 2 * kDriving.braking * distance;
        // Beyond what stopping from the target takes, no stretch can lower it: the rest of
        // the road is left unread.
        if (std::sqrt(stopping) >= target)
            break;
        const float allowed = road.speedAllowedAt(i);
        target = std::min(target, std::sqrt(allowed * allowed + stopping));
    }
    targetSpeed_ = std::max(target, kDriving.crawl);
    if (!unstick(layer))
        keepSpeed(layer, targetSpeed_, false);
}

bool Autopilot::unstick(const mainSceneLayer& layer) {
    const float x = layer.truck->body->GetPosition().x * ptmRatio;
    if (x > progressX_ + kDriving.progress || x < progressX_ - 4 * kDriving.progress) {
        progressX_ = x;
        stuckFrames_ = 0;
        return false;
    }
    ++stuckFrames_;
    // On fallen cargo or against a step: a fresh touch kicks the truck forward, and when
    // that does not free it, backing off a little before trying again does.
    if (stuckFrames_ > kDriving.stuckBackAfter + kDriving.backFrames) {
        stuckFrames_ = 0;
        return false;
    }
    if (stuckFrames_ > kDriving.stuckBackAfter) {
        keepSpeed(layer, -kDriving.backSpeed, true);
        return true;
    }
    if (stuckFrames_ > kDriving.stuckKickAfter &&
        stuckFrames_ % kDriving.kickEvery <= kDriving.minHold) {
        hold(Pedal::none);
        return true;
    }
    return false;
}

void Autopilot::keepSpeed(const mainSceneLayer& layer, float speed, bool mayReverse) {
    const Truck& truck = *layer.truck;
    // The motors follow `motorSpeed` (rad/s; negative drives right).
    const float wanted = -speed * ptmRatio / wheelRadiusPoints(truck);
    const float lag = layer.session.motorSpeed - wanted;
    Pedal pedal = Pedal::none;
    if (lag > kDriving.throttleBand) {
        pedal = Pedal::throttle;
    } else if (lag < -kDriving.brakeBand ||
               (!mayReverse && truck.body->GetLinearVelocity().x > speed + 1.0f)) {
        pedal = Pedal::brake;
    }
    // Braking on once the motors turn backwards would reverse the truck.
    if (pedal == Pedal::brake && !mayReverse && layer.session.motorSpeed >= 0)
        pedal = Pedal::none;
    if (pedal != pedal_ && pedalFrames_ < kDriving.minHold)
        pedal = pedal_;
    hold(pedal);
}

double Autopilot::tiltAgainstTipping(const Attitude& attitude) {
    const float off = attitude.angle - attitude.reference;
    const float limit = attitude.airborne ? kDriving.tipAngle * 0.5f : kDriving.tipAngle;
    const bool digging = attitude.clearance < kDriving.noseClearance;
    if (std::fabs(off) < limit && !digging)
        return 0;
    float wanted = std::clamp(-kDriving.tipGain * off, -kDriving.maxSpin, kDriving.maxSpin);
    // The cab's nose about to hit the road: lift it.
    if (digging)
        wanted = std::max(wanted, kDriving.noseLift);
    // Already coming back fast enough: leave it be.
    if (attitude.spin * wanted > 0 && std::fabs(attitude.spin) >= std::fabs(wanted))
        return 0;
    return -wanted / std::numbers::pi;
}

void Autopilot::hold(Pedal pedal) {
    if (pedal == pedal_) {
        ++pedalFrames_;
        return;
    }
    engine::Director* director = engine::Director::sharedDirector();
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    const int id = kDriving.touchId;
    if (pedal_ != Pedal::none) {
        const engine::Point p = view->pointsToPixels(fingerPoint(pedal_));
        director->handleTouchesEnd(1, &id, &p.x, &p.y);
    }
    if (pedal != Pedal::none) {
        const engine::Point p = view->pointsToPixels(fingerPoint(pedal));
        director->handleTouchesBegin(1, &id, &p.x, &p.y);
    }
    pedal_ = pedal;
    pedalFrames_ = 0;
}

void Autopilot::holdTilt(double x) {
    // A tilted device keeps reporting its tilt; a level one is reported once.
    if (x == 0 && tilt_ == 0)
        return;
    engine::Acceleration sample;
    sample.x = x;
    engine::Director::sharedDirector()->handleAcceleration(sample);
    tilt_ = x;
}

void Autopilot::release() {
    hold(Pedal::none);
    holdTilt(0);
}

engine::Point Autopilot::fingerPoint(Pedal pedal) const {
    // Mid-height, clear of the HUD's boards along the top and its buttons along the bottom.
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    return engine::Point(pedal == Pedal::brake ? win.width * 0.25f : win.width * 0.75f,
                         win.height * 0.5f);
}
