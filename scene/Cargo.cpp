// Goods: the queue the level fills, the chute that drops one item a second, the items' bodies.
// Rewards: the spinning coins with sensor bodies that the truck picks up.

#include <cstdio>
#include <cstdlib>
#include <numbers>

#include <box2d/box2d.h>

#include "engine/Actions.h"
#include "engine/Log.h"
#include "scene/Box2DSprite.h"
#include "scene/ObjectTags.h"
#include "scene/WorldScale.h"
#include "scene/mainSceneLayer.h"

namespace {

enum class GoodsShape { box, circle, polygon };

struct GoodsPolygon {
    int count;
    engine::Point points[8];  // counter-clockwise, points from the body origin
};

constexpr GoodsPolygon kPolygonA = {
    6, {{-1.0f, 8.1f}, {-5.3f, 6.4f}, {-7.3f, -2.6f}, {-6.3f, -7.8f}, {7.3f, -6.7f}, {5.7f, 7.7f}}};
constexpr GoodsPolygon kPolygonB = {
    6, {{1.9f, 7.9f}, {-6.3f, 6.1f}, {-7.6f, -1.2f}, {-7.2f, -7.6f}, {8.0f, -7.4f}, {6.7f, 7.7f}}};
constexpr GoodsPolygon kPolygonC = {
    6, {{-4.0f, 8.3f}, {-8.0f, 1.7f}, {-2.6f, -7.9f}, {8.0f, -7.7f}, {7.4f, 4.2f}, {2.1f, 7.8f}}};
constexpr GoodsPolygon kPolygonD = {
    5, {{-7.2f, 7.5f}, {-7.9f, -6.0f}, {-5.7f, -7.4f}, {7.5f, -6.0f}, {6.2f, 7.9f}}};
constexpr GoodsPolygon kOctagon = {8,
                                   {{-4.0f, 6.0f},
                                    {-7.5f, 2.6f},
                                    {-7.4f, -3.4f},
                                    {-3.8f, -6.0f},
                                    {5.1f, -5.4f},
                                    {7.9f, -2.9f},
                                    {8.0f, 3.0f},
                                    {3.7f, 6.1f}}};

struct GoodsKind {
    GoodsShape shape;
    float density;
    const GoodsPolygon* polygon;
};

// Index 0 is goods type 1.
constexpr GoodsKind kGoodsKinds[sceneLimits::goodsTypes] = {
    {GoodsShape::box, 1.5f, nullptr},        {GoodsShape::box, 1.5f, nullptr},
    {GoodsShape::circle, 1.25f, nullptr},    {GoodsShape::circle, 1.25f, nullptr},
    {GoodsShape::circle, 1.05f, nullptr},    {GoodsShape::polygon, 1.0f, &kPolygonA},
    {GoodsShape::polygon, 1.1f, &kPolygonB}, {GoodsShape::polygon, 1.2f, &kPolygonC},
    {GoodsShape::polygon, 1.1f, &kPolygonD}, {GoodsShape::box, 1.2f, nullptr},
    {GoodsShape::box, 1.5f, nullptr},        {GoodsShape::polygon, 1.0f, &kOctagon},
    {GoodsShape::polygon, 1.0f, &kOctagon},  {GoodsShape::polygon, 0.85f, &kOctagon},
    {GoodsShape::polygon, 1.1f, &kOctagon},  {GoodsShape::box, 1.1f, nullptr},
    {GoodsShape::box, 1.0f, nullptr},        {GoodsShape::box, 1.0f, nullptr},
    {GoodsShape::box, 1.0f, nullptr},        {GoodsShape::box, 1.0f, nullptr},
};

// The shelf's plank, points from the shelf's centre: a thin board sloping down to the right.
constexpr engine::Point kShelfPlank[] = {
    {-76.0f, 83.9f}, {-77.0f, 71.4f}, {76.3f, 44.8f}, {77.1f, 56.9f}};

void setCommonFilter(b2FixtureDef& def) {
    def.filter.categoryBits = 0x0001;
    def.filter.maskBits = 0xFFFF;
    def.filter.groupIndex = 0;
}

void setPolygon(b2PolygonShape& shape, const engine::Point* points, int count) {
    b2Vec2 metres[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i)
        metres[i] = toMetres(points[i]);
    shape.Set(metres, count);
}

}  // namespace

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
    if (goodsCount >= sceneLimits::goods || type < 1 || type > sceneLimits::goodsTypes)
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

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toMetres(point);
    setBodySprite(def, sprite);
    b2Body* body = session.world->CreateBody(&def);
    sprite->body = body;

    const GoodsKind& kind = kGoodsKinds[type - 1];
    const engine::Size size = sprite->getContentSize();
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2FixtureDef fixture;
    switch (kind.shape) {
        case GoodsShape::box:
            polygon.SetAsBox(size.width * 0.5f / ptmRatio, size.height * 0.5f / ptmRatio);
            fixture.shape = &polygon;
            break;
        case GoodsShape::circle:
            circle.m_radius = size.width * 0.5f / ptmRatio;
            fixture.shape = &circle;
            break;
        case GoodsShape::polygon:
            setPolygon(polygon, kind.polygon->points, kind.polygon->count);
            fixture.shape = &polygon;
            break;
    }
    fixture.density = kind.density;
    fixture.friction = 1.0f;
    fixture.restitution = 0.02f;
    setCommonFilter(fixture);
    body->CreateFixture(&fixture);
    // The body starts with the sprite's random tilt (clockwise degrees → counter-clockwise rad).
    body->SetTransform(toMetres(sprite->getPosition()),
                       -sprite->getRotation() * std::numbers::pi_v<float> / 180);

    goodsSprites[goodsCount++] = sprite;
    session.addGoodsBody(body, sprite->getTag(), sprite->getPosition());
    return sprite;
}

void mainSceneLayer::createShelf() {
    shelf = engine::Sprite::create("shelf.png");
    if (!shelf)
        return;
    const engine::Size size = shelf->getContentSize();
    shelf->setPosition(0.35f * size.width, session.hillVertices[0].y + size.height * 0.5f);
    addChild(shelf, -20);

    b2BodyDef def;
    def.position = toMetres(shelf->getPosition());
    setBodySprite(def, shelf);
    b2Body* body = session.world->CreateBody(&def);
    b2PolygonShape plank;
    setPolygon(plank, kShelfPlank, 4);
    b2FixtureDef fixture;
    fixture.shape = &plank;
    fixture.density = 4.0f;
    fixture.friction = 0.01f;
    fixture.restitution = 0.6f;
    setCommonFilter(fixture);
    body->CreateFixture(&fixture);
}

Box2DSprite* mainSceneLayer::addReward(engine::Point point, int kind) {
    const bool small = kind == 1;
    Box2DSprite* sprite = Box2DSprite::spriteWithFile(small ? "reward.png" : "reward2.png");
    if (!sprite)
        return nullptr;
    sprite->setTag(small ? smallRewardTag : bigRewardTag);
    sprite->setPosition(point);
    addChild(sprite, -15);
    addRewardInBox2d(sprite);
    const long r = lrand48();
    sprite->setRotation(static_cast<float>(r % 360));
    // Purely visual: the body stays at angle 0 and the sprite sync leaves rewards' rotation.
    sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.0f, 180)));
    return sprite;
}

void mainSceneLayer::addRewardInBox2d(Box2DSprite* sprite) {
    b2BodyDef def;
    def.position = toMetres(sprite->getPosition());
    setBodySprite(def, sprite);
    b2Body* body = session.world->CreateBody(&def);
    sprite->body = body;
    b2CircleShape circle;
    circle.m_radius = sprite->getContentSize().width * 0.5f / ptmRatio;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.isSensor = true;
    fixture.friction = 0.2f;
    fixture.restitution = 0;
    fixture.density = 1.0f;
    setCommonFilter(fixture);
    body->CreateFixture(&fixture);
}
