#pragma once

#include <vector>

/// A contour point, in the units of the polygon it belongs to.
struct Vector2d {
    float x = 0;
    float y = 0;
};

/// An ordered outline; the closing edge from the last point to the first is implied.
using Vector2dVector = std::vector<Vector2d>;

/// Ear-clipping triangulation of simple polygons. Holds no state.
class Triangulate {
  public:
    /// Signed area: positive for a counter-clockwise contour (y up), 0 when empty.
    static float area(const Vector2dVector& contour);
    /// True when P lies inside triangle ABC or on its edges or corners (ABC counter-clockwise).
    static bool insideTriangle(float Ax, float Ay, float Bx, float By, float Cx, float Cy, float Px,
                               float Py);
    /// Whether corner (V[u], V[v], V[w]) of the working polygon of `n` indices is an ear.
    static bool snip(const Vector2dVector& contour, int u, int v, int w, int n, const int* V);
    /// Appends the contour's triangles to `result`, three counter-clockwise corners each.
    /// False when the contour has fewer than three points or no ear can be found; the
    /// triangles found until then stay in `result`.
    static bool process(const Vector2dVector& contour, Vector2dVector& result);
    /// The same with the working index list in `indices`, whose contents are overwritten: a
    /// caller that triangulates often keeps it, so no call allocates once it is large enough.
    static bool process(const Vector2dVector& contour, Vector2dVector& result,
                        std::vector<int>& indices);
};
