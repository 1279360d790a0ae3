/*
 * Cuts an outline into convex pieces small enough for Box2D. Split first cleans the outline, which
 * also makes it counter-clockwise as the later turn tests require, and returns it whole if it is
 * already convex and small. Otherwise it is triangulated, the triangles are merged greedily, and
 * each merged piece is cleaned again. Until that last step pieces are lists of indices into the
 * outline, so the outline must not change in between. When triangulation fails, the convex hull
 * takes the same path.
 */
#include "engine/physics/PolygonDecomposer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Turn at b on the way a -> b -> c: positive to the left.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, c - b);
}

float DistanceToLine(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float length = ab.Length();
    // With a and b in the same place there is no line and the division below would be by zero, so
    // the distance to that point stands in.
    if (length <= 0.0f) {
        return Vec2::Distance(p, a);
    }
    return std::fabs(Cross(ab, p - a)) / length;
}

// Inside the counter-clockwise triangle abc or on its border.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Turn(a, b, p) >= 0.0f && Turn(b, c, p) >= 0.0f && Turn(c, a, p) >= 0.0f;
}

std::size_t Next(std::size_t i, std::size_t n) {
    return i + 1 == n ? 0 : i + 1;
}
std::size_t Prev(std::size_t i, std::size_t n) {
    // The index is unsigned, so 0 - 1 would wrap to a huge value; the first vertex is handled
    // apart.
    return i == 0 ? n - 1 : i - 1;
}

} // namespace

float PolygonDecomposer::SignedArea(const std::vector<Vec2>& polygon) {
    // Shoelace sum: for the unit square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0,
    // giving 2 and an area of 1.
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        twice += Cross(polygon[i], polygon[Next(i, polygon.size())]);
    }
    return twice * 0.5f;
}

bool PolygonDecomposer::IsConvex(const std::vector<Vec2>& polygon) {
    std::size_t n = polygon.size();
    if (n < 3) {
        return false;
    }
    // Relative tolerance: straight runs computed in floats turn by a rounding error either way.
    float scale = 0.0f;
    for (Vec2 p : polygon) {
        scale = std::max({scale, std::fabs(p.x), std::fabs(p.y)});
    }
    // A turn is a product of two lengths, so the tolerance grows with the square of the largest
    // coordinate: at 100 it is -0.01.
    float tolerance = -1e-6f * scale * scale;
    for (std::size_t i = 0; i < n; ++i) {
        if (Turn(polygon[Prev(i, n)], polygon[i], polygon[Next(i, n)]) < tolerance) {
            return false;
        }
    }
    // Points on one line pass the turn test too; requiring a positive area rejects them.
    return SignedArea(polygon) > 0.0f;
}

std::vector<Vec2> PolygonDecomposer::ConvexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Sorting has put equal points side by side, which std::unique needs in order to drop every
    // duplicate.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) {
        return points;
    }
    // Monotone chain: lower hull left to right, then upper hull right to left.
    std::vector<Vec2> hull;
    for (int pass = 0; pass < 2; ++pass) {
        std::size_t start = hull.size();
        for (Vec2 p : points) {
            // The bound start + 2 keeps the second pass from popping vertices of the lower hull.
            // Popping on a zero turn as well leaves out points in the middle of a straight edge.
            while (hull.size() >= start + 2 && Turn(hull[hull.size() - 2], hull.back(), p) <= 0.0f) {
                hull.pop_back();
            }
            hull.push_back(p);
        }
        // The last point of each pass is where the other pass starts, so keeping it would put it
        // in the hull twice.
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    return hull;
}

std::vector<Vec2> PolygonDecomposer::Clean(std::vector<Vec2> polygon, float weldDistance) {
    bool changed = true;
    // Removing a vertex gives its neighbours new neighbours of their own, which can bring them
    // under the limit, so passes repeat until one removes nothing.
    while (changed && polygon.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < polygon.size() && polygon.size() >= 3; ++i) {
            std::size_t n = polygon.size();
            Vec2 prev = polygon[Prev(i, n)];
            Vec2 next = polygon[Next(i, n)];
            if (Vec2::Distance(polygon[i], next) < weldDistance ||
                DistanceToLine(polygon[i], prev, next) < weldDistance) {
                polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // The next vertex has moved into slot i. At i = 0 the unsigned index wraps and the
                // loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (polygon.size() < 3) {
        return {};
    }
    if (SignedArea(polygon) < 0.0f) {
        std::reverse(polygon.begin(), polygon.end());
    }
    return polygon;
}

// Needs a counter-clockwise outline of at least three vertices, because whatever remains at the
// end is stored as the last triangle. On false the list may hold some triangles already, and the
// caller must discard it.
bool PolygonDecomposer::Triangulate(const std::vector<Vec2>& polygon, std::vector<Piece>& triangles) {
    std::vector<int> remaining(polygon.size());
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        remaining[i] = static_cast<int>(i);
    }
    std::size_t cursor = 0;
    while (remaining.size() > 3) {
        std::size_t n = remaining.size();
        bool clipped = false;
        for (std::size_t tried = 0; tried < n && !clipped; ++tried) {
            std::size_t i = (cursor + tried) % n;
            int a = remaining[Prev(i, n)];
            int b = remaining[i];
            int c = remaining[Next(i, n)];
            // A straight or right-turning corner is no ear: its triangle has no area or lies
            // outside the outline.
            if (Turn(polygon[a], polygon[b], polygon[c]) <= 0.0f) {
                continue;
            }
            bool empty = true;
            for (int other : remaining) {
                if (other != a && other != b && other != c &&
                    InTriangle(polygon[other], polygon[a], polygon[b], polygon[c])) {
                    empty = false;
                    break;
                }
            }
            if (empty) {
                triangles.push_back({a, b, c});
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
                // The search resumes at the vertex after the clipped one, now at the same index;
                // clipping index 4 of 5 wraps to 4 % 4 = 0.
                cursor = i % remaining.size();
                clipped = true;
            }
        }
        // A full round without an ear means no later round could find one either, and the loop
        // would never end.
        if (!clipped) {
            return false;
        }
    }
    triangles.push_back(remaining);
    // A crossing outline can still be clipped, into triangles that overlap: their areas then add up to
    // more than the outline's.
    float sum = 0.0f;
    for (const Piece& t : triangles) {
        sum += SignedArea({polygon[t[0]], polygon[t[1]], polygon[t[2]]});
    }
    float area = SignedArea(polygon);
    return std::fabs(sum - area) <= 1e-3f * area;
}

bool PolygonDecomposer::TryMerge(const std::vector<Vec2>& polygon, const Piece& a, const Piece& b,
                                 Piece& merged) {
    // Both pieces run counter-clockwise, so a shared edge goes u to v in a and v to u in b. For a
    // = {0,1,2} and b = {0,2,3} it is u = 2, v = 0, and the result is {0,1,2,3}.
    for (std::size_t i = 0; i < a.size(); ++i) {
        int u = a[i];
        int v = a[Next(i, a.size())];
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (b[j] != v || b[Next(j, b.size())] != u) {
                continue;
            }
            // a from v around to u, then b's vertices strictly between u and v.
            merged.clear();
            for (std::size_t k = 0; k < a.size(); ++k) {
                merged.push_back(a[(i + 1 + k) % a.size()]);
            }
            for (std::size_t k = 2; k < b.size(); ++k) {
                merged.push_back(b[(j + k) % b.size()]);
            }
            // The two ends of the shared edge count once: 5 + 5 vertices merge into 8 and fit, 6 +
            // 5 make 9 and do not.
            if (merged.size() > static_cast<std::size_t>(MaxVertices)) {
                return false;
            }
            std::vector<Vec2> points;
            for (int index : merged) {
                points.push_back(polygon[index]);
            }
            return IsConvex(points);
        }
    }
    return false;
}

void PolygonDecomposer::MergeNeighbours(const std::vector<Vec2>& polygon, std::vector<Piece>& pieces) {
    Piece merged;
    bool again = true;
    while (again) {
        again = false;
        for (std::size_t i = 0; i < pieces.size() && !again; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !again; ++j) {
                if (TryMerge(polygon, pieces[i], pieces[j], merged)) {
                    // The grown piece may now merge with one that was refused before, so the
                    // search restarts. Each merge removes a piece, so this ends; j is above i, so
                    // the erase leaves slot i in place.
                    pieces[i] = merged;
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    again = true;
                }
            }
        }
    }
}

std::vector<std::vector<Vec2>> PolygonDecomposer::SplitConvexOrdered(const std::vector<Vec2>& polygon,
                                                                     float weldDistance) {
    std::vector<Piece> pieces;
    if (!Triangulate(polygon, pieces)) {
        return {};
    }
    MergeNeighbours(polygon, pieces);
    std::vector<std::vector<Vec2>> result;
    for (const Piece& piece : pieces) {
        std::vector<Vec2> points;
        for (int index : piece) {
            points.push_back(polygon[index]);
        }
        // Merging may leave a vertex on a straight run; Box2D would drop it anyway.
        points = Clean(std::move(points), weldDistance);
        if (!points.empty()) {
            result.push_back(std::move(points));
        }
    }
    return result;
}

std::vector<std::vector<Vec2>> PolygonDecomposer::Split(const std::vector<Vec2>& polygon,
                                                        float weldDistance) {
    std::vector<Vec2> outline = Clean(polygon, weldDistance);
    if (outline.empty()) {
        return {};
    }
    if (outline.size() <= static_cast<std::size_t>(MaxVertices) && IsConvex(outline)) {
        return {outline};
    }
    std::vector<std::vector<Vec2>> pieces = SplitConvexOrdered(outline, weldDistance);
    if (pieces.empty()) {
        Log::Warning("polygon collider crosses itself ({} vertices): using its convex hull", outline.size());
        // The hull leaves out some vertices, so the rest have new neighbours and need cleaning
        // again. It may still exceed MaxVertices, which is why it is split too.
        std::vector<Vec2> hull = Clean(ConvexHull(outline), weldDistance);
        if (hull.empty()) {
            return {};
        }
        pieces = SplitConvexOrdered(hull, weldDistance);
    }
    return pieces;
}

} // namespace engine
