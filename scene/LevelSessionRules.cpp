// The frame of an attempt and its rules: arrival and failure, lost and dropped goods, picked
// coins, and the counting of the delivered goods, then the throttle and the fixed steps. They
// decide; the game layer reacts to what they return.

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include <box2d/box2d.h>

#include "data/GameManager.h"
#include "scene/BodyId.h"
#include "scene/ContactListener.h"
#include "scene/FallenGoods.h"
#include "scene/LevelSession.h"
#include "scene/ObjectTags.h"
#include "scene/StepAccumulator.h"
#include "scene/WorldScale.h"

namespace {

// The limit counts entries before duplicates are removed, so one coin touched by both wheels uses
// two of the six places.
constexpr int kMaxGatheredBodies = 6;
// The throttle moves once per frame, whatever dt is. Holding one side repeats v = (v + 0.25) ·
// 0.98, which settles near 0.25 · 0.98 / 0.02 = 12.25 rad/s, just inside kMaxMotorSpeed.
constexpr float kThrottleStep = 0.25f;
constexpr float kThrottleDecay = 0.98f;
constexpr float kMaxMotorSpeed = 12.566371f;  // 4π rad/s
constexpr int kVelocityIterations = 3;
constexpr int kPositionIterations = 2;

}  // namespace

// The rules judge the positions left by the previous frame's world steps; only then does the
// throttle change and the world move. Once levelEnded is set, the end tests are skipped but the
// frame still runs, so the truck can coast and delivered goods can fly in.
SessionStep LevelSession::step(const SessionInput& held, float dt, long long frame) {
    SessionStep out;
    if (!levelEnded && endOfLevelTests(out.events, frame)) {
        // Touches are ignored from now on, so a finger held at the end would keep the motors
        // driving for the rest of the scene; an ended level's throttle only decays.
        input = {};
        out.endedNow = true;
        out.physicsSteps = 0;
        out.eventsCounted = eventTotal_;
        return out;
    }
    // Scanning before handleContacts means an item marked lost here is not also reported as
    // dropped in the same frame.
    if (clock >= 0) {
        scanLostGoods(out.events);
        out.infoDue = true;
        out.goodsLeftShown = goodsLeft;
    }
    handleContacts(out.events, frame);
    coastAfterTheEnd();

    // Holding both sides cancels out and leaves just the decay.
    if (held.left)
        motorSpeed += kThrottleStep;
    if (held.right)
        motorSpeed -= kThrottleStep;
    motorSpeed *= kThrottleDecay;
    motorSpeed = std::clamp(motorSpeed, -kMaxMotorSpeed, kMaxMotorSpeed);
    truck.parts.setMotorSpeed(motorSpeed);
    stepsThisFrame = world ? takeFixedSteps(stepAccumulator, dt) : 0;
    // The hash takes in each world step separately, so a frame with three steps folds three
    // states, not just the last one.
    for (int i = 0; i < stepsThisFrame; ++i) {
        world->Step(static_cast<float>(fixedPhysicsStep), kVelocityIterations, kPositionIterations);
        if (!fingerprintFrozen_)
            physicsFingerprint.fold(*world);
    }
    // A scored item has no body and keeps its last position.
    for (int i = 0; i < goods.count; ++i) {
        if (goods.items[i].body)
            goods.items[i].position = toPoints(goods.items[i].body->GetPosition());
    }
    if (truck.parts.chassis)
        truck.position = toPoints(truck.parts.chassis->GetPosition());
    // This runs after the end tests, so a wreck found here is announced now and fails the attempt
    // on the next frame.
    testForWreck(out.events);
    out.physicsSteps = stepsThisFrame;
    out.eventsCounted = eventTotal_;
    return out;
}

// Arrival is tested before the wreck and the clock, so a truck that reaches the goal as the clock
// hits 0 has still arrived, with a time bonus of 0. On arrival, too few goods outranks a wreck as
// the reason, which matters because failLevel charges the repair fee for truckWrecked alone.
bool LevelSession::endOfLevelTests(SessionEvents& out, long long frame) {
    // Sets levelEnded itself, because the wreck and time-out paths do not set it anywhere else.
    auto fail = [&](FailReason reason) {
        levelEnded = true;
        SessionEvent event;
        event.kind = SessionEventKind::failed;
        event.reason = reason;
        out.add(event);
    };
    const bool wrecked = truck.present && truck.parts.wrecked();
    // With destinationX 5000 and a truck 100 points long, arrival needs a chassis x above 4900.
    if (truck.present && truck.position.x > destinationX - truck.length) {
        out.add(SessionEventKind::arrived);
        // The motors are stopped here because step returns right after an end, before its own
        // throttle code runs.
        motorSpeed = 0;
        truck.parts.setMotorSpeed(0);
        levelEnded = true;
        const int requiredGoods =
            GameManager::sharedGameManager()->getLevelParam(level).requiredGoods;
        if (goodsInZone() < requiredGoods) {
            fail(FailReason::otherFailure);
        } else if (wrecked) {
            fail(FailReason::truckWrecked);
        } else {
            // Each second left is worth 3 points: 20 seconds add 60.
            score += 3 * clock;
            // Scores the first item only. The others follow one by one as the game layer calls
            // deliverNext after each flight. With no item in the zone this yields passed at once.
            const SessionEvents delivered = deliverNext(frame);
            for (const SessionEvent& event : delivered)
                out.add(event);
        }
        return true;
    }
    if (clock > 0) {
        if (!wrecked)
            return false;
        fail(FailReason::truckWrecked);
        return true;
    }
    out.add(SessionEventKind::timeUp);
    fail(FailReason::otherFailure);
    return true;
}

// Measures horizontal distance only: a truck 100 points long at x 2000 loses items below 1800 or
// above 2200. The lost flag makes each item count once. Unlike a drop, this loss is not written to
// the event log.
void LevelSession::scanLostGoods(SessionEvents& out) {
    if (!truck.present)
        return;
    const engine::Point truckAt = truck.position;
    const float farAway = 2 * truck.length;
    // Until the truck has moved a full window width, goods far behind it are not judged.
    if (truckAt.x <= window.width)
        return;
    for (int i = 0; i < goods.count; ++i) {
        SessionGoods& item = goods.items[i];
        if (std::fabs(item.position.x - truckAt.x) > farAway && !item.lost) {
            item.lost = true;
            if (goodsLeft > 0)
                --goodsLeft;
            SessionEvent event;
            event.kind = SessionEventKind::goodsLost;
            event.goods = i;
            event.position = item.position;
            out.add(event);
        }
    }
}

// Works in two passes: first collect the bodies concerned, then act on them. Destroying a coin
// while still walking the pairs would leave later pairs pointing at freed fixtures.
void LevelSession::handleContacts(SessionEvents& out, long long frame) {
    if (!contactListener || levelEnded)
        return;

    b2Body* gathered[kMaxGatheredBodies];
    int count = 0;
    // Walls and the shelf are left out, so goods touching them are not dropped.
    auto isGround = [this](const b2Body* body) {
        return body == bodies.ground || body == bodies.hill || body == bodies.module;
    };
    const bool truckIntact = !truck.present || !truck.parts.wrecked();
    // A handful of events per frame is plenty; the rest of a crowded frame is let go.
    for (int i = 0; i < contactListener->pairCount && count < kMaxGatheredBodies; ++i) {
        b2Body* a = contactListener->pairs[i].fixtureA->GetBody();
        b2Body* b = contactListener->pairs[i].fixtureB->GetBody();
        const BodyId idA = bodyIdOf(a);
        const BodyId idB = bodyIdOf(b);
        auto gather = [&](b2Body* body) {
            if (count < kMaxGatheredBodies)
                gathered[count++] = body;
        };
        if (isGround(a) && idB.kind == BodyKind::goods)
            gather(b);
        if (isGround(b) && idA.kind == BodyKind::goods)
            gather(a);
        if (truckIntact && idA.isTruckPart() && idB.isReward())
            gather(b);
        if (truckIntact && idB.isTruckPart() && idA.isReward())
            gather(a);
    }
    if (count == 0) {
        contactListener->clear();
        return;
    }
    // Both wheels on one coin, or an item touching twice, must count once.
    // (Six entries: an insertion sort by address, which GCC also does not misread as
    // reaching past the array the way it does std::sort's.)
    for (int i = 1; i < count; ++i) {
        // std::less gives a total order even for pointers to unrelated objects, which a plain <
        // does not promise.
        for (int j = i; j > 0 && std::less<>()(gathered[j], gathered[j - 1]); --j) {
            std::swap(gathered[j], gathered[j - 1]);
        }
    }
    // std::unique removes only neighbouring repeats, hence the sort: A, B, A becomes A, A, B and
    // then A, B.
    count = static_cast<int>(std::unique(gathered, gathered + count) - gathered);

    for (int i = 0; i < count; ++i) {
        b2Body* body = gathered[i];
        const BodyId id = bodyIdOf(body);
        if (id.kind == BodyKind::goods) {
            const int index = id.index;
            // The index from the user data is trusted only if that slot still holds this very
            // body. The lost test keeps an item that lies on the ground from being counted again
            // at every new contact.
            if (index < goods.count && goods.items[index].body == body &&
                !goods.items[index].lost) {
                SessionGoods& item = goods.items[index];
                item.lost = true;
                if (goodsLeft > 0)
                    --goodsLeft;
                noteEvent(LevelEventKind::goodsDropped, frame, item.tag, 0, item.position);
                if (fallenGoods::letTruckPass(level))
                    fallenGoods::clearTruckPath(*body);
                SessionEvent event;
                event.kind = SessionEventKind::goodsDropped;
                event.goods = index;
                event.position = item.position;
                out.add(event);
            }
        }
        if (id.isReward()) {
            const bool small = id.kind == BodyKind::smallReward;
            SessionEvent event;
            event.kind = SessionEventKind::rewardPicked;
            event.coins = small ? 5 : 10;
            // The position must be read before DestroyBody frees the body.
            event.position = toPoints(body->GetPosition());
            event.reward = id.index;
            world->DestroyBody(body);
            tally.coinsFromRewards += event.coins;
            noteEvent(LevelEventKind::rewardPicked, frame, small ? smallRewardTag : bigRewardTag,
                      event.coins, event.position);
            out.add(event);
        }
    }
    // Pairs may still refer to the coins just destroyed, so they have to go before the next frame
    // reads the list.
    contactListener->clear();
}

// Halves the chassis' velocity once per frame, for example 8, 4, 2 m/s. The chassis is used
// without a null test because a truck without bodies counts as wrecked and has already returned.
void LevelSession::coastAfterTheEnd() {
    if (!levelEnded || !truck.present || truck.parts.wrecked())
        return;
    b2Body* chassis = truck.parts.chassis;
    if (chassis->GetType() != b2_staticBody) {
        chassis->SetLinearVelocity(0.5f * chassis->GetLinearVelocity());
    }
    if (isBodyTouching(bodies.wall, truck.parts.leftWheel) ||
        isBodyTouching(bodies.wall, truck.parts.rightWheel)) {
        truck.parts.stop();
    }
}

// The zone begins 1.5 truck lengths before the destination, half a length earlier than the arrival
// line, so goods behind the chassis' centre still count. Only x decides; the lost flag is not
// consulted.
int LevelSession::goodsInZone() const {
    if (!truck.present)
        return 0;
    const float zoneStart = destinationX - 1.5f * truck.length;
    int delivered = 0;
    for (int i = 0; i < goods.count; ++i) {
        if (goods.items[i].position.x > zoneStart)
            ++delivered;
    }
    return delivered;
}

// Scores at most one item per call and starts from the first slot each time; the null body marks
// those already done. The zone start must match goodsInZone, or the items counted for the
// requirement and the items paid for would differ.
SessionEvents LevelSession::deliverNext(long long frame) {
    SessionEvents out;
    const float zoneStart = destinationX - 1.5f * truck.length;
    for (int i = 0; i < goods.count; ++i) {
        SessionGoods& item = goods.items[i];
        if (item.position.x <= zoneStart || !item.body)
            continue;
        world->DestroyBody(item.body);
        item.body = nullptr;
        GameManager* manager = GameManager::sharedGameManager();
        // A tag of 12 gives type 3, since goodsTagBase is 9.
        const int type = item.tag - goodsTagBase;
        score += manager->getGoodsScore(type);
        SessionEvent event;
        event.kind = SessionEventKind::goodsScored;
        event.goods = i;
        // The coins are only reported and tallied here; the game layer credits them to the player
        // when it handles the event.
        event.coins = manager->getGoodsCoins(type);
        event.position = item.position;
        ++tally.goodsDelivered;
        tally.coinsFromGoods += event.coins;
        noteEvent(LevelEventKind::goodsScored, frame, item.tag, event.coins, item.position);
        out.add(event);
        return out;
    }
    out.add(SessionEventKind::passed);
    return out;
}

// A full list returns before anything changes: the body keeps its user data and goodsLeft stays as
// it was.
int LevelSession::addGoodsBody(b2Body* body, int tag, engine::Point position) {
    if (goods.count >= sceneLimits::goods)
        return -1;
    goods.items[goods.count] = {body, tag, false, position};
    // The index stored is the slot just filled, because count has not grown yet. handleContacts
    // relies on this to find the item from its body.
    if (body)
        body->GetUserData().pointer = BodyId{BodyKind::goods, goods.count}.userData();
    ++goodsLeft;
    return goods.count++;
}
