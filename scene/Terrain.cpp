// The hill line of a level and what is derived from it: ground edges, end walls, the HUD's
// terrain miniature, the visible strip's fill and border, and the parallax backdrop.

#include <algorithm>
#include <cmath>
#include <limits>

#include <box2d/box2d.h>

#include "engine/Director.h"
#include "engine/ParallaxNode.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "scene/BorderBand.h"
#include "scene/FilledPolygon.h"
#include "scene/LevelBuildObserver.h"
#include "scene/WorldScale.h"
#include "scene/mainSceneGround.h"
#include "scene/mainSceneLayer.h"

namespace {

constexpr int kStripRestart = 32;  // hill points the strip search steps back each frame

}  // namespace

b2FixtureDef mainSceneLayer::groundEdgeFixture(const b2EdgeShape* edge) {
    b2FixtureDef def;
    def.shape = edge;
    def.friction = 1.0f;
    def.restitution = 0;
    def.density = 0;
    def.isSensor = false;
    def.filter.categoryBits = 0x0001;
    def.filter.maskBits = 0xFFFF;
    def.filter.groupIndex = 0;
    return def;
}

void mainSceneLayer::createGround() {
    b2BodyDef def;
    groundBody = world->CreateBody(&def);
}

void mainSceneLayer::generateHillsFromVerts(const b2Vec2* vertices, int count,
                                            engine::Size frameSize) {
    if (buildObserver)
        buildObserver->groundPiece(vertices, count, frameSize);
    const float winWidth = engine::Director::sharedDirector()->getWinSize().width;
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

void mainSceneLayer::stretchHillVertices(float sx, float sy) {
    for (int i = 0; i < hillVertexCount; ++i) {
        hillVertices[i] = engine::Point(hillVertices[i].x * sx, hillVertices[i].y * sy);
    }
    destinationX *= sx;
}

void mainSceneLayer::insertSideHillVertice() {
    hillVertices[0] = engine::Point(0, hillVertices[1].y);
    const engine::Point closing(destinationX, hillVertices[hillVertexCount - 1].y);
    // A full line gives up its last point so that it still ends at the destination.
    if (hillVertexCount < sceneLimits::hillPoints) {
        hillVertices[hillVertexCount++] = closing;
    } else {
        hillVertices[hillVertexCount - 1] = closing;
    }
}

void mainSceneLayer::generateWayPoints() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const float ox = (win.width - 250) * 0.5f;
    const float oy = win.height * 0.04f;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < hillVertexCount; ++i) {
        minX = std::min(minX, hillVertices[i].x);
        maxX = std::max(maxX, hillVertices[i].x);
        minY = std::min(minY, hillVertices[i].y);
        maxY = std::max(maxY, hillVertices[i].y);
    }
    // A line without extent (a layer with no ground) maps onto the profile's base line
    // instead of dividing by zero.
    const float sx = maxX > minX ? (maxX - minX) / 250 : 1;
    const float sy = maxY > minY ? (maxY - minY) / 10 : 1;
    wayPointCount = 0;
    for (int i = 0; i < hillVertexCount; ++i) {
        const engine::Point m((hillVertices[i].x - minX) / sx, (hillVertices[i].y - minY) / sy);
        if (wayPointCount > 0) {
            const engine::Point last = wayPoints[wayPointCount - 1];
            if (std::fabs(m.x - last.x) + std::fabs(m.y - last.y) <= 10)
                continue;
        }
        wayPoints[wayPointCount++] = m;
    }
    for (int i = 0; i < wayPointCount; ++i)
        wayPoints[i] = wayPoints[i] + engine::Point(ox, oy);
}

void mainSceneLayer::updateVisibleStrip() {
    const float winWidth = engine::Director::sharedDirector()->getWinSize().width;
    const float s = getScale();
    const int last = hillVertexCount - 1;

    // Restarting a little behind last frame's strip keeps the search short yet lets the
    // strip move back when the truck reverses.
    stripStart = std::max(0, stripStart - kStripRestart);
    stripEnd = std::max(0, stripEnd - kStripRestart);
    while (stripStart < last && hillVertices[stripStart + 1].x < cameraX - (winWidth / 8) / s) {
        ++stripStart;
    }
    float maxX = 0;
    while (stripEnd < last && hillVertices[stripEnd + 1].x < cameraX + 2 * winWidth / s) {
        ++stripEnd;
        maxX = std::max(maxX, hillVertices[stripEnd].x);
    }
    if (hillVertices[stripEnd].x != maxX && stripEnd < last)
        ++stripEnd;
    if (stripStart == stripEnd)
        return;
    if (stripStart == builtStripStart && stripEnd == builtStripEnd)
        return;

    const float borderWidth =
        terrainSprite ? static_cast<float>(static_cast<int>(terrainSprite->getContentSize().width))
                      : 0;
    hillBorderCount = 0;
    int outlineCount = 0;
    const engine::Point first = hillVertices[stripStart];
    if (first.y != 0)
        stripOutline[outlineCount++] = engine::Point(first.x, 0);
    stripOutline[outlineCount++] = first;
    // The outer end of the last bordered edge, where the next edge's joint starts.
    engine::Point previousOuter;
    constexpr int cornersPerEdge = 9;
    for (int i = stripStart + 1; i <= stripEnd; ++i) {
        const engine::Point a = hillVertices[i - 1];
        const engine::Point b = hillVertices[i];
        stripOutline[outlineCount++] = b;
        if (a.y <= 0 && b.y <= 0) {
            // A pit has no border; the next band's joint starts from the pit's far end.
            previousOuter = b;
        } else if (hillBorderCount + cornersPerEdge <= sceneLimits::borderCorners) {
            const engine::Point* joint = i != stripStart + 1 ? &previousOuter : nullptr;
            previousOuter = appendEdgeBorder(a, b, joint, borderWidth, hillBorderVertices,
                                             hillBorderTexCoords, hillBorderCount);
        }
    }
    const engine::Point end = hillVertices[stripEnd];
    if (end.y != 0)
        stripOutline[outlineCount++] = engine::Point(end.x, 0);

    if (!hillPolygon) {
        engine::assignRetained(
            hillTexture, engine::TextureCache::sharedTextureCache()->addImage("terrain2.png"));
        hillPolygon = FilledPolygon::create();
        hillPolygon->borderEnabled = false;
        // Room for the longest strip now, so that moving the strip never allocates.
        hillPolygon->reserveOutline(sceneLimits::outlinePoints);
        hillPolygon->initWithPoints(stripOutline, outlineCount, hillTexture);
        addChild(hillPolygon, -1);
    } else {
        hillPolygon->setPoints(stripOutline, outlineCount);
    }
    builtStripStart = stripStart;
    builtStripEnd = stripEnd;
    ++stripRebuildCount;
}

void mainSceneLayer::resetBox2DBodyWhole() {
    if (hillBody)
        world->DestroyBody(hillBody);
    b2BodyDef def;
    hillBody = world->CreateBody(&def);
    b2EdgeShape edge;
    const b2FixtureDef fixture = groundEdgeFixture(&edge);
    for (int i = 0; i + 1 < hillVertexCount; ++i) {
        const b2Vec2 a = toMetres(hillVertices[i]);
        const b2Vec2 b = toMetres(hillVertices[i + 1]);
        // Segments at or below the base are open pits: nothing to stand on.
        if (a.y > 0 || b.y > 0) {
            edge.SetTwoSided(a, b);
            hillBody->CreateFixture(&fixture);
        }
    }
}

namespace {

/// Height of the hill line at `x`, from the segment of points `i` and `i + 1`.
inline float hillHeightAt(const engine::Point* points, int i, float x) {
    const engine::Point a = points[i];
    const engine::Point b = points[i + 1];
    if (b.x <= a.x)
        return std::min(a.y, b.y);
    const float t = std::clamp((x - a.x) / (b.x - a.x), 0.0f, 1.0f);
    return a.y + (b.y - a.y) * t;
}

}  // namespace

void mainSceneLayer::addCovers(engine::Renderer& renderer,
                               const engine::AffineTransform& parentWorld) const {
    using Floor = engine::Renderer::Floor;
    const engine::Rect& window = renderer.window();
    const engine::AffineTransform t = parentWorld.concat(nodeToParentTransform());
    if (!hillPolygon || builtStripEnd <= builtStripStart || window.size.width <= 0 || t.b != 0 ||
        t.c != 0 || t.a <= 0 || t.d <= 0)
        return;
    // The fill runs from the level's base, never above the window's bottom (the camera does
    // not look below it), up to the hill line.
    const float column = window.size.width / Floor::kColumns;
    const float stripLeft = hillVertices[builtStripStart].x;
    const float stripRight = hillVertices[builtStripEnd].x;
    float edges[Floor::kColumns + 1];
    for (int k = 0; k <= Floor::kColumns; ++k)
        edges[k] = (window.origin.x + float(k) * column - t.tx) / t.a;
    float heights[Floor::kColumns];
    int i = builtStripStart;
    for (int k = 0; k < Floor::kColumns; ++k) {
        const float left = edges[k];
        const float right = edges[k + 1];
        if (left < stripLeft || right > stripRight) {
            heights[k] = -std::numeric_limits<float>::infinity();
            continue;
        }
        while (i + 1 < builtStripEnd && hillVertices[i + 1].x <= left)
            ++i;
        float lowest = hillHeightAt(hillVertices, i, left);
        int j = i + 1;
        for (; j < builtStripEnd && hillVertices[j].x < right; ++j)
            lowest = std::min(lowest, hillVertices[j].y);
        lowest = std::min(lowest, hillHeightAt(hillVertices, j - 1, right));
        heights[k] = t.d * lowest + t.ty;
    }
    renderer.setFloor(hillPolygon, heights);
}

void mainSceneLayer::createWall() {
    b2BodyDef def;
    wallBody = world->CreateBody(&def);
    // Twenty screens high: nothing ever gets over them.
    const float height = 20 * engine::Director::sharedDirector()->getWinSize().height / ptmRatio;
    const float right = destinationX / ptmRatio;
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(0, 0), b2Vec2(0, height));
    wallBody->CreateFixture(&edge, 0);
    edge.SetTwoSided(b2Vec2(right, 0), b2Vec2(right, height));
    wallBody->CreateFixture(&edge, 0);
}

void mainSceneLayer::createBackground() {
    engine::ParallaxNode* parallax = engine::ParallaxNode::create();
    if (engine::Sprite* back = engine::Sprite::create("background_game.png")) {
        back->setAnchorPoint(engine::Point(0, 0));
        parallax->addChild(back, 10, engine::Point(0, 0), engine::Point(0, 0));
    }
    if (engine::Sprite* fore = engine::Sprite::create("foreground_game_0.png")) {
        fore->getTexture()->setTexParameters(engine::TexFilter::nearest, engine::TexFilter::nearest,
                                             engine::TexWrap::repeat, engine::TexWrap::clampToEdge);
        fore->setAnchorPoint(engine::Point(0, 0));
        const engine::Size size = fore->getContentSize();
        // One picture repeated side by side, far longer than any level.
        fore->setTextureRect(engine::Rect(0, 0, 512 * size.width, size.height));
        parallax->addChild(fore, 11, engine::Point(0.04f, 0), engine::Point(0, 0));
    }
    background->addChild(parallax, 0);
}
