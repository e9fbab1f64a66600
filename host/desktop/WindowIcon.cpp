/*
 * Reads the icon asset with libpng's simplified API and hands its pixels to SDL; each failure is
 * logged and returns before the window is touched.
 */
#include "host/desktop/WindowIcon.h"

#include <SDL.h>
#include <png.h>

#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

void setWindowIcon(SDL_Window* window) {
    const std::string path = engine::FileUtils::shared().fullPathForFilename(windowIconAsset);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (path.empty() || !png_image_begin_read_from_file(&image, path.c_str())) {
        engine::log("desktop: no window icon %s", windowIconAsset);
        return;
    }
    // Makes libpng convert whatever the file holds to 4 bytes a pixel. It must be set before
    // PNG_IMAGE_SIZE, which depends on it, and the row length of width * 4 below relies on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        engine::log("desktop: can not read window icon %s (%s)", path.c_str(), image.message);
        png_image_free(&image);
        return;
    }
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    // The surface uses the vector's memory without copying it, so pixels must outlive the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::log("desktop: can not make the window icon (%s)", SDL_GetError());
        return;
    }
    // SDL copies the pixels, so the surface and buffer can go at once.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}
