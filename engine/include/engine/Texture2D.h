#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/PictureShape.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

/// Texture filters and wraps; the GL back end maps them onto GL's.
enum class TexFilter { nearest, linear };
enum class TexWrap { repeat, clampToEdge };

struct TexParams {
    TexFilter minFilter = TexFilter::linear;
    TexFilter magFilter = TexFilter::linear;
    TexWrap wrapS = TexWrap::clampToEdge;
    TexWrap wrapT = TexWrap::clampToEdge;
    bool operator==(const TexParams&) const = default;
};

class TextureAtlas;

/// A picture in memory (RGBA, premultiplied alpha not used) and, when a GL renderer runs,
/// on the GPU. One pixel is one point. Owned by reference counting; the texture cache holds
/// one reference to every texture it loaded. A small picture may also lie on a shared atlas
/// page (see TextureAtlas), which quads are then drawn from; the picture keeps its own pixels
/// for everything else.
class Texture2D : public Ref {
  public:
    /// A texture from RGBA8 pixels, top row first (as PNG stores them); autoreleased.
    static Texture2D* createWithPixels(std::vector<unsigned char> rgba, int width, int height,
                                       const std::string& name);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::string& name() const { return name_; }
    const std::vector<unsigned char>& pixels() const { return pixels_; }

    /// Filters and wraps; applied by the renderer whenever the texture is bound.
    void setTexParameters(const TexParams& params) { params_ = params; }
    void setTexParameters(TexFilter minFilter, TexFilter magFilter, TexWrap wrapS, TexWrap wrapT) {
        params_ = {minFilter, magFilter, wrapS, wrapT};
    }
    const TexParams& texParameters() const { return params_; }

    /// The texture a quad of this picture is drawn from, with the picture's texture
    /// coordinates (u0, v0)-(u1, v1) mapped onto it: the atlas page while the picture lies on
    /// one, asks for the page's filters and wraps and stays within its own edges; else the
    /// picture itself, coordinates unchanged. Renderers ask for every quad so batches follow
    /// pages.
    /// Inline: every quad drawn asks.
    Texture2D* quadSource(float& u0, float& v0, float& u1, float& v1) {
        // Coordinates past the picture's edges would show its neighbours on the page, and
        // other filters or wraps than the page's cannot be had there; such quads use the
        // picture alone.
        const bool inside = std::min(u0, u1) >= 0 && std::max(u0, u1) <= 1 &&
                            std::min(v0, v1) >= 0 && std::max(v0, v1) <= 1;
        if (!page_ || !inside || !(params_ == page_->params_))
            return this;
        const float pageWide = float(page_->width_);
        const float pageHigh = float(page_->height_);
        u0 = (float(pageX_) + u0 * float(width_)) / pageWide;
        u1 = (float(pageX_) + u1 * float(width_)) / pageWide;
        v0 = (float(pageY_) + v0 * float(height_)) / pageHigh;
        v1 = (float(pageY_) + v1 * float(height_)) / pageHigh;
        return page_;
    }
    /// The atlas page holding a copy of this picture, or null; the picture holds a reference.
    Texture2D* atlasPage() const { return page_; }

    /// Works out where the picture shows something (large pictures, once, as they load), so
    /// that sprites draw only that and its opaque parts without blending.
    void findShape();
    /// The shape found, or null: draw the whole picture blended. New pixels drop it.
    const PictureShape* shape() const { return shape_.get(); }

    /// GL object name, 0 until a GL renderer uploads it; the renderer owns the GL side.
    unsigned glName() const { return glName_; }
    void setGLName(unsigned name) { glName_ = name; }
    /// Takes `rgba` as the new pixels (labels re-render into their texture) and leaves the
    /// previous ones in `rgba`, so the caller can render into that buffer next time; the GL
    /// copy is refreshed, and the picture leaves its atlas page (whose copy is now stale). A
    /// buffer that does not match the size is logged and left as it is.
    void replacePixels(std::vector<unsigned char>&& rgba, int width, int height);
    /// Bumped on every pixel change so renderers know to upload again.
    unsigned generation() const { return generation_; }
    /// True when there is no GL copy or it is older than the pixels.
    bool needsUpload() const { return glName_ == 0 || uploadedGeneration_ != generation_; }
    /// True when a GL copy exists and only rows [first, last) changed since it was made (a
    /// picture packed onto a page), so those rows are all that needs uploading.
    bool staleRows(int& first, int& last) const;
    /// The renderer uploaded the current pixels under `name`.
    void markUploaded(unsigned name) {
        glName_ = name;
        uploadedGeneration_ = generation_;
        rowsStale_ = false;
    }

    /// Called with the GL name of each texture destroyed while it has one, so the GPU copy
    /// goes with it; the GL renderer installs it while it lives. Null drops the names.
    static void setGLNameReleaser(void (*releaser)(unsigned name));
    /// Sets every live texture's GL name to 0: the context that owned the names is gone.
    static void forgetAllGLNames();
    /// Hands every live texture's GL name to the releaser, then sets it to 0 (a renderer
    /// going away while its context lives).
    static void releaseAllGLNames();

  private:
    friend class TextureAtlas;

    Texture2D() = default;
    ~Texture2D() override;
    void leavePage();
    /// Rows [first, last) of the pixels were written in place.
    void rowsChanged(int first, int last);

    std::vector<unsigned char> pixels_;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    TexParams params_;
    unsigned glName_ = 0;
    unsigned generation_ = 1;
    unsigned uploadedGeneration_ = 0;
    bool rowsStale_ = false;  ///< the GL copy lacks only rows [staleFirst_, staleLast_)
    int staleFirst_ = 0;
    int staleLast_ = 0;
    Texture2D* page_ = nullptr;
    std::unique_ptr<PictureShape> shape_;
    int pageX_ = 0;  ///< the picture's top-left on its page, in page pixels
    int pageY_ = 0;
};

}  // namespace engine
