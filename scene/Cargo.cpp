// Goods: the chute that drops one item a second and the items' pictures. Rewards: the spinning
// coins the truck picks up. Their bodies are the session's (GoodsBodies.cpp).

#include <cstdio>
#include <cstdlib>
#include <numbers>

#include <box2d/box2d.h>

#include "engine/Actions.h"
#include "engine/Log.h"
#include "scene/BodyId.h"
#include "scene/Box2DSprite.h"
#include "scene/ObjectTags.h"
#include "scene/WorldScale.h"
#include "scene/mainSceneLayer.h"

void mainSceneLayer::createGoods() {
    if (session.pendingGoodsCount == 0)
        return;
    engine::Point drop;
    if (shelf) {
        const engine::Size size = shelf->getContentSize();
        // Onto the top edge of the chute's picture, near its left end.
        drop = engine::Point(0.05f * size.width, shelf->getPositionY() + size.height * 0.5f);
    }
    addGoodsItem(drop, session.takePendingGoods());
}

Box2DSprite* mainSceneLayer::addGoodsItem(engine::Point point, int type) {
    if (session.goods.count >= sceneLimits::goods || type < 1 || type > sceneLimits::goodsTypes)
        return nullptr;
    const long r = lrand48();
    char file[32];
    std::snprintf(file, sizeof file, "goods%d.png", type);
    Box2DSprite* sprite = Box2DSprite::spriteWithFile(file);
    if (!sprite)
        return nullptr;
    sprite->setTag(type + goodsTagBase);
    sprite->setPosition(point);
    sprite->setRotation(static_cast<float>(r % 360));
    addChild(sprite, -15);

    // The body starts with the sprite's random tilt (clockwise degrees → counter-clockwise rad).
    b2Body* body = session.createGoodsBody(type, point,
                                           -sprite->getRotation() * std::numbers::pi_v<float> / 180,
                                           sprite->getContentSize());
    sprite->body = body;

    // The session's checks are the ones above, so the item has its body and its number.
    goodsSprites[bodyIdOf(body).index] = sprite;
    return sprite;
}

void mainSceneLayer::createShelf() {
    shelf = Box2DSprite::spriteWithFile("shelf.png");
    if (!shelf)
        return;
    const engine::Size size = shelf->getContentSize();
    shelf->setPosition(0.35f * size.width, session.hillVertices[0].y + size.height * 0.5f);
    addChild(shelf, -20);

    shelf->body = session.createShelfBody(shelf->getPosition());
}

Box2DSprite* mainSceneLayer::addReward(engine::Point point, int kind) {
    const bool small = kind == 1;
    Box2DSprite* sprite = Box2DSprite::spriteWithFile(small ? "reward.png" : "reward2.png");
    if (!sprite)
        return nullptr;
    sprite->setTag(small ? smallRewardTag : bigRewardTag);
    sprite->setPosition(point);
    addChild(sprite, -15);
    sprite->body = session.createRewardBody(point, sprite->getContentSize().width * 0.5f, !small);
    const auto index = static_cast<std::size_t>(bodyIdOf(sprite->body).index);
    if (index >= rewardSprites.size())
        rewardSprites.resize(index + 1);
    rewardSprites[index] = sprite;
    const long r = lrand48();
    sprite->setRotation(static_cast<float>(r % 360));
    // Purely visual: the body stays at angle 0 and the sprite sync leaves rewards' rotation.
    sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.0f, 180)));
    return sprite;
}
