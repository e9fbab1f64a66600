// The session's hill line and the static bodies made from it: the ground, the hill's edges, the
// end walls and the modules' body.

#include <box2d/box2d.h>

#include "scene/CollisionFilter.h"
#include "scene/LevelBuildObserver.h"
#include "scene/LevelSession.h"
#include "scene/WorldScale.h"

b2FixtureDef LevelSession::groundEdgeFixture(const b2EdgeShape* edge) {
    b2FixtureDef def;
    def.shape = edge;
    def.friction = 1.0f;
    def.restitution = 0;
    def.density = 0;
    def.isSensor = false;
    def.filter.categoryBits = collisionFilter::world;
    def.filter.maskBits = collisionFilter::everything;
    def.filter.groupIndex = 0;
    return def;
}

void LevelSession::createGround() {
    b2BodyDef def;
    bodies.ground = world->CreateBody(&def);
}

void LevelSession::generateHillsFromVerts(const b2Vec2* vertices, int count,
                                          engine::Size frameSize) {
    if (buildObserver)
        buildObserver->groundPiece(vertices, count, frameSize);
    const float winWidth = window.width;
    const float gapLimit = winWidth / 8;
    const float gapStep = winWidth / 16;
    auto append = [this](engine::Point p) {
        if (hillVertexCount < sceneLimits::hillPoints)
            hillVertices[hillVertexCount++] = p;
    };
    for (int v = 0; v < count && hillVertexCount < sceneLimits::hillPoints; ++v) {
        engine::Point p(vertices[v].x * ptmRatio + frameSize.width * 0.5f + destinationX,
                        vertices[v].y * ptmRatio + frameSize.height * 0.5f);
        if (hillVertexCount < 2) {
            // The level's very first vertex is kept as it is, even below the base.
            append(p);
            continue;
        }
        const engine::Point q = hillVertices[hillVertexCount - 1];
        if (p.y < 0)
            p.y = 0;
        const float dx = p.x - q.x;
        if (dx > gapLimit) {
            // Bridge long gaps with evenly spaced points so the strip and the edges stay fine.
            const int k = static_cast<int>(dx / gapStep + 1);
            const float dy = p.y - q.y;
            for (int i = 1; i <= k && hillVertexCount < sceneLimits::hillPoints; ++i) {
                append(engine::Point(q.x + i * dx / k, q.y + i * dy / k));
            }
        } else if (dx == 0) {
            // Two points at one x would make a vertical edge of no width in the fill.
            append(engine::Point(p.x + 1, p.y));
        } else {
            append(p);
        }
    }
    destinationX += frameSize.width + 2;
}

void LevelSession::stretchHillVertices(float sx, float sy) {
    for (int i = 0; i < hillVertexCount; ++i) {
        hillVertices[i] = engine::Point(hillVertices[i].x * sx, hillVertices[i].y * sy);
    }
    destinationX *= sx;
}

void LevelSession::insertSideHillVertices() {
    hillVertices[0] = engine::Point(0, hillVertices[1].y);
    const engine::Point closing(destinationX, hillVertices[hillVertexCount - 1].y);
    // A full line gives up its last point so that it still ends at the destination.
    if (hillVertexCount < sceneLimits::hillPoints) {
        hillVertices[hillVertexCount++] = closing;
    } else {
        hillVertices[hillVertexCount - 1] = closing;
    }
}

void LevelSession::resetBox2DBodyWhole() {
    if (bodies.hill)
        world->DestroyBody(bodies.hill);
    b2BodyDef def;
    bodies.hill = world->CreateBody(&def);
    b2EdgeShape edge;
    const b2FixtureDef fixture = groundEdgeFixture(&edge);
    for (int i = 0; i + 1 < hillVertexCount; ++i) {
        const b2Vec2 a = toMetres(hillVertices[i]);
        const b2Vec2 b = toMetres(hillVertices[i + 1]);
        // Segments at or below the base are open pits: nothing to stand on.
        if (a.y > 0 || b.y > 0) {
            edge.SetTwoSided(a, b);
            bodies.hill->CreateFixture(&fixture);
        }
    }
}

void LevelSession::createWall() {
    b2BodyDef def;
    bodies.wall = world->CreateBody(&def);
    // Twenty screens high: nothing ever gets over them.
    const float height = 20 * window.height / ptmRatio;
    const float right = destinationX / ptmRatio;
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(0, 0), b2Vec2(0, height));
    bodies.wall->CreateFixture(&edge, 0);
    edge.SetTwoSided(b2Vec2(right, 0), b2Vec2(right, height));
    bodies.wall->CreateFixture(&edge, 0);
}

void LevelSession::createModuleBody() {
    b2BodyDef def;
    bodies.module = world->CreateBody(&def);
}
