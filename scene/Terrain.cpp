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

void mainSceneLayer::generateWayPoints() {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    const float ox = (win.width - 250) * 0.5f;
    const float oy = win.height * 0.04f;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < session.hillVertexCount; ++i) {
        minX = std::min(minX, session.hillVertices[i].x);
        maxX = std::max(maxX, session.hillVertices[i].x);
        minY = std::min(minY, session.hillVertices[i].y);
        maxY = std::max(maxY, session.hillVertices[i].y);
    }
    // A line without extent (a layer with no ground) maps onto the profile's base line
    // instead of dividing by zero.
    const float sx = maxX > minX ? (maxX - minX) / 250 : 1;
    const float sy = maxY > minY ? (maxY - minY) / 10 : 1;
    wayPointCount = 0;
    for (int i = 0; i < session.hillVertexCount; ++i) {
        const engine::Point m((session.hillVertices[i].x - minX) / sx,
                              (session.hillVertices[i].y - minY) / sy);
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
    const int last = session.hillVertexCount - 1;

    // Restarting a little behind last frame's strip keeps the search short yet lets the
    // strip move back when the truck reverses.
    strip.start = std::max(0, strip.start - kStripRestart);
    strip.end = std::max(0, strip.end - kStripRestart);
    while (strip.start < last &&
           session.hillVertices[strip.start + 1].x < cameraX - (winWidth / 8) / s) {
        ++strip.start;
    }
    float maxX = 0;
    while (strip.end < last && session.hillVertices[strip.end + 1].x < cameraX + 2 * winWidth / s) {
        ++strip.end;
        maxX = std::max(maxX, session.hillVertices[strip.end].x);
    }
    if (session.hillVertices[strip.end].x != maxX && strip.end < last)
        ++strip.end;
    if (strip.start == strip.end)
        return;
    if (strip.start == strip.builtStart && strip.end == strip.builtEnd)
        return;

    const float borderWidth =
        terrainSprite ? static_cast<float>(static_cast<int>(terrainSprite->getContentSize().width))
                      : 0;
    strip.borderCount = 0;
    int outlineCount = 0;
    const engine::Point first = session.hillVertices[strip.start];
    if (first.y != 0)
        stripOutline[outlineCount++] = engine::Point(first.x, 0);
    stripOutline[outlineCount++] = first;
    // The outer end of the last bordered edge, where the next edge's joint starts.
    engine::Point previousOuter;
    constexpr int cornersPerEdge = 9;
    for (int i = strip.start + 1; i <= strip.end; ++i) {
        const engine::Point a = session.hillVertices[i - 1];
        const engine::Point b = session.hillVertices[i];
        stripOutline[outlineCount++] = b;
        if (a.y <= 0 && b.y <= 0) {
            // A pit has no border; the next band's joint starts from the pit's far end.
            previousOuter = b;
        } else if (strip.borderCount + cornersPerEdge <= sceneLimits::borderCorners) {
            const engine::Point* joint = i != strip.start + 1 ? &previousOuter : nullptr;
            previousOuter = appendEdgeBorder(a, b, joint, borderWidth, strip.borderVertices,
                                             strip.borderTexCoords, strip.borderCount);
        }
    }
    const engine::Point end = session.hillVertices[strip.end];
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
    strip.builtStart = strip.start;
    strip.builtEnd = strip.end;
    ++strip.rebuilds;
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
    if (!hillPolygon || strip.builtEnd <= strip.builtStart || window.size.width <= 0 || t.b != 0 ||
        t.c != 0 || t.a <= 0 || t.d <= 0)
        return;
    // The fill runs from the level's base, never above the window's bottom (the camera does
    // not look below it), up to the hill line.
    const float column = window.size.width / Floor::kColumns;
    const float stripLeft = session.hillVertices[strip.builtStart].x;
    const float stripRight = session.hillVertices[strip.builtEnd].x;
    float edges[Floor::kColumns + 1];
    for (int k = 0; k <= Floor::kColumns; ++k)
        edges[k] = (window.origin.x + float(k) * column - t.tx) / t.a;
    float heights[Floor::kColumns];
    int i = strip.builtStart;
    for (int k = 0; k < Floor::kColumns; ++k) {
        const float left = edges[k];
        const float right = edges[k + 1];
        if (left < stripLeft || right > stripRight) {
            heights[k] = -std::numeric_limits<float>::infinity();
            continue;
        }
        while (i + 1 < strip.builtEnd && session.hillVertices[i + 1].x <= left)
            ++i;
        float lowest = hillHeightAt(session.hillVertices, i, left);
        int j = i + 1;
        for (; j < strip.builtEnd && session.hillVertices[j].x < right; ++j)
            lowest = std::min(lowest, session.hillVertices[j].y);
        lowest = std::min(lowest, hillHeightAt(session.hillVertices, j - 1, right));
        heights[k] = t.d * lowest + t.ty;
    }
    renderer.setFloor(hillPolygon, heights);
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
