/*
 * Inverts 2D affine transforms and expands them to the column-major 4x4 layout OpenGL takes.
 */
#include "engine/Types.h"

namespace engine {

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // A zero determinant has no inverse; a default transform is returned.
    if (det == 0)
        return {};
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

void AffineTransform::toMatrix4(float out[16]) const {
    const float m[16] = {a, b, 0, 0, c, d, 0, 0, 0, 0, 1, 0, tx, ty, 0, 1};
    for (int i = 0; i < 16; ++i)
        out[i] = m[i];
}

}  // namespace engine
