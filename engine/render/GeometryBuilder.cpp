/*
 * Turns shapes, lines, ribbons and textured quads into triangles, grouped in batches that share a
 * texture and a clip. Soft edges come from geometry: each fill or stroke gets a rim of vertices
 * whose alpha falls to zero across Fringe. DrawSprite transforms a shape's contour to the screen
 * and passes it to the fill and stroke methods, which clean the points, compute miters and then
 * append vertices and indices. All of them add to the last batch, so NextVertex must run before
 * indices are computed from its result.
 */
#include "engine/render/GeometryBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Mathf.h"
#include "engine/render/VectorSprite.h"

namespace engine {

namespace {

constexpr float SamePointDistance = 1e-3f;
constexpr float MinArea = 1e-6f;
// Sharper joins than this are cut short instead of growing a long spike.
constexpr float MiterLimit = 4.0f;
constexpr float ChordTolerance = 0.25f;
constexpr int MinCircleSegments = 6;
constexpr int MaxCircleSegments = 256;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Sums the cross product of each point with the next, wrapping at the end. The sign tells which
// way the contour turns, and the fill code takes its orientation from it.
float SignedArea(const std::vector<Vec2>& points) {
    float twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        twice += Cross(points[i], points[(i + 1) % points.size()]);
    }
    return twice * 0.5f;
}

// Left-hand unit normal of the segment a -> b.
Vec2 LeftNormal(Vec2 a, Vec2 b) {
    Vec2 d = (b - a).Normalized();
    return {-d.y, d.x};
}

Color Transparent(Color c) {
    c.a = 0;
    return c;
}

// The orientation factor makes one test serve both turning directions. Points on an edge count as
// inside, so a vertex touching a candidate ear blocks it.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float orientation) {
    return Cross(b - a, p - a) * orientation >= 0 && Cross(c - b, p - b) * orientation >= 0 &&
           Cross(a - c, p - c) * orientation >= 0;
}

bool IsConvexCorner(Vec2 a, Vec2 b, Vec2 c, float orientation) {
    return Cross(b - a, c - b) * orientation > 0;
}

} // namespace

// Clearing the vectors keeps their capacity, so a builder refilled each frame soon stops
// allocating. Texture and clip are reset too and must be set again by whoever needs them.
void GeometryBuilder::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _texture = NoTexture;
    _clip.reset();
}

// Picks the fewest segments that keep each chord within ChordTolerance of the circle, inside the
// limits. A radius of 100 gives a half step of acos(0.9975), about 0.0707, and pi / 0.0707 rounds
// up to 45. The negated comparison also sends a NaN radius to the minimum.
int GeometryBuilder::CircleSegments(float radiusPixels) {
    if (!(radiusPixels > ChordTolerance)) {
        return MinCircleSegments;
    }
    // Half the angle of a segment whose chord strays by the tolerance.
    float halfStep = std::acos(1.0f - ChordTolerance / radiusPixels);
    // For a huge radius the quotient vanishes in rounding and acos gives 0; this return comes
    // before the division by it.
    if (!(halfStep > Mathf::Pi / MaxCircleSegments)) {
        return MaxCircleSegments;
    }
    int segments = static_cast<int>(std::ceil(Mathf::Pi / halfStep));
    return std::clamp(segments, MinCircleSegments, MaxCircleSegments);
}

// The span points into the shared vertex list, so adding vertices can invalidate it.
std::span<const Vertex> GeometryBuilder::BatchVertices(const Batch& batch) const {
    return std::span<const Vertex>(_vertices).subspan(batch.firstVertex, batch.vertexCount);
}

std::span<const int> GeometryBuilder::BatchIndices(const Batch& batch) const {
    return std::span<const int>(_indices).subspan(batch.firstIndex, batch.indexCount);
}

// Starts a new batch when the texture or clip differs from the last batch's, and returns the index
// the next vertex will have. Indices count from the batch's first vertex, not from the start of
// the list.
int GeometryBuilder::NextVertex() {
    if (_batches.empty() || _batches.back().texture != _texture || _batches.back().clip != _clip) {
        _batches.push_back({_texture, _clip, _vertices.size(), 0, _indices.size(), 0});
    }
    return static_cast<int>(_batches.back().vertexCount);
}

int GeometryBuilder::AddVertex(Vec2 position, Color color, Vec2 uv) {
    int index = NextVertex();
    _vertices.push_back({position, color, uv});
    ++_batches.back().vertexCount;
    return index;
}

Vertex& GeometryBuilder::BatchVertex(int index) {
    return _vertices[_batches.back().firstVertex + static_cast<std::size_t>(index)];
}

// Indices are relative to the last batch, so the three vertices must already belong to it.
void GeometryBuilder::AddTriangle(int a, int b, int c) {
    _indices.insert(_indices.end(), {a, b, c});
    _batches.back().indexCount += 3;
}

void GeometryBuilder::AddQuad(int a, int b, int c, int d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// Drops points too close to the last one kept, since a segment without length has no normal.
// Comparing with the kept point lets tiny steps add up: with steps of 0.0006 every second point
// survives. A single non-finite point empties the whole result, and callers then draw nothing.
std::vector<Vec2> GeometryBuilder::Cleaned(std::span<const Vec2> points, bool closed) {
    std::vector<Vec2> kept;
    kept.reserve(points.size());
    for (Vec2 p : points) {
        if (!p.IsFinite()) {
            return {};
        }
        if (kept.empty() || Vec2::Distance(kept.back(), p) > SamePointDistance) {
            kept.push_back(p);
        }
    }
    if (closed && kept.size() > 1 && Vec2::Distance(kept.front(), kept.back()) <= SamePointDistance) {
        kept.pop_back();
    }
    return kept;
}

// Gives each point the offset that moves both adjoining edges out by one unit. The ends of an open
// line take the normal of their only segment. A negative side flips all offsets to the other side.
std::vector<Vec2> GeometryBuilder::Miters(const std::vector<Vec2>& points, bool closed, float side) {
    const std::size_t n = points.size();
    std::vector<Vec2> miters(n);
    for (std::size_t i = 0; i < n; ++i) {
        bool hasPrev = closed || i > 0;
        bool hasNext = closed || i + 1 < n;
        Vec2 prev = hasPrev ? LeftNormal(points[(i + n - 1) % n], points[i]) * side : Vec2{};
        Vec2 next = hasNext ? LeftNormal(points[i], points[(i + 1) % n]) * side : Vec2{};
        if (!hasPrev || !hasNext) {
            miters[i] = hasPrev ? prev : next;
            continue;
        }
        Vec2 mid = (prev + next) * 0.5f;
        float lengthSquared = mid.SqrLength();
        // The line doubles back on itself here: the two normals cancel out and their mean has no
        // usable direction.
        if (lengthSquared < 1e-6f) {
            miters[i] = prev * MiterLimit;
        } else if (lengthSquared * MiterLimit * MiterLimit < 1.0f) {
            miters[i] = mid.Normalized() * MiterLimit;
        } else {
            // The mean of two unit normals shrinks as the corner sharpens, and dividing by its
            // squared length makes up for that. At a right angle, (0, 1) and (1, 0) average to
            // (0.5, 0.5) with a squared length of 0.5, giving (1, 1).
            miters[i] = mid / lengthSquared;
        }
    }
    return miters;
}

// Needs at least three points and returns n - 2 triangles of point indices. Convex contours become
// a fan around point 0; others lose one ear at a time, a convex corner whose triangle holds no
// other remaining point.
std::vector<GeometryBuilder::Triangle> GeometryBuilder::Triangulate(const std::vector<Vec2>& points,
                                                                    float orientation, bool knownConvex) {
    const int n = static_cast<int>(points.size());
    std::vector<Triangle> triangles;
    triangles.reserve(static_cast<std::size_t>(n - 2));
    if (knownConvex) {
        for (int i = 1; i + 1 < n; ++i) {
            triangles.push_back({0, i, i + 1});
        }
        return triangles;
    }
    std::vector<int> left(static_cast<std::size_t>(n));
    std::iota(left.begin(), left.end(), 0);
    while (left.size() > 3) {
        const std::size_t m = left.size();
        std::size_t ear = 0;
        bool found = false;
        for (std::size_t k = 0; k < m && !found; ++k) {
            int a = left[(k + m - 1) % m];
            int b = left[k];
            int c = left[(k + 1) % m];
            if (!IsConvexCorner(points[a], points[b], points[c], orientation)) {
                continue;
            }
            bool blocked = std::any_of(left.begin(), left.end(), [&](int other) {
                return other != a && other != b && other != c &&
                       InsideTriangle(points[other], points[a], points[b], points[c], orientation);
            });
            if (!blocked) {
                ear = k;
                found = true;
            }
        }
        // A contour that crosses itself has no clean ear left; cutting any corner still ends the loop.
        triangles.push_back({left[(ear + m - 1) % m], left[ear], left[(ear + 1) % m]});
        // Removing one corner on every pass, found or not, guarantees that the loop ends with
        // three points.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    triangles.push_back({left[0], left[1], left[2]});
    return triangles;
}

void GeometryBuilder::FillPolygon(std::span<const Vec2> contour, Color color) {
    FillContour(contour, color, false);
}

void GeometryBuilder::FillConvex(std::span<const Vec2> contour, Color color) {
    FillContour(contour, color, true);
}

// The radius is taken as pixels when choosing the segments. A zero, negative or NaN radius draws
// nothing.
void GeometryBuilder::FillCircle(Vec2 centre, float radius, Color color) {
    if (!(radius > 0)) {
        return;
    }
    const int segments = CircleSegments(radius);
    std::vector<Vec2> contour(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float angle = 2.0f * Mathf::Pi * static_cast<float>(i) / static_cast<float>(segments);
        contour[static_cast<std::size_t>(i)] = centre + Vec2{std::cos(angle), std::sin(angle)} * radius;
    }
    FillContour(contour, color, true);
}

// Vertices go in as pairs, the solid one half a fringe inside the contour and the clear one half a
// fringe outside, so the true edge lies midway through the fade. Contours with fewer than three
// distinct points or almost no area are skipped.
void GeometryBuilder::FillContour(std::span<const Vec2> contour, Color color, bool knownConvex) {
    if (!(color.a > 0)) {
        return;
    }
    std::vector<Vec2> points = Cleaned(contour, true);
    if (points.size() < 3) {
        return;
    }
    float area = SignedArea(points);
    if (std::fabs(area) < MinArea) {
        return;
    }
    const float orientation = area > 0 ? 1.0f : -1.0f;
    // Outward is to the right of each edge when the contour turns left (positive area).
    std::vector<Vec2> miters = Miters(points, true, -orientation);
    const Color clear = Transparent(color);
    const float half = Fringe * 0.5f;
    const int base = NextVertex();
    for (std::size_t i = 0; i < points.size(); ++i) {
        AddVertex(points[i] - miters[i] * half, color);
        AddVertex(points[i] + miters[i] * half, clear);
    }
    // Point i has its solid vertex at base + 2i and its clear one right after it. The
    // triangulation uses only the solid ones; the loop below joins both kinds into the rim.
    auto inner = [base](int i) { return base + 2 * i; };
    for (const Triangle& t : Triangulate(points, orientation, knownConvex)) {
        AddTriangle(inner(t[0]), inner(t[1]), inner(t[2]));
    }
    const int n = static_cast<int>(points.size());
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        AddQuad(inner(i), inner(i) + 1, inner(j) + 1, inner(j));
    }
}

void GeometryBuilder::Stroke(std::span<const Vec2> rawPoints, bool closed, float width, Color color,
                             LineCap cap) {
    if (!(width > 0) || !(color.a > 0)) {
        return;
    }
    std::vector<Vec2> points = Cleaned(rawPoints, closed);
    if (points.size() < 2) {
        return;
    }
    // Two points cannot enclose anything; closing them would run back over the same segment, so
    // they are drawn as an open line with caps.
    closed = closed && points.size() > 2;
    std::vector<Vec2> miters = Miters(points, closed, 1.0f);
    const int base = NextVertex();
    for (std::size_t i = 0; i < points.size(); ++i) {
        AddCrossSection(points[i], miters[i], width, color);
    }
    JoinCrossSections(base, points.size(), closed);
    if (closed) {
        return;
    }
    if (cap == LineCap::Round) {
        // The cross sections fade a thin line's colour themselves, but FillCircle does not, so the
        // caps are given the faded colour here.
        const Color core = CoreColor(width, color);
        FillCircle(points.front(), width * 0.5f, core);
        FillCircle(points.back(), width * 0.5f, core);
        return;
    }
    const int n = static_cast<int>(points.size());
    // Each cross section holds four vertices, of which the second and third are the core's sides.
    // The caps extend those outwards at the first and last sections.
    AddButtCap(base + 1, base + 2, (points[0] - points[1]).Normalized());
    int last = base + 4 * (n - 1);
    AddButtCap(last + 1, last + 2, (points[n - 1] - points[n - 2]).Normalized());
}

// Unlike Cleaned, this skips only the bad points and keeps the rest, with width and colour staying
// attached to their positions. Negative widths count as zero, which makes the ribbon fully
// transparent at that point.
void GeometryBuilder::Ribbon(std::span<const RibbonPoint> rawPoints) {
    std::vector<RibbonPoint> kept;
    for (const RibbonPoint& p : rawPoints) {
        bool finite = std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.width);
        if (finite &&
            (kept.empty() || Vec2::Distance(kept.back().position, p.position) > SamePointDistance)) {
            kept.push_back(p);
        }
    }
    if (kept.size() < 2) {
        return;
    }
    std::vector<Vec2> points;
    points.reserve(kept.size());
    for (const RibbonPoint& p : kept) {
        points.push_back(p.position);
    }
    std::vector<Vec2> miters = Miters(points, false, 1.0f);
    const int base = NextVertex();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        AddCrossSection(points[i], miters[i], std::max(kept[i].width, 0.0f), kept[i].color);
    }
    JoinCrossSections(base, kept.size(), false);
}

Color GeometryBuilder::CoreColor(float width, Color color) {
    if (width < Fringe) {
        // Thinner than a pixel: one pixel wide and as faint as the part of it that is covered.
        color.a *= width / Fringe;
    }
    return color;
}

// Adds four vertices across the line: clear, core, core, clear. At a width of three fringes the
// core reaches one fringe from the centre and the fade ends at two, so its middle falls at 1.5,
// half the width. Below one fringe the core has no width and CoreColor lowers the alpha instead.
void GeometryBuilder::AddCrossSection(Vec2 point, Vec2 miter, float width, Color color) {
    const Color core = CoreColor(width, color);
    const Color clear = Transparent(color);
    const float coreHalf = std::max(0.0f, (width - Fringe) * 0.5f);
    const float outerHalf = coreHalf + Fringe;
    AddVertex(point + miter * outerHalf, clear);
    AddVertex(point + miter * coreHalf, core);
    AddVertex(point - miter * coreHalf, core);
    AddVertex(point - miter * outerHalf, clear);
}

// Expects the sections' vertices in one run from base, four for each. Three lanes join neighbours:
// fade, core, fade. When closed, the modulo ties the last section to the first.
void GeometryBuilder::JoinCrossSections(int base, std::size_t count, bool closed) {
    const int n = static_cast<int>(count);
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        int a = base + 4 * i;
        int b = base + 4 * ((i + 1) % n);
        for (int lane = 0; lane < 3; ++lane) {
            AddQuad(a + lane, b + lane, b + lane + 1, a + lane + 1);
        }
    }
}

void GeometryBuilder::AddButtCap(int leftCore, int rightCore, Vec2 outward) {
    // Copies, not references: the AddVertex calls below may reallocate the vertex list.
    const Vertex left = BatchVertex(leftCore);
    const Vertex right = BatchVertex(rightCore);
    int leftEdge = AddVertex(left.position + outward * Fringe, Transparent(left.color));
    int rightEdge = AddVertex(right.position + outward * Fringe, Transparent(right.color));
    AddQuad(leftCore, rightCore, rightEdge, leftEdge);
}

// Corners must go around the quad in order, since it is split along the diagonal from the first to
// the third. No soft rim is added.
void GeometryBuilder::TexturedQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                                   Color color) {
    const int base = NextVertex();
    for (std::size_t i = 0; i < 4; ++i) {
        AddVertex(corners[i], color, uvs[i]);
    }
    AddQuad(base, base + 1, base + 2, base + 3);
}

float GeometryBuilder::LargestScale(const Affine2& m) {
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// The square root of the area's growth: a scale of 2 by 8 gives 4. The absolute value lets
// mirrored matrices through.
float GeometryBuilder::MeanScale(const Affine2& m) {
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

// Shapes are drawn in list order, each outline over its own fill. Contours are transformed before
// filling and stroking so that the soft rim is measured in pixels, whatever the sprite's scale.
// The flash colour is mixed into fills only, while the tint affects outlines as well.
void GeometryBuilder::DrawSprite(const VectorSprite& sprite, const Affine2& toScreen, Color tint,
                                 Color flash) {
    const float largestScale = LargestScale(toScreen);
    const float meanScale = MeanScale(toScreen);
    std::vector<Vec2> contour;
    for (const VectorShape& shape : sprite.Shapes()) {
        if (!shape.visible) {
            continue;
        }
        // Segments are chosen for the size on screen, using the larger scale so that a stretched
        // shape stays smooth along its longer direction.
        contour = shape.Contour(CircleSegments(shape.radius * largestScale));
        for (Vec2& p : contour) {
            p = toScreen.Apply(p);
        }
        if (shape.fill && shape.IsClosed()) {
            Color fill = MixColor(MultiplyColor(*shape.fill, tint), flash);
            // Only polygons may have inward corners and need ear clipping; the other closed kinds
            // take the cheaper fan.
            if (shape.kind == ShapeKind::Polygon) {
                FillPolygon(contour, fill);
            } else {
                FillConvex(contour, fill);
            }
        }
        if (shape.outline && shape.outlineWidth > 0) {
            LineCap cap = shape.IsClosed() ? LineCap::Butt : LineCap::Round;
            Stroke(contour, shape.IsClosed(), shape.outlineWidth * meanScale,
                   MultiplyColor(*shape.outline, tint), cap);
        }
    }
}

} // namespace engine
