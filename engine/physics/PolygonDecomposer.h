#pragma once

#include <vector>

#include "engine/core/Vector.h"

namespace engine {

// Box2D takes only convex polygons of at most 8 vertices, and misbehaves on slivers. This turns any simple
// outline into pieces it accepts: ear-clipping into triangles, then merging neighbours back while the result
// stays convex and small enough (Hertel-Mehlhorn).
class PolygonDecomposer {
public:
    static constexpr int MaxVertices = 8;

    // Convex counter-clockwise pieces of at most MaxVertices vertices covering the polygon (either winding,
    // convex or concave). Vertices closer than weldDistance are merged and those within weldDistance of the
    // line through their neighbours dropped, first. A self-crossing outline is replaced by its convex hull.
    // Empty when no area is left.
    static std::vector<std::vector<Vec2>> Split(const std::vector<Vec2>& polygon, float weldDistance);

    // Positive for a counter-clockwise outline.
    static float SignedArea(const std::vector<Vec2>& polygon);
    // Counter-clockwise and no turn to the right (straight runs allowed).
    static bool IsConvex(const std::vector<Vec2>& polygon);
    static std::vector<Vec2> ConvexHull(std::vector<Vec2> points);

private:
    using Piece = std::vector<int>;

    static std::vector<Vec2> Clean(std::vector<Vec2> polygon, float weldDistance);
    static bool Triangulate(const std::vector<Vec2>& polygon, std::vector<Piece>& triangles);
    static void MergeNeighbours(const std::vector<Vec2>& polygon, std::vector<Piece>& pieces);
    static bool TryMerge(const std::vector<Vec2>& polygon, const Piece& a, const Piece& b, Piece& merged);
    static std::vector<std::vector<Vec2>> SplitConvexOrdered(const std::vector<Vec2>& polygon,
                                                             float weldDistance);
};

} // namespace engine
