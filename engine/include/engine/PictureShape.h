#pragma once

#include <vector>

namespace engine {

/// A rectangle of a picture in texels, origin top-left; `opaque` when every pixel a filtered
/// sample inside it reads is fully opaque.
struct PictureRegion {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool opaque = false;
};

/// Where a large picture has something to show. Drawing only its regions, the opaque ones
/// without blending, gives the same pixels as drawing the whole picture blended: what is left
/// out is fully transparent, and one texel of margin keeps linear filtering's neighbours in.
/// Regions never overlap and list the opaque ones first, so a picture takes at most two draw
/// calls (one without blending, one with).
class PictureShape {
  public:
    /// Side of the square cells the picture is judged in, texels.
    static constexpr int kCell = 16;

    /// The shape of `width` × `height` RGBA8 pixels, top row first.
    static PictureShape of(const unsigned char* rgba, int width, int height);

    /// Regions that hold the whole picture drawn once (its edges clamped).
    const std::vector<PictureRegion>& regions() const { return regions_; }
    /// Bands across the whole width that hold every row with something to show, for a
    /// picture repeated sideways (its top and bottom edges clamped).
    const std::vector<PictureRegion>& bands() const { return bands_; }
    /// True when there is no region at all: the picture is wholly transparent.
    bool empty() const { return regions_.empty(); }
    /// The box of every part that does not hide what lies under it (texels, origin top-left;
    /// empty when the whole picture is opaque): outside it, the picture covers all.
    const PictureRegion& seeThrough() const { return seeThrough_; }

  private:
    void addSeeThrough(float x0, float y0, float x1, float y1);

    std::vector<PictureRegion> regions_;
    std::vector<PictureRegion> bands_;
    PictureRegion seeThrough_;
};

}  // namespace engine
