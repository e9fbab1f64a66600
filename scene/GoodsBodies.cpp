// The bodies of the goods, the loading chute and the coins: their shapes and materials by
// goods type. The session owns them through its world; the game layer's sprites only show them.

#include <box2d/box2d.h>

#include "scene/BodyId.h"
#include "scene/CollisionFilter.h"
#include "scene/LevelSession.h"
#include "scene/ObjectTags.h"
#include "scene/WorldScale.h"

namespace {

enum class GoodsShape { box, circle, polygon };

// `count` says how many of the eight slots are used; the rest stay zero and must not reach the
// shape.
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
// Shared by goods types 12 to 15, which differ only in density here.
constexpr GoodsPolygon kOctagon = {8,
                                   {{-4.0f, 6.0f},
                                    {-7.5f, 2.6f},
                                    {-7.4f, -3.4f},
                                    {-3.8f, -6.0f},
                                    {5.1f, -5.4f},
                                    {7.9f, -2.9f},
                                    {8.0f, 3.0f},
                                    {3.7f, 6.1f}}};

// `polygon` must be set when `shape` is `polygon`, because `createGoodsBody` follows it without a
// test; for boxes and circles it is null and not read.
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

// A group index of 0 leaves the decision to the category and mask bits; in Box2D a shared nonzero
// group would override them.
void setCommonFilter(b2FixtureDef& def) {
    def.filter.categoryBits = collisionFilter::world;
    def.filter.maskBits = collisionFilter::everything;
    def.filter.groupIndex = 0;
}

// `count` must not exceed `b2_maxPolygonVertices`. `Set` builds a convex hull, so an outline has
// to be convex to keep all its corners.
void setPolygon(b2PolygonShape& shape, const engine::Point* points, int count) {
    b2Vec2 metres[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i)
        metres[i] = toMetres(points[i]);
    shape.Set(metres, count);
}

// A body at `at` (points) that is `id` to the rules; static unless `type` says otherwise.
b2Body* bodyAt(b2World& world, engine::Point at, BodyId id, b2BodyType type = b2_staticBody) {
    b2BodyDef def;
    def.type = type;
    def.position = toMetres(at);
    def.userData.pointer = id.userData();
    return world.CreateBody(&def);
}

// One fixture of `shape` on `body`, colliding with everything.
void addFixture(b2Body* body, const b2Shape& shape, float density, float friction,
                float restitution, bool sensor = false) {
    b2FixtureDef fixture;
    // Box2D clones the shape in `CreateFixture`, so callers can pass one that lives on their
    // stack.
    fixture.shape = &shape;
    fixture.density = density;
    fixture.friction = friction;
    fixture.restitution = restitution;
    fixture.isSensor = sensor;
    setCommonFilter(fixture);
    body->CreateFixture(&fixture);
}

}  // namespace

// Returns null for an unknown type or a full goods list, and tests both before making a body, so a
// refusal leaves nothing behind in the world. `size` is in points.
b2Body* LevelSession::createGoodsBody(int type, engine::Point at, float angle, engine::Size size) {
    if (type < 1 || type > sceneLimits::goodsTypes || goods.count >= sceneLimits::goods)
        return nullptr;
    // The id takes the goods count as it stands before this item is added, so with an empty list
    // the item gets number 0.
    b2Body* body = bodyAt(*world, at, BodyId{BodyKind::goods, goods.count}, b2_dynamicBody);

    const GoodsKind& kind = kGoodsKinds[type - 1];
    // Both shapes are declared outside the switch because `shape` points at one of them until
    // `addFixture` has copied it.
    b2PolygonShape polygon;
    b2CircleShape circle;
    const b2Shape* shape = &polygon;
    switch (kind.shape) {
        case GoodsShape::box:
            // `SetAsBox` wants half extents in metres, hence both the half and the division.
            polygon.SetAsBox(size.width * 0.5f / ptmRatio, size.height * 0.5f / ptmRatio);
            break;
        case GoodsShape::circle:
            // Only the width counts for a circle; the height is ignored.
            circle.m_radius = size.width * 0.5f / ptmRatio;
            shape = &circle;
            break;
        case GoodsShape::polygon:
            // The corners are fixed in the tables, so `size` has no effect on these goods.
            setPolygon(polygon, kind.polygon->points, kind.polygon->count);
            break;
    }
    addFixture(body, *shape, kind.density, 1.0f, 0.02f);
    // `bodyAt` leaves the angle at 0. This sets it while repeating the same position.
    body->SetTransform(toMetres(at), angle);
    addGoodsBody(body, type + goodsTagBase, at);
    return body;
}

b2Body* LevelSession::createShelfBody(engine::Point at) {
    b2Body* body = bodyAt(*world, at, BodyId{BodyKind::shelf});
    bodies.shelf = body;
    b2PolygonShape plank;
    setPolygon(plank, kShelfPlank, 4);
    // Box2D's default mixing takes the root of the two frictions and the larger restitution:
    // against goods that is sqrt(0.01 * 1.0) = 0.1 and 0.6, so they slide down the plank easily.
    // The density gives a static body no mass.
    addFixture(body, plank, 4.0f, 0.01f, 0.6f);
    return body;
}

b2Body* LevelSession::createRewardBody(engine::Point at, float radius, bool big) {
    // Big and small rewards draw from one running number, so a number is not repeated between the
    // two kinds.
    const BodyId id{big ? BodyKind::bigReward : BodyKind::smallReward, rewardsMade_++};
    b2Body* body = bodyAt(*world, at, id);
    b2CircleShape circle;
    circle.m_radius = radius / ptmRatio;
    // A sensor reports overlaps but pushes nothing back, so the truck can drive through a reward.
    addFixture(body, circle, 1.0f, 0.2f, 0, true);
    return body;
}
