#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {
class VectorSprite;
}

namespace engine {

// Turns filled contours, strokes and textured quads (all in screen pixels) into triangles for the backend.
// Edges fade out over one pixel, which keeps vector shapes smooth without multisampling. Triangles are
// grouped in batches of one texture and one clip rectangle, in the order they were added; each batch owns
// a run of vertices, and its indices count from the first of them.
class GeometryBuilder {
public:
    static constexpr float Fringe = 1.0f;

    enum class LineCap { Butt, Round };

    // A point of a ribbon: where it is, how wide the ribbon is there, and its colour there.
    struct RibbonPoint {
        Vec2 position;
        float width = 0;
        Color color;
    };

    struct Batch {
        TextureId texture = NoTexture;
        std::optional<PixelRect> clip;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };

    void Clear();
    // State for the triangles added from now on.
    void SetTexture(TextureId texture) { _texture = texture; }
    void SetClip(std::optional<PixelRect> clip) { _clip = clip; }

    // Any simple polygon, either winding; concave ones are cut into ears.
    void FillPolygon(std::span<const Vec2> contour, Color color);
    // A contour known to be convex (circles, capsules): a fan, no ear search.
    void FillConvex(std::span<const Vec2> contour, Color color);
    void FillCircle(Vec2 centre, float radius, Color color);
    // A line of the given width in pixels along the points, joined with mitres.
    void Stroke(std::span<const Vec2> points, bool closed, float width, Color color,
                LineCap cap = LineCap::Butt);
    // An open line whose width and colour change along it, blended between its points (a fading trail).
    // Repeated and non-finite points are skipped; widths below 0 count as 0.
    void Ribbon(std::span<const RibbonPoint> points);
    // Every visible shape of the sprite, filled and outlined, through toScreen, its colours times tint; the
    // fills then mixed toward flash's rgb by flash's alpha (outlines keep the silhouette readable).
    void DrawSprite(const VectorSprite& sprite, const Affine2& toScreen, Color tint,
                    Color flash = {0, 0, 0, 0});
    // Pixels per unit along the more stretched axis (how finely round parts must be cut) and on average
    // (how wide an outline becomes).
    static float LargestScale(const Affine2& m);
    static float MeanScale(const Affine2& m);
    // Corners and texture coordinates in order around the quad.
    void TexturedQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color);

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }
    const std::vector<Batch>& Batches() const { return _batches; }
    std::span<const Vertex> BatchVertices(const Batch& batch) const;
    std::span<const int> BatchIndices(const Batch& batch) const;
    std::size_t TriangleCount() const { return _indices.size() / 3; }

    // Segments for a circle of this radius in pixels, so that no chord strays more than a quarter pixel.
    static int CircleSegments(float radiusPixels);

private:
    using Triangle = std::array<int, 3>;

    void FillContour(std::span<const Vec2> contour, Color color, bool knownConvex);
    // Index, within the current batch, of the next vertex; starts a batch when the state has changed.
    int NextVertex();
    int AddVertex(Vec2 position, Color color, Vec2 uv = {});
    Vertex& BatchVertex(int index);
    void AddTriangle(int a, int b, int c);
    void AddQuad(int a, int b, int c, int d);
    void AddButtCap(int leftCore, int rightCore, Vec2 outward);
    // The colour inside a line's fringes.
    static Color CoreColor(float width, Color color);
    // Four vertices across a line at one point (fringe, core, core, fringe), and the quads joining count of
    // them that start at base.
    void AddCrossSection(Vec2 point, Vec2 miter, float width, Color color);
    void JoinCrossSections(int base, std::size_t count, bool closed);

    // Copies the points without repeats (and without a closing repeat); empty if any is not finite.
    static std::vector<Vec2> Cleaned(std::span<const Vec2> points, bool closed);
    // Offset directions at each point, scaled so the line keeps its width through a join.
    static std::vector<Vec2> Miters(const std::vector<Vec2>& points, bool closed, float side);
    static std::vector<Triangle> Triangulate(const std::vector<Vec2>& points, float orientation,
                                             bool knownConvex);

    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Batch> _batches;
    TextureId _texture = NoTexture;
    std::optional<PixelRect> _clip;
};

} // namespace engine
