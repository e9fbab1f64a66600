#pragma once

#include <vector>

struct LevelSnapshot;
struct b2Vec2;

/// Where a level's ground lies, gathered once a level so that a look at the road searches
/// neither the hill line nor the world's bodies from the start: the module edges filed by the
/// stretch of level they reach into. Its answers are the world's own, to the bit, so the
/// autopilot decides as it would with the world's ray casts.
class RoadMap {
  public:
    /// The height `heightAt` gives where there is no ground at all, level points.
    static constexpr float noGround = -1e6f;

    /// Gathers the ground of `layer`'s level, which every look after it then reads.
    void build(const LevelSnapshot& attempt);
    /// Height of the road at `x`: the hill line, or a module on it, ignoring anything
    /// above `ceiling`; far below the level where there is neither. Level points.
    /// `hillHint` is the hill vertex the last look found (negative for none), so looks
    /// along the road in order step only a vertex or two.
    float heightAt(const LevelSnapshot& attempt, float x, float ceiling, int& hillHint) const;

  private:
    /// A module edge in the body's frame, and the box the broad phase keeps around it
    /// in the world's (metres).
    struct Edge {
        float x1, y1, x2, y2;
        bool oneSided;
        float left, bottom, right, top;
    };
    float hillHeightAt(const LevelSnapshot& attempt, float x, int& hint) const;
    /// Height (metres) where the ray from `from` down to `to` first meets a module;
    /// false when it meets none.
    bool castDown(const LevelSnapshot& attempt, const b2Vec2& from, const b2Vec2& to,
                  float& hit) const;

    std::vector<Edge> edges_;
    /// Edges by stretch: those of stretch b are bucketed_[first_[b]] to before
    /// bucketed_[first_[b + 1]].
    std::vector<int> first_;
    std::vector<int> bucketed_;
    float origin_ = 0;         ///< level x where stretch 0 starts, points
    bool worldRay_ = false;    ///< modules the map cannot hold: the world casts the rays
    bool hillRising_ = false;  ///< hill vertices in order of x, so a look can walk them
};
