#include "engine/Texture2D.h"

#include <unordered_set>

#include "engine/Log.h"

namespace engine {
namespace {

// Every live texture, so a lost GL context can reset all of them (labels own textures the
// cache never sees).
std::unordered_set<Texture2D*>& liveTextures() {
    static std::unordered_set<Texture2D*> textures;
    return textures;
}

void (*glNameReleaser)(unsigned) = nullptr;

bool pixelsMatch(const std::vector<unsigned char>& rgba, int width, int height) {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

}  // namespace

Texture2D* Texture2D::createWithPixels(std::vector<unsigned char> rgba, int width, int height,
                                       const std::string& name) {
    if (!pixelsMatch(rgba, width, height)) {
        log("bad pixel buffer for texture %s", name.c_str());
        return nullptr;
    }
    Texture2D* texture = new Texture2D();
    texture->pixels_ = std::move(rgba);
    texture->width_ = width;
    texture->height_ = height;
    texture->name_ = name;
    liveTextures().insert(texture);
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    if (glName_ != 0 && glNameReleaser)
        glNameReleaser(glName_);
    liveTextures().erase(this);
}

void Texture2D::replacePixels(std::vector<unsigned char>&& rgba, int width, int height) {
    if (!pixelsMatch(rgba, width, height)) {
        log("bad pixel buffer for texture %s", name_.c_str());
        return;
    }
    pixels_.swap(rgba);
    width_ = width;
    height_ = height;
    ++generation_;
}

void Texture2D::setGLNameReleaser(void (*releaser)(unsigned name)) {
    glNameReleaser = releaser;
}

void Texture2D::forgetAllGLNames() {
    for (Texture2D* texture : liveTextures())
        texture->glName_ = 0;
}

void Texture2D::releaseAllGLNames() {
    for (Texture2D* texture : liveTextures()) {
        if (texture->glName_ != 0 && glNameReleaser)
            glNameReleaser(texture->glName_);
        texture->glName_ = 0;
    }
}

}  // namespace engine
