// The autopilot's road planner: the road sampled ahead of the truck, and the speed it allows.

#include "bots/RoadPlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <box2d/box2d.h>

#include "bots/Driving.h"
#include "bots/RoadMap.h"
#include "engine/PortableMath.h"
#include "scene/TruckBodies.h"
#include "scene/WorldScale.h"

namespace {

using autopilot::kDriving;
using autopilot::kGravity;
constexpr float kNoGround = RoadMap::noGround;

bool isGround(float height) {
    return height > kNoGround * 0.5f;
}

}  // namespace

RoadPlanner::RoadPlanner(const LevelSnapshot& attempt, const RoadMap& map, float from,
                         float groundY, float radius)
    : attempt_(attempt), map_(map), start_(from), radius_(radius), reference_(groundY) {
    count_ = std::min(
        capacity, static_cast<int>((kDriving.behind + kDriving.lookAhead) / kDriving.sampleStep));
    // `lift_[d]`: how far a wheel's centre stands above ground d samples off.
    reach_ = std::min(count_ - 1, static_cast<int>(radius / kDriving.sampleStep));
    for (int d = 0; d <= reach_; ++d) {
        const float dx = d * kDriving.sampleStep;
        lift_[d] = std::sqrt(std::max(0.0f, radius * radius - dx * dx));
    }
    std::fill_n(slopes_, count_, kUnmeasured);
}

float RoadPlanner::xAt(int i) const {
    return start_ + i * kDriving.sampleStep;
}

int RoadPlanner::indexAt(float x) const {
    const int i = static_cast<int>(std::lround((x - start_) / kDriving.sampleStep));
    return std::clamp(i, 0, count_ - 1);
}

int RoadPlanner::span() const {
    return static_cast<int>(kDriving.window / kDriving.sampleStep);
}

float RoadPlanner::ground(int i) {
    sampleTo(i);
    return ground_[i];
}

float RoadPlanner::height(int i) {
    settleTo(i);
    return height_[i];
}

float RoadPlanner::slope(int i) {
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

float RoadPlanner::fitSlope(float fromX, float toX) {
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

float RoadPlanner::speedAllowedAt(int i) {
    float allowed = kDriving.cruise;
    const float here = slope(i);
    const float next = slope(std::min(i + span(), count_ - 1));
    // Over a crest the cargo lifts off once v²·curvature outgrows gravity's hold on it;
    // this is also what slows the truck before a steep way down.
    const float bend = here - next;
    if (bend > 0.02f) {
        const float curvature = bend / (kDriving.window / ptmRatio);
        allowed = std::min(allowed,
                           std::sqrt(kDriving.crestGrip * kGravity * std::cos(here) / curvature));
    }
    // A hollow throws the truck and its cargo up when taken fast; it counts over the
    // truck's length.
    const float after = slope(std::min(i + 2 * span(), count_ - 1));
    const float turn = std::max(next, after) - here;
    if (turn > kDriving.sagStart) {
        const float t =
            std::min(1.0f, (turn - kDriving.sagStart) / (kDriving.sag - kDriving.sagStart));
        allowed = std::min(allowed, kDriving.cruise + t * (kDriving.sagSpeed - kDriving.cruise));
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

float RoadPlanner::plannedSpeed(float rearX, float frontX) {
    // Every stretch ahead allows some speed, and the truck must be able to slow down to it
    // before it gets there.
    float target = kDriving.cruise;
    for (int i = indexAt(rearX); i < count(); ++i) {
        const float distance = std::max(0.0f, xAt(i) - frontX) / ptmRatio;
        const float stopping = 2 * kDriving.braking * distance;
        // Beyond what stopping from the target takes, no stretch can lower it: the rest of
        // the road is left unread.
        if (std::sqrt(stopping) >= target)
            break;
        const float allowed = speedAllowedAt(i);
        target = std::min(target, std::sqrt(allowed * allowed + stopping));
    }
    return std::max(target, kDriving.crawl);
}

float RoadPlanner::noseClearance(const TruckBodies& truck) {
    const b2Body* chassis = truck.chassis;
    float clearance = 1e6f;
    for (const b2Fixture* f = chassis->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetShape()->GetType() != b2Shape::e_polygon)
            continue;
        const auto* polygon = static_cast<const b2PolygonShape*>(f->GetShape());
        for (int i = 0; i < polygon->m_count; ++i) {
            // Only corners ahead of the front wheel can dig in.
            if (polygon->m_vertices[i].x <= TruckBodies::rightWheelX)
                continue;
            const engine::Point corner = toPoints(chassis->GetWorldPoint(polygon->m_vertices[i]));
            const float below = ground(indexAt(corner.x));
            if (isGround(below))
                clearance = std::min(clearance, corner.y - below);
        }
    }
    return clearance;
}

void RoadPlanner::sampleTo(int i) {
    for (; sampled_ <= i; ++sampled_) {
        ground_[sampled_] =
            map_.heightAt(attempt_, xAt(sampled_), reference_ + kDriving.headroom, hillHint_);
        if (isGround(ground_[sampled_]))
            reference_ = ground_[sampled_];
    }
}

void RoadPlanner::settleTo(int i) {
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
