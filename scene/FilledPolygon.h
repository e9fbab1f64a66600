#pragma once

#include <cstdint>
#include <vector>

#include "engine/Node.h"
#include "scene/Triangulate.h"

namespace engine {
class Renderer;
class Texture2D;
}  // namespace engine

/// Paints the inside of a simple polygon with a repeating texture and, when `borderEnabled`,
/// a textured band along the outside of its outline. Points are in the node's own space
/// (points, y up). Set `borderEnabled` before `initWithPoints` and leave it after.
class FilledPolygon : public engine::Node {
  public:
    /// An autoreleased empty polygon.
    static FilledPolygon* create();
    ~FilledPolygon() override;

    /// `setPoints` then `setTexture`; true.
    bool initWithPoints(const engine::Point* points, int count, engine::Texture2D* texture);
    /// Replaces the outline: fill triangles and, when enabled, the border are rebuilt whole.
    /// The arrays keep their room, so a rebuild that fits allocates nothing.
    void setPoints(const engine::Point* points, int count);
    /// Makes room for outlines of up to `points` points, so that later `setPoints` calls
    /// within it allocate nothing (set `borderEnabled` first).
    void reserveOutline(int points);
    /// Takes a reference to `texture` (null allowed), makes it tile, recomputes the fill's
    /// texture coordinates.
    void setTexture(engine::Texture2D* texture);
    /// The triangle corners of the outline; sets `fillVertexCount` to their number. After a
    /// failed triangulation only the triangles found before the failure.
    std::vector<engine::Point> triangulateVertices(const engine::Point* points, int count);
    /// Fill texture coordinates: corner (x, y) gets (x / P, y / P), P the texture's pixel width.
    void calculateTextureCoordinates();

    void draw(engine::Renderer& renderer) override;

    int32_t fillVertexCount = 0;
    engine::Texture2D* fillTexture = nullptr;  ///< reference held
    std::vector<engine::Point> fillVertices;
    std::vector<engine::Point> fillTexCoords;
    int32_t borderVertexCount = 0;
    std::vector<engine::Point> borderVertices;   ///< room for 10 corners per outline point
    std::vector<engine::Point> borderTexCoords;  ///< same room
    engine::Texture2D* borderTexture = nullptr;  ///< reference held; null until a border is built
    bool borderEnabled = false;

  private:
    /// Triangulates into `corners` (replaced, room kept) and sets `fillVertexCount`.
    void triangulateInto(const engine::Point* points, int count,
                         std::vector<engine::Point>& corners);
    void buildBorder(const engine::Point* points, int count);

    // Working lists of the triangulation, kept between rebuilds.
    Vector2dVector contour_;
    Vector2dVector triangles_;
    std::vector<int> earIndices_;
};
