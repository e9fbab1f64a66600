#include "bots/RoadMap.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/Types.h"
#include "scene/LevelSnapshot.h"
#include "scene/WorldScale.h"

namespace {

/// Module edges are filed by stretches of level this long, points.
constexpr float kStretch = 32;
/// Modules lie within this many metres of each other in any level.
constexpr float kMaxSpread = 1e5f;

/// The first module edge a ray meets.
class ModuleRay final : public b2RayCastCallback {
  public:
    explicit ModuleRay(const b2Body* module) : module_(module) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&,
                        float fraction) override {
        if (fixture->GetBody() != module_)
            return -1;
        hit_ = point.y;
        found_ = true;
        return fraction;  // only nearer hits from now on
    }
    bool found() const { return found_; }
    float hit() const { return hit_; }

  private:
    const b2Body* module_;
    bool found_ = false;
    float hit_ = 0;
};

}  // namespace

void RoadMap::build(const LevelSnapshot& attempt) {
    edges_.clear();
    first_.clear();
    bucketed_.clear();
    worldRay_ = false;
    hillRising_ = true;
    for (int i = 1; i < attempt.hillVertexCount; ++i) {
        if (attempt.hillVertices[i].x < attempt.hillVertices[i - 1].x)
            hillRising_ = false;
    }
    const b2Body* module = attempt.moduleBody;
    if (!attempt.world || !module)
        return;
    float left = 0;
    float right = 0;
    for (const b2Fixture* f = module->GetFixtureList(); f; f = f->GetNext()) {
        // A body that could move, or shapes other than edges, are left to the world.
        worldRay_ =
            module->GetType() != b2_staticBody || f->GetShape()->GetType() != b2Shape::e_edge;
        if (worldRay_)
            break;
        const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
        // The broad phase's margin too, so that every edge the world's ray cast would try
        // is tried.
        const b2AABB& box = f->GetAABB(0);
        const Edge e{edge->m_vertex1.x,
                     edge->m_vertex1.y,
                     edge->m_vertex2.x,
                     edge->m_vertex2.y,
                     edge->m_oneSided,
                     box.lowerBound.x - b2_aabbExtension,
                     box.lowerBound.y - b2_aabbExtension,
                     box.upperBound.x + b2_aabbExtension,
                     box.upperBound.y + b2_aabbExtension};
        left = edges_.empty() ? e.left : std::min(left, e.left);
        right = edges_.empty() ? e.right : std::max(right, e.right);
        edges_.push_back(e);
    }
    // So are edges strewn wider than any level.
    worldRay_ = worldRay_ || !(right - left < kMaxSpread);
    if (worldRay_)
        edges_.clear();
    if (edges_.empty())
        return;
    origin_ = left * ptmRatio;
    auto stretch = [this](float metres) {
        return static_cast<int>(std::floor((metres * ptmRatio - origin_) / kStretch));
    };
    first_.assign(static_cast<size_t>(stretch(right)) + 2, 0);
    for (const Edge& e : edges_) {
        for (int b = stretch(e.left); b <= stretch(e.right); ++b)
            ++first_[b + 1];
    }
    for (size_t b = 1; b < first_.size(); ++b)
        first_[b] += first_[b - 1];
    bucketed_.resize(static_cast<size_t>(first_.back()));
    std::vector<int> filled(first_.begin(), first_.end() - 1);
    for (int i = 0; i < static_cast<int>(edges_.size()); ++i) {
        for (int b = stretch(edges_[i].left); b <= stretch(edges_[i].right); ++b)
            bucketed_[filled[b]++] = i;
    }
}

float RoadMap::heightAt(const LevelSnapshot& attempt, float x, float ceiling, int& hillHint) const {
    const float hill = hillHeightAt(attempt, x, hillHint);
    if (edges_.empty() && !worldRay_)
        return hill;
    const float floor = std::max(hill, 0.0f) - 1;
    if (ceiling <= floor)
        return hill;
    float hit = 0;
    const b2Vec2 from = toMetres(engine::Point(x, ceiling));
    const b2Vec2 to = toMetres(engine::Point(x, floor));
    return castDown(attempt, from, to, hit) ? std::max(hill, hit * ptmRatio) : hill;
}

float RoadMap::hillHeightAt(const LevelSnapshot& attempt, float x, int& hint) const {
    const engine::Point* hill = attempt.hillVertices;
    const int count = attempt.hillVertexCount;
    if (count < 2)
        return noGround;
    if (x <= hill[0].x)
        return hill[0].y;
    if (x >= hill[count - 1].x)
        return hill[count - 1].y;
    // The segment under x: from the vertex at or left of it to the next one.
    int lo = 0;
    if (hillRising_ && hint >= 0) {
        lo = std::min(hint, count - 2);
        while (lo > 0 && hill[lo].x > x)
            --lo;
        while (lo + 2 < count && hill[lo + 1].x <= x)
            ++lo;
    } else {
        int hi = count - 1;
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            if (hill[mid].x <= x) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
    }
    hint = lo;
    const engine::Point a = hill[lo];
    const engine::Point b = hill[lo + 1];
    // A segment at height 0 at both ends has no edge: the truck falls through.
    if (a.y <= 0 && b.y <= 0)
        return noGround;
    const float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0;
    return a.y + t * (b.y - a.y);
}

bool RoadMap::castDown(const LevelSnapshot& attempt, const b2Vec2& from, const b2Vec2& to,
                       float& hit) const {
    if (worldRay_) {
        ModuleRay ray(attempt.moduleBody);
        attempt.world->RayCast(&ray, from, to);
        hit = ray.hit();
        return ray.found();
    }
    const int b = static_cast<int>(std::floor((from.x * ptmRatio - origin_) / kStretch));
    if (b < 0 || b + 1 >= static_cast<int>(first_.size()))
        return false;
    // Box2D's own test on every edge the ray could meet; the nearest hit is the one the
    // world's ray cast reports.
    const b2RayCastInput input{from, to, 1.0f};
    const b2Transform& transform = attempt.moduleBody->GetTransform();
    b2EdgeShape shape;
    float nearest = 2;
    for (int k = first_[b]; k < first_[b + 1]; ++k) {
        const Edge& e = edges_[bucketed_[k]];
        if (from.x < e.left || from.x > e.right || from.y < e.bottom || to.y > e.top)
            continue;
        shape.m_vertex1.Set(e.x1, e.y1);
        shape.m_vertex2.Set(e.x2, e.y2);
        shape.m_oneSided = e.oneSided;
        b2RayCastOutput output;
        if (shape.RayCast(&output, input, transform, 0))
            nearest = std::min(nearest, output.fraction);
    }
    if (nearest > 1)
        return false;
    hit = (1.0f - nearest) * from.y + nearest * to.y;
    return true;
}
