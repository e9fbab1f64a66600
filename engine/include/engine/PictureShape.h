#pragma once

#include <vector>

#include "engine/Types.h"

namespace engine {

/// A rectangle of a picture in texels, origin top-left; `opaque` when every pixel a filtered
/// sample inside it reads is fully opaque.
struct PictureRegion {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool opaque = false;
};

/// A rectangle of a picture (texels, origin top-left) whose every row is one opaque colour across
/// it and one texel beyond: linear filtering there gives a colour that runs evenly from `top`
/// at y0 to `bottom` at y1 (within a level and a half), whatever the column. Drawn as an untextured
/// quad shaded between the two, it shows the same pixels without a texture fetch, which is
/// most of what filling a large backdrop costs a software rasteriser.
struct PictureShade {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Color4B top, bottom;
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
    /// The parts of a linearly filtered picture drawn without its texture, and the regions
    /// that hold the rest of it: together they draw the whole picture once.
    const std::vector<PictureShade>& shades() const { return shades_; }
    const std::vector<PictureRegion>& unshadedRegions() const { return unshadedRegions_; }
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
    void addShades(const unsigned char* rgba, int width, int height, const PictureRegion& plain);

    std::vector<PictureRegion> regions_;
    std::vector<PictureShade> shades_;
    std::vector<PictureRegion> unshadedRegions_;
    std::vector<PictureRegion> bands_;
    PictureRegion seeThrough_;
};

}  // namespace engine
