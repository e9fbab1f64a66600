#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A picture decoded from or written to PNG: RGBA8, rows top first.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    /// Largest width or height accepted; a damaged header can claim any size.
    static constexpr int kMaxSide = 8192;

    /// Decodes PNG bytes of any colour type and bit depth to RGBA8. Empty, with `error` set
    /// to the reason, when the bytes are not a PNG, are damaged or too large.
    static std::optional<PngImage> decode(const unsigned char* data, size_t size,
                                          std::string& error);
    /// Writes `width` × `height` RGBA8 pixels to a PNG file at `path`; rows are taken top
    /// first, or bottom first (as GL reads them) when `bottomRowFirst`.
    static bool write(const std::string& path, const unsigned char* rgba, int width, int height,
                      bool bottomRowFirst, std::string& error);
};

}  // namespace engine
