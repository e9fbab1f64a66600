#include "PngImage.h"

#include <png.h>

namespace engine {

std::optional<PngImage> PngImage::decode(const unsigned char* data, size_t size,
                                         std::string& error) {
    // The simplified API converts every colour type, bit depth and transparency chunk to
    // the one layout we want, and reports damage through `message` instead of longjmp.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide) {
        error = "picture size out of range";
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    PngImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return result;
}

bool PngImage::write(const std::string& path, const unsigned char* rgba, int width, int height,
                     bool bottomRowFirst, std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = "empty picture";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A negative stride makes libpng walk the rows from the last one up.
    png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (bottomRowFirst)
        stride = -stride;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba, stride, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace engine
