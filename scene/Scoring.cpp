// Contacts turned into game events (goods dropped, rewards picked up), the destination zone
// and the counting of a passed level.

#include <algorithm>
#include <functional>
#include <utility>

#include <box2d/box2d.h>

#include "data/GameManager.h"
#include "data/GameState.h"
#include "data/UserLevelScores.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "scene/Box2DSprite.h"
#include "scene/ContactListener.h"
#include "scene/FallenGoods.h"
#include "scene/GameHud.h"
#include "scene/ObjectTags.h"
#include "scene/Truck.h"
#include "scene/WorldScale.h"
#include "scene/mainSceneLayer.h"
#include "scene/particleFlower.h"

namespace {

constexpr int kMaxGatheredBodies = 6;
constexpr int kRewardBurstParticles = 15;
constexpr int kLastLevel = 50;

int tagOf(const engine::Sprite* sprite) {
    return sprite ? sprite->getTag() : -1;
}

}  // namespace

void mainSceneLayer::handleCollision() {
    if (!session.contactListener || session.levelEnded)
        return;

    b2Body* gathered[kMaxGatheredBodies];
    int count = 0;
    auto isGround = [this](const b2Body* body) {
        return body == session.groundBody || body == session.hillBody || body == session.moduleBody;
    };
    const bool truckIntact = !truck->destroyed();
    // A handful of events per frame is plenty; the rest of a crowded frame is let go.
    for (int i = 0; i < session.contactListener->pairCount && count < kMaxGatheredBodies; ++i) {
        b2Body* a = session.contactListener->pairs[i].fixtureA->GetBody();
        b2Body* b = session.contactListener->pairs[i].fixtureB->GetBody();
        const int tagA = tagOf(bodySprite(a));
        const int tagB = tagOf(bodySprite(b));
        auto gather = [&](b2Body* body) {
            if (count < kMaxGatheredBodies)
                gathered[count++] = body;
        };
        if (isGround(a) && isGoods(tagB))
            gather(b);
        if (isGround(b) && isGoods(tagA))
            gather(a);
        if (truckIntact && isTruckPart(tagA) && isReward(tagB))
            gather(b);
        if (truckIntact && isTruckPart(tagB) && isReward(tagA))
            gather(a);
    }
    if (count == 0) {
        session.contactListener->clear();
        return;
    }
    // Both wheels on one coin, or an item touching twice, must count once.
    // (Six entries: an insertion sort by address, which GCC also does not misread as
    // reaching past the array the way it does std::sort's.)
    for (int i = 1; i < count; ++i) {
        for (int j = i; j > 0 && std::less<>()(gathered[j], gathered[j - 1]); --j) {
            std::swap(gathered[j], gathered[j - 1]);
        }
    }
    count = static_cast<int>(std::unique(gathered, gathered + count) - gathered);

    for (int i = 0; i < count; ++i) {
        // Goods and rewards are always body-bound sprites.
        auto* sprite = static_cast<Box2DSprite*>(bodySprite(gathered[i]));
        const int tag = sprite->getTag();
        if (isGoods(tag) && sprite->lost == 0) {
            sprite->lost = 1;
            engine::AudioEngine::shared().playEffect("drop.mp3");
            if (session.goodsLeft > 0)
                --session.goodsLeft;
            noteEvent(LevelEventKind::goodsDropped, tag, 0, sprite->getPosition());
            if (fallenGoods::letTruckPass(session.level))
                fallenGoods::clearTruckPath(*gathered[i]);
        }
        if (isReward(tag)) {
            session.world->DestroyBody(gathered[i]);
            sprite->body = nullptr;
            engine::AudioEngine::shared().playEffect("star.mp3");
            if (rewardEffect) {
                rewardEffect->resetSystem();
            } else {
                engine::assignRetained(rewardEffect, particleFlower::create(kRewardBurstParticles));
                if (rewardEffect)
                    addChild(rewardEffect, -10);
            }
            if (rewardEffect)
                rewardEffect->setPosition(sprite->getPosition());
            const int coins = tag == smallRewardTag ? 5 : 10;
            GameState::sharedGameState()->incCoins(coins);
            if (hud)
                hud->changeCoins(toScreen(sprite->getPosition()), coins);
            session.coinsFromRewards += coins;
            noteEvent(LevelEventKind::rewardPicked, tag, coins, sprite->getPosition());
            removeChild(sprite, true);
        }
    }
    session.contactListener->clear();
}

int mainSceneLayer::reallyLeftGoods() {
    const float zoneStart = session.destinationX - 1.5f * truck->getContentSize().width;
    int delivered = 0;
    for (int i = 0; i < goodsCount; ++i) {
        if (goodsSprites[i]->getPositionX() > zoneStart)
            ++delivered;
    }
    return delivered;
}

void mainSceneLayer::checkScores() {
    const float zoneStart = session.destinationX - 1.5f * truck->getContentSize().width;
    for (int i = 0; i < goodsCount; ++i) {
        Box2DSprite* goods = goodsSprites[i];
        if (goods->getPositionX() <= zoneStart || !goods->body)
            continue;

        session.world->DestroyBody(goods->body);
        goods->body = nullptr;
        const engine::Size truckSize = truck->getContentSize();
        const engine::Point into(session.destinationX - truckSize.width,
                                 truck->getPositionY() + truckSize.height);
        // Each item flies into the truck; the next one is counted when this one has arrived.
        goods->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.2f),
                                      engine::Spawn::create({engine::MoveTo::create(1.0f, into),
                                                             engine::RotateBy::create(1.0f, 360),
                                                             engine::ScaleTo::create(1.0f, 0)}),
                                      engine::CallFunc::create([this] { checkScores(); })}));

        GameManager* manager = GameManager::sharedGameManager();
        const int type = goods->getTag() - goodsTagBase;
        session.score += manager->getGoodsScore(type);
        const int coins = manager->getGoodsCoins(type);
        GameState::sharedGameState()->incCoins(coins);
        if (hud)
            hud->changeCoins(toScreen(truck->getPosition()), coins);
        ++session.goodsDelivered;
        session.coinsFromGoods += coins;
        noteEvent(LevelEventKind::goodsScored, goods->getTag(), coins, goods->getPosition());
        return;
    }
    finishPassedLevel();
}

void mainSceneLayer::finishPassedLevel() {
    GameManager* manager = GameManager::sharedGameManager();
    GameState* state = GameState::sharedGameState();
    if (levelFileName()) {
        // A level file's play ends here: no score, no level opened, and no next level to
        // offer, as after the last one.
        manager->levelResult = LevelOutcome::lastLevelPassed;
        manager->levelScore = session.score;
        userLevelScores::keep(levelFileName(), session.score);
        endAttempt();
        if (hud)
            hud->showPassLayer(manager->lastResult());
        return;
    }
    int best = state->getScore(session.level);
    if (best == profile::unscored)
        best = 0;
    if (best < session.score)
        state->setScore(session.level, session.score);
    if (session.level >= 1 && session.level < kLastLevel) {
        if (state->getScore(session.level + 1) == 0)
            state->setScore(session.level + 1, profile::unscored);
        manager->levelResult = LevelOutcome::passed;
    } else if (session.level == kLastLevel) {
        manager->levelResult = LevelOutcome::lastLevelPassed;
    }
    manager->levelScore = session.score;
    endAttempt();
    if (hud)
        hud->showPassLayer(manager->lastResult());
}

void mainSceneLayer::passLevel() {
    endAttempt();
    if (hud)
        hud->showPassLayer(GameManager::sharedGameManager()->lastResult());
}
