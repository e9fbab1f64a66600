#include "engine/TextureCache.h"

#include "PngImage.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

TextureCache* TextureCache::sharedTextureCache() {
    static TextureCache cache;
    return &cache;
}

Texture2D* TextureCache::addImage(const char* file) {
    if (!file)
        return nullptr;
    const std::string name = file;
    if (auto found = textures_.find(name); found != textures_.end())
        return found->second;
    // A picture that failed once fails quietly afterwards: the same missing file is asked for
    // every time a screen is built, and one line is enough to find it.
    if (failed_.count(name))
        return nullptr;

    FileUtils& files = FileUtils::shared();
    std::string path = files.fullPathForFilename(name);
    std::vector<unsigned char> bytes;
    std::string error;
    std::optional<PngImage> image;
    if (!path.empty() && files.readFile(path, bytes)) {
        image = PngImage::decode(bytes.data(), bytes.size(), error);
    }
    Texture2D* texture = nullptr;
    if (image)
        texture =
            Texture2D::createWithPixels(std::move(image->rgba), image->width, image->height, name);
    if (!texture) {
        log("can not load image %s", file);
        failed_[name] = true;
        return nullptr;
    }
    texture->retain();
    textures_[name] = texture;
    // Pictures too large for the atlas are the backdrops and strips that fill most pixels.
    if (!atlas_.pack(texture))
        texture->findShape();
    return texture;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    atlas_.removeUnusedPages();
}

void TextureCache::removeAllTextures() {
    for (auto& [name, texture] : textures_)
        texture->release();
    textures_.clear();
    atlas_.clear();
    // Files may have been added since; let them be tried (and reported) again.
    failed_.clear();
}

void TextureCache::reloadAllTextures() {
    for (auto& [name, texture] : textures_)
        texture->setGLName(0);
    atlas_.forgetGLNames();
    ++reloads_;
}

}  // namespace engine
