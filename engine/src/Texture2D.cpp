/*
 * Holds a picture's RGBA bytes and tracks how far its GL copy has fallen behind them. Whole
 * replacements and row edits both raise a generation count, and row edits also merge into one
 * stale range so that an upload can be limited to it. A registry of live textures lets GL names be
 * dropped for all of them at once. A texture packed into an atlas page holds a reference on that
 * page until leavePage gives it back.
 */
#include "engine/Texture2D.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Log.h"

namespace engine {
namespace {

// Every live texture, so a lost GL context can reset all of them (labels own textures the
// cache never sees). Never destroyed: textures held by other statics go after it at exit.
std::unordered_set<Texture2D*>& liveTextures() {
    static auto* textures = new std::unordered_set<Texture2D*>();
    return *textures;
}

void (*glNameReleaser)(unsigned) = nullptr;

// The casts come before the multiplication so that large sides do not overflow int. A 2 by 3
// picture needs exactly 24 bytes.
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
    leavePage();
    if (glName_ != 0 && glNameReleaser)
        glNameReleaser(glName_);
    liveTextures().erase(this);
}

void Texture2D::findShape() {
    shape_ = std::make_unique<PictureShape>(PictureShape::of(pixels_.data(), width_, height_));
}

void Texture2D::leavePage() {
    if (page_)
        page_->release();
    page_ = nullptr;
}

void Texture2D::replacePixels(std::vector<unsigned char>&& rgba, int width, int height) {
    if (!pixelsMatch(rgba, width, height)) {
        log("bad pixel buffer for texture %s", name_.c_str());
        return;
    }
    // The page cell and the shape both describe the old pixels, so neither may outlive them.
    leavePage();
    shape_.reset();
    pixels_.swap(rgba);
    width_ = width;
    height_ = height;
    ++generation_;
    // A leftover row range would limit the upload to part of the new picture.
    rowsStale_ = false;
}

bool Texture2D::staleRows(int& first, int& last) const {
    if (glName_ == 0 || !rowsStale_)
        return false;
    first = staleFirst_;
    last = staleLast_;
    return true;
}

void Texture2D::rowsChanged(int first, int last) {
    // A copy already due in full stays due in full; otherwise the rows add to what is stale.
    const bool wholeDue = needsUpload() && !rowsStale_;
    ++generation_;
    if (wholeDue)
        return;
    // Ranges merge into their hull and last is exclusive: 2..5 followed by 8..9 becomes 2..9,
    // including the untouched rows between.
    staleFirst_ = rowsStale_ ? std::min(staleFirst_, first) : first;
    staleLast_ = rowsStale_ ? std::max(staleLast_, last) : last;
    rowsStale_ = true;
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
