#pragma once

#include <optional>
#include <string>
#include <vector>

#include "PngImage.h"
#include "engine/FileUtils.h"
#include "engine/Renderer.h"

/// The frame `renderer` finished last, as RGBA rows top first, read back from the screenshot
/// it writes to `path`. Empty when it wrote none or not of `width` × `height` pixels.
inline std::vector<unsigned char> capturedFrame(engine::Renderer& renderer, const std::string& path,
                                                int width, int height) {
    if (!renderer.saveScreenshot(path))
        return {};
    std::vector<unsigned char> bytes;
    engine::FileUtils::shared().readFile(path, bytes);
    std::string error;
    std::optional<engine::PngImage> image =
        engine::PngImage::decode(bytes.data(), bytes.size(), error);
    if (!image || image->width != width || image->height != height)
        return {};
    return image->rgba;
}
