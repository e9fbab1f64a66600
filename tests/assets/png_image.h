#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets_test {

/// A picture decoded by libpng into 8-bit RGBA, top row first.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;  ///< why decoding failed; empty on success

    bool ok() const { return error.empty() && width > 0 && height > 0; }
    /// Alpha of the pixel at column x, row y (from the top); 0 outside the picture.
    int alpha(int x, int y) const;
    /// Channel c (0 red .. 3 alpha) of the pixel; the pixel must be inside.
    int channel(int x, int y, int c) const { return rgba[(y * width + x) * 4 + c]; }
};

/// Reads a PNG file; on failure the result carries the reason in `error`.
PngImage readPng(const std::string& path);

/// Smallest rectangle holding every pixel with alpha above the threshold, in pixels from the
/// top left: {x0, y0, x1, y1} with x1, y1 exclusive. All zero for a blank picture.
struct PixelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
PixelBounds opaqueBounds(const PngImage& img, int threshold = 16);

}  // namespace assets_test
