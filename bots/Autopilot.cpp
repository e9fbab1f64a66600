// The autopilot's control loop: loading under the chute, then the pedal that keeps to the
// speed the road planner allows and the tilt that keeps the truck on its wheels.

#include "bots/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include <box2d/box2d.h>

#include "bots/Driving.h"
#include "bots/RoadPlanner.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/PortableMath.h"
#include "engine/Touch.h"
#include "scene/Box2DSprite.h"
#include "scene/LevelSession.h"
#include "scene/LevelSnapshot.h"
#include "scene/TruckBodies.h"
#include "scene/WorldScale.h"

namespace {

using autopilot::kDriving;
using autopilot::kGravity;

/// The lower end of the chute's plank (metres) and the direction down it; false when the
/// level has no chute.
bool findChuteLip(const LevelSnapshot& attempt, b2Vec2& lip, b2Vec2& down) {
    const b2Body* body = attempt.bodies ? attempt.bodies->shelf : nullptr;
    if (body && body->GetFixtureList()) {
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

float wheelRadiusPoints(const TruckBodies& truck) {
    const b2Body* wheel = truck.leftWheel;
    if (!wheel || !wheel->GetFixtureList())
        return 17;
    return wheel->GetFixtureList()->GetShape()->m_radius * ptmRatio;
}

}  // namespace

void Autopilot::restart(const LevelSnapshot& attempt) {
    release();
    *this = Autopilot();
    attempt_ = attempt.id;
    map_.build(attempt);
}

void Autopilot::update(const LevelSnapshot& attempt) {
    // A new level, or a new layer where the last one was.
    if (attempt.id != attempt_ || attempt.goodsCount < goodsSeen_)
        restart(attempt);
    goodsSeen_ = attempt.goodsCount;

    const TruckBodies* truck = attempt.truckBodies;
    if (attempt.levelEnded || !truck || !truck->chassis || truck->wrecked()) {
        if (phase_ != Phase::finished)
            release();
        phase_ = Phase::finished;
        return;
    }

    const b2Body* chassis = truck->chassis;
    const b2Body* rear = truck->leftWheel;
    const b2Body* front = truck->rightWheel;
    const engine::Point at = toPoints(chassis->GetPosition());
    const float rearX = rear ? rear->GetPosition().x * ptmRatio : at.x;
    const float frontX = front ? front->GetPosition().x * ptmRatio : at.x;
    const float radius = wheelRadiusPoints(*truck);
    const float groundY =
        (rear && front ? std::min(rear->GetPosition().y, front->GetPosition().y) * ptmRatio
                       : at.y) -
        radius;
    RoadPlanner road(attempt, map_, rearX - kDriving.behind, groundY, radius);

    if (phase_ == Phase::loading) {
        if (load(attempt)) {
            phase_ = Phase::driving;
        } else {
            ++loadingFrames_;
        }
    }
    if (phase_ == Phase::driving)
        drive(attempt, road);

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

bool Autopilot::load(const LevelSnapshot& attempt) {
    const b2Body* chassis = attempt.truckBodies->chassis;
    b2Vec2 lip;
    b2Vec2 down;
    if (!chuteKnown_ && findChuteLip(attempt, lip, down)) {
        // Goods shoot off the chute's lip; the bed has to be where they come down.
        const float catchHeight = chassis->GetPosition().y + CargoCatch::bedY / ptmRatio;
        catchX_ =
            landingX(lip, kDriving.chuteSpeed * down, catchHeight) * ptmRatio - CargoCatch::bedX;
        chuteLip_ = toPoints(lip);
        chuteKnown_ = true;
    }
    if (cargoSettled(attempt))
        return true;
    float speed = 0;
    const float off = (catchX_ - chassis->GetPosition().x * ptmRatio) / ptmRatio;
    if (chuteKnown_ && std::fabs(off) * ptmRatio > CargoCatch::tolerance)
        speed = std::clamp(kDriving.shuntGain * off, -kDriving.shuntSpeed, kDriving.shuntSpeed);
    keepSpeed(attempt, speed, true);
    return false;
}

bool Autopilot::cargoSettled(const LevelSnapshot& attempt) {
    // The level says when every item is in: none waits to be dropped.
    const bool dropping = attempt.pendingGoods > 0 || attempt.goodsCount == 0;
    bool calm = !dropping;
    for (int i = 0; i < attempt.goodsCount && calm; ++i) {
        const b2Body* body = attempt.goodsSprites[i]->body;
        if (!body)
            continue;
        const engine::Point at = toPoints(body->GetPosition());
        // An item held up on the chute has yet to come down, however still it lies.
        const bool onChute = chuteKnown_ && at.x < chuteLip_.x && at.y > chuteLip_.y - 10;
        calm = !onChute && body->GetLinearVelocity().Length() < kDriving.settledSpeed &&
               std::fabs(body->GetAngularVelocity()) < kDriving.settledSpin;
    }
    return catch_.over(kDriving.loading, attempt.goodsCount, dropping, calm);
}

void Autopilot::drive(const LevelSnapshot& attempt, RoadPlanner& road) {
    const TruckBodies& truck = *attempt.truckBodies;
    const float rearX =
        truck.leftWheel ? truck.leftWheel->GetPosition().x * ptmRatio : attempt.truck->x;
    const float frontX =
        truck.rightWheel ? truck.rightWheel->GetPosition().x * ptmRatio : attempt.truck->x;
    targetSpeed_ = road.plannedSpeed(rearX, frontX);
    if (!unstick(attempt))
        keepSpeed(attempt, targetSpeed_, false);
}

bool Autopilot::unstick(const LevelSnapshot& attempt) {
    const float x = attempt.truckBodies->chassis->GetPosition().x * ptmRatio;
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
        keepSpeed(attempt, -kDriving.backSpeed, true);
        return true;
    }
    if (stuckFrames_ > kDriving.stuckKickAfter &&
        stuckFrames_ % kDriving.kickEvery <= kDriving.minHold) {
        hold(Pedal::none);
        return true;
    }
    return false;
}

void Autopilot::keepSpeed(const LevelSnapshot& attempt, float speed, bool mayReverse) {
    const TruckBodies& truck = *attempt.truckBodies;
    // The motors follow `motorSpeed` (rad/s; negative drives right).
    const float wanted = -speed * ptmRatio / wheelRadiusPoints(truck);
    const float lag = attempt.motorSpeed - wanted;
    Pedal pedal = Pedal::none;
    if (lag > kDriving.throttleBand) {
        pedal = Pedal::throttle;
    } else if (lag < -kDriving.brakeBand ||
               (!mayReverse && truck.chassis->GetLinearVelocity().x > speed + 1.0f)) {
        pedal = Pedal::brake;
    }
    // Braking on once the motors turn backwards would reverse the truck.
    if (pedal == Pedal::brake && !mayReverse && attempt.motorSpeed >= 0)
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
