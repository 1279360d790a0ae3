/*
 * Checks the triangles made for fills, strokes and circles by measuring them instead of comparing
 * exact vertex lists. Edges are softened by a fringe of vertices that fade to zero alpha, so the
 * tests separate the fully opaque triangles from the fringe and check area, position or alpha.
 * Further tests cover how shapes are grouped into batches, which shapes yield nothing, and how
 * finely circles are divided.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GeometryBuilder.h"

using namespace engine;

namespace {

constexpr Color Red{1, 0, 0, 1};

// Twice the signed area of the triangle spanned by both vectors; the sign depends on the winding,
// which is why the caller takes the absolute value.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

struct Coverage {
    float solidArea = 0; // triangles whose three corners are fully opaque
    std::vector<Vec2> solidCentroids;
};

// Adds up the opaque triangles and notes their centres. It needs shapes drawn with alpha 1, since
// a translucent fill would be skipped like a fringe. Overlapping triangles count twice, so a bad
// triangulation shows up as too much area.
Coverage SolidCoverage(const GeometryBuilder& builder) {
    Coverage coverage;
    for (const auto& batch : builder.Batches()) {
        auto vertices = builder.BatchVertices(batch);
        auto indices = builder.BatchIndices(batch);
        // Written as i + 2 < size because size() - 2 would wrap around for an empty batch.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vertex& a = vertices[static_cast<std::size_t>(indices[i])];
            const Vertex& b = vertices[static_cast<std::size_t>(indices[i + 1])];
            const Vertex& c = vertices[static_cast<std::size_t>(indices[i + 2])];
            if (a.color.a < 1 || b.color.a < 1 || c.color.a < 1) {
                continue;
            }
            coverage.solidArea += std::fabs(Cross(b.position - a.position, c.position - a.position)) * 0.5f;
            coverage.solidCentroids.push_back((a.position + b.position + c.position) / 3.0f);
        }
    }
    return coverage;
}

// An L: a 100 x 100 square without its top right 50 x 50 quarter.
const std::vector<Vec2> LShape{{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}};

bool InsideL(Vec2 p) {
    // The comparisons are strict and the notch is cut out. A triangle wrongly filling the notch,
    // such as (100, 50), (50, 50), (50, 100), has its centre at (66.7, 66.7) and fails.
    return p.x > 0 && p.y > 0 && p.x < 100 && p.y < 100 && !(p.x > 50 && p.y > 50);
}

class ConcaveFill : public testing::TestWithParam<bool> {};

TEST_P(ConcaveFill, CoversTheShapeAndNothingOutsideIt) {
    std::vector<Vec2> contour = LShape;
    if (GetParam()) {
        std::reverse(contour.begin(), contour.end());
    }
    GeometryBuilder builder;
    builder.FillPolygon(contour, Red);
    Coverage coverage = SolidCoverage(builder);
    // The solid part is the shape moved in by half the fringe: area 7500 less about 400 x 0.5.
    EXPECT_NEAR(coverage.solidArea, 7500 - 400 * GeometryBuilder::Fringe * 0.5f, 2.0f);
    for (Vec2 c : coverage.solidCentroids) {
        EXPECT_TRUE(InsideL(c)) << c.x << "," << c.y;
    }
}

INSTANTIATE_TEST_SUITE_P(BothWindings, ConcaveFill, testing::Bool());

TEST(GeometryBuilder, FringeFadesOutwardsOverOnePixel) {
    GeometryBuilder builder;
    builder.FillConvex(std::vector<Vec2>{{10, 10}, {30, 10}, {30, 30}, {10, 30}}, Red);
    float minX = 1e9f, maxX = -1e9f;
    for (const Vertex& v : builder.Vertices()) {
        if (v.color.a == 0) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
        } else {
            EXPECT_GT(v.position.x, 10);
            EXPECT_LT(v.position.x, 30);
        }
    }
    EXPECT_FLOAT_EQ(minX, 9.5f);
    EXPECT_FLOAT_EQ(maxX, 30.5f);
}

TEST(GeometryBuilder, StrokeKeepsItsWidth) {
    GeometryBuilder builder;
    builder.Stroke(std::vector<Vec2>{{0, 0}, {100, 0}, {100, 100}}, false, 9, Red);
    // Opaque core of (9 - 1) pixels along 200 pixels of line, mitred at the corner.
    EXPECT_NEAR(SolidCoverage(builder).solidArea, 200 * 8, 1.0f);
}

TEST(GeometryBuilder, HairlinesFadeInsteadOfVanishing) {
    GeometryBuilder builder;
    builder.Stroke(std::vector<Vec2>{{0, 0}, {100, 0}}, false, 0.25f, Red);
    float maxAlpha = 0;
    for (const Vertex& v : builder.Vertices()) {
        maxAlpha = std::max(maxAlpha, v.color.a);
    }
    // A line thinner than a pixel trades width for opacity: 0.25 wide gives a peak alpha of 0.25.
    EXPECT_FLOAT_EQ(maxAlpha, 0.25f);
}

TEST(GeometryBuilder, BatchesSplitOnTextureOrClipOnly) {
    GeometryBuilder builder;
    const std::vector<Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    builder.FillConvex(square, Red);
    builder.FillConvex(square, Red);
    builder.SetTexture(7);
    builder.TexturedQuad({Vec2{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Red);
    builder.SetClip(PixelRect{0, 0, 5, 5});
    builder.TexturedQuad({Vec2{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Red);
    // Four shapes make three batches: the two plain fills share one, the texture starts the second
    // and the clip the third.
    ASSERT_EQ(builder.Batches().size(), 3u);
    EXPECT_EQ(builder.Batches()[0].texture, NoTexture);
    EXPECT_EQ(builder.Batches()[1].texture, 7u);
    EXPECT_EQ(builder.Batches()[2].clip, (PixelRect{0, 0, 5, 5}));
    // Each batch counts its indices from its own first vertex.
    for (const auto& batch : builder.Batches()) {
        auto indices = builder.BatchIndices(batch);
        EXPECT_EQ(*std::min_element(indices.begin(), indices.end()), 0);
        EXPECT_EQ(*std::max_element(indices.begin(), indices.end()), static_cast<int>(batch.vertexCount) - 1);
    }
}

TEST(GeometryBuilder, DropsShapesThatCannotBeDrawn) {
    GeometryBuilder builder;
    const float nan = std::nanf("");
    // Comparisons with NaN are false, so a check for too small an area alone would let this shape
    // through.
    builder.FillPolygon(std::vector<Vec2>{{0, 0}, {10, 0}, {nan, 10}}, Red);
    builder.FillPolygon(std::vector<Vec2>{{0, 0}, {10, 0}, {20, 0}}, Red); // no area
    builder.FillPolygon(std::vector<Vec2>{{0, 0}, {10, 0}, {10, 10}}, Color{1, 0, 0, 0});
    builder.Stroke(std::vector<Vec2>{{5, 5}, {5, 5}}, false, 3, Red);
    builder.FillCircle({0, 0}, -1, Red);
    // All five shapes share one builder, so a single triangle from any of them fails the test.
    EXPECT_EQ(builder.TriangleCount(), 0u);
}

TEST(GeometryBuilder, CircleSegmentsGrowWithTheRadius) {
    EXPECT_EQ(GeometryBuilder::CircleSegments(0), 6);
    int previous = 0;
    for (float r : {1.0f, 10.0f, 100.0f, 1000.0f}) {
        int n = GeometryBuilder::CircleSegments(r);
        EXPECT_GE(n, previous);
        // The middle of a chord strays at most a quarter pixel from the circle.
        EXPECT_LE(r * (1 - std::cos(3.14159265f / static_cast<float>(n))), 0.25f + 1e-4f);
        previous = n;
    }
    // The cap wins over the quarter pixel rule: 256 segments keep to it only up to a radius of
    // about 3300.
    EXPECT_EQ(GeometryBuilder::CircleSegments(1e9f), 256);
}

} // namespace
