/*
 * Decodes a PNG into RGBA bytes with libpng's simplified API, reporting failure as text in the
 * result, and scans a picture's alpha for the box around its visible pixels.
 */
#include "png_image.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace assets_test {

int PngImage::alpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    return channel(x, y, 3);
}

PngImage readPng(const std::string& path) {
    PngImage out;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        out.error = std::string("cannot read ") + path + ": " + image.message;
        return out;
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which counts bytes from it: 4 per pixel.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        out.error = std::string("cannot decode ") + path + ": " + image.message;
        out.rgba.clear();
    }
    png_image_free(&image);
    return out;
}

PixelBounds opaqueBounds(const PngImage& img, int threshold) {
    // Starts inside out so the first hit sets all four edges: in a 4x4 picture a lone pixel at (2,
    // 1) turns {4, 4, 0, 0} into {2, 1, 3, 2}.
    PixelBounds b{img.width, img.height, 0, 0};
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (img.alpha(x, y) > threshold) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1);
                b.y1 = std::max(b.y1, y + 1);
            }
        }
    }
    return b.x1 > b.x0 ? b : PixelBounds{};
}

}  // namespace assets_test
