#pragma once

#include <map>
#include <string>

#include "engine/Texture2D.h"
#include "engine/TextureAtlas.h"

namespace engine {

/// Textures by asset file name. Loading decodes the PNG once; a file that cannot be found or
/// decoded is logged once ("can not load image %s") and gives null. Small pictures are also
/// packed onto the cache's atlas as they load, so different pictures drawn in a row batch.
class TextureCache {
  public:
    static TextureCache* sharedTextureCache();

    /// The texture of a picture file; the cache keeps one reference.
    Texture2D* addImage(const char* file);
    /// Forgets textures that nobody but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    /// After the GL context was re-created: every texture is uploaded again when next drawn.
    void reloadAllTextures();
    int textureCount() const { return static_cast<int>(textures_.size()); }
    /// How often reloadAllTextures ran (tests).
    int reloadCount() const { return reloads_; }
    /// The pages small pictures are packed onto.
    const TextureAtlas& atlas() const { return atlas_; }

  private:
    TextureAtlas atlas_;
    std::map<std::string, Texture2D*> textures_;
    std::map<std::string, bool> failed_;
    int reloads_ = 0;
};

}  // namespace engine
