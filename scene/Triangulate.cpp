#include "scene/Triangulate.h"

namespace {

// Corners whose doubled area is below this are reflex, straight or too thin to be ears.
constexpr float epsilon = 1e-10f;

}  // namespace

float Triangulate::area(const Vector2dVector& contour) {
    const int n = static_cast<int>(contour.size());
    float a = 0.0f;
    for (int p = n - 1, q = 0; q < n; p = q++) {
        a += contour[p].x * contour[q].y - contour[q].x * contour[p].y;
    }
    return a * 0.5f;
}

bool Triangulate::insideTriangle(float Ax, float Ay, float Bx, float By, float Cx, float Cy,
                                 float Px, float Py) {
    const float cCrossBP = (Cx - Bx) * (Py - By) - (Cy - By) * (Px - Bx);
    const float aCrossCP = (Ax - Cx) * (Py - Cy) - (Ay - Cy) * (Px - Cx);
    const float bCrossAP = (Bx - Ax) * (Py - Ay) - (By - Ay) * (Px - Ax);
    return cCrossBP >= 0.0f && aCrossCP >= 0.0f && bCrossAP >= 0.0f;
}

bool Triangulate::snip(const Vector2dVector& contour, int u, int v, int w, int n, const int* V) {
    const Vector2d& a = contour[V[u]];
    const Vector2d& b = contour[V[v]];
    const Vector2d& c = contour[V[w]];
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < epsilon) {
        return false;
    }
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) {
            continue;
        }
        const Vector2d& q = contour[V[p]];
        if (insideTriangle(a.x, a.y, b.x, b.y, c.x, c.y, q.x, q.y)) {
            return false;
        }
    }
    return true;
}

bool Triangulate::process(const Vector2dVector& contour, Vector2dVector& result) {
    std::vector<int> indices;
    return process(contour, result, indices);
}

bool Triangulate::process(const Vector2dVector& contour, Vector2dVector& result,
                          std::vector<int>& V) {
    const int n = static_cast<int>(contour.size());
    if (n < 3) {
        return false;
    }
    // The working polygon always runs counter-clockwise, so every ear comes out that way.
    V.resize(n);
    const bool counterClockwise = area(contour) > 0.0f;
    for (int i = 0; i < n; ++i) {
        V[i] = counterClockwise ? i : n - 1 - i;
    }

    int nv = n;
    // Two full rounds without an ear mean there is none: the contour is degenerate.
    int counter = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        const int u = v < nv ? v : 0;
        v = u + 1 < nv ? u + 1 : 0;
        const int w = v + 1 < nv ? v + 1 : 0;
        if (snip(contour, u, v, w, nv, V.data())) {
            result.push_back(contour[V[u]]);
            result.push_back(contour[V[v]]);
            result.push_back(contour[V[w]]);
            // The next attempt starts at index v again, which now holds the old w.
            V.erase(V.begin() + v);
            --nv;
            counter = 2 * nv;
        } else if (--counter == 0) {
            return false;
        }
    }
    return true;
}
