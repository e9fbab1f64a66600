#pragma once

#include "engine/Types.h"

// The textured band along an outline: each edge is moved `borderDepth` points to its left
// (seen walking from A to B) and the strip between is two triangles; joint triangles close
// the wedges between neighbouring edges. The texture's v runs from 0 on the outer line to
// borderDepth / Wb on the outline, u follows the length along each edge.

/// Distance of the outer line from the outline, in points.
constexpr float borderDepth = 10.0f;

/// The outer corners of an edge's band.
struct EdgeOuter {
    engine::Point a;
    engine::Point b;
};

/// The edge A→B moved `borderDepth` points to its left. A vertical (or zero-length) edge
/// counts as pointing up when B is above A, else down.
EdgeOuter edgeOuterPoints(engine::Point a, engine::Point b);

/// Appends the joint triangle (outerA, previousOuterB, corner): 3 corners. `wb` is the
/// border texture's width in points.
void appendBorderJoint(engine::Point outerA, engine::Point previousOuterB, engine::Point corner,
                       float wb, engine::Point* vertices, engine::Point* texCoords, int& count);

/// Appends the two triangles of the band of edge A→B with outer corners `outer`: 6 corners.
void appendEdgeBand(engine::Point a, engine::Point b, EdgeOuter outer, float wb,
                    engine::Point* vertices, engine::Point* texCoords, int& count);

/// One edge of an open border: the joint with the previous edge (skipped when
/// `previousOuterB` is null) and the band; at most 9 corners, for which the caller keeps room.
/// Returns the edge's outer B, the next edge's `previousOuterB`.
engine::Point appendEdgeBorder(engine::Point a, engine::Point b,
                               const engine::Point* previousOuterB, float wb,
                               engine::Point* vertices, engine::Point* texCoords, int& count);
