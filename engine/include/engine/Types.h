#pragma once

#include <cstdint>

namespace engine {

/// A position or vector in points (or pixels where a function says so).
struct Point {
    float x = 0;
    float y = 0;
    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Point&) const = default;
};

/// A width and height in points.
struct Size {
    float width = 0;
    float height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

/// An axis-aligned rectangle: origin is the lower-left corner.
struct Rect {
    Point origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr bool containsPoint(Point p) const {
        return p.x >= origin.x && p.x <= origin.x + size.width && p.y >= origin.y &&
               p.y <= origin.y + size.height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// Colour with 0..255 channels.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

/// Colour with 0..1 channels, as particle systems use them.
struct Color4F {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
    constexpr bool operator==(const Color4F&) const = default;
};

/// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Point apply(Point p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    /// this applied after `first`.
    constexpr AffineTransform concat(const AffineTransform& first) const {
        return {first.a * a + first.b * c,        first.a * b + first.b * d,
                first.c * a + first.d * c,        first.c * b + first.d * d,
                first.tx * a + first.ty * c + tx, first.tx * b + first.ty * d + ty};
    }
    AffineTransform inverted() const;
    /// Column-major 4x4 matrix for GL.
    void toMatrix4(float out[16]) const;
};

}  // namespace engine
