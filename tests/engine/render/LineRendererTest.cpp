/*
 * Checks how a line turns its stored points into world points, into evenly spaced dot centres and
 * finally into triangles. The fixture supplies an engine and a line with given points, and each
 * test then changes the transform, width or dot settings before asking for a result. Most checks
 * read the computed points directly; the last one counts the triangles drawn.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/GeometryBuilder.h"
#include "engine/render/LineRenderer.h"

using namespace engine;

namespace {

class LineRendererTest : public testing::Test {
protected:
    LineRenderer* MakeLine(std::vector<Vec3> points) {
        auto* line = engine.GetScene().CreateObject("Line")->AddComponent<LineRenderer>();
        line->SetPositions(std::move(points));
        return line;
    }

    Engine engine;
};

void ExpectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
    // ASSERT leaves this helper on a size mismatch, which keeps the loop in bounds, but the
    // calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << "point " << i;
    }
}

TEST_F(LineRendererTest, WorldSpacePointsIgnoreTheObject) {
    LineRenderer* line = MakeLine({{1, 2}, {3, 4}});
    line->GetTransform().SetPosition({100, 100});
    line->GetTransform().SetEulerZ(45);
    ExpectPoints(line->WorldPoints(), {{1, 2}, {3, 4}});
}

TEST_F(LineRendererTest, LocalSpacePointsFollowTheObject) {
    LineRenderer* line = MakeLine({{0, 0}, {10, 0}, {0, 5}});
    line->SetUseWorldSpace(false);
    line->GetTransform().SetPosition({100, 50});
    line->GetTransform().SetEulerZ(90);
    line->GetTransform().SetLocalScale({2, 2, 1});
    // Scale comes first, then rotation, then translation: (10, 0) becomes (20, 0), then (0, 20),
    // then (100, 70).
    ExpectPoints(line->WorldPoints(), {{100, 50}, {100, 70}, {90, 50}});
}

TEST_F(LineRendererTest, PositionsCanBeSetOneByOne) {
    LineRenderer* line = MakeLine({});
    line->SetPositionCount(2);
    line->SetPosition(1, {5, 6});
    line->SetPosition(2, {7, 8}); // out of range: ignored
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), (Vec3{5, 6}));
    // Reading past the end returns a zero point instead of failing.
    EXPECT_EQ(line->GetPosition(5), Vec3{});
}

struct DotCase {
    std::vector<Vec3> path;
    float spacing;
    std::vector<Vec2> dots;
};

// WithParamInterface adds only the parameter, because the fixture already derives from
// testing::Test.
class DotCentres : public LineRendererTest, public testing::WithParamInterface<DotCase> {};

TEST_P(DotCentres, AreEvenlySpacedAlongThePath) {
    LineRenderer* line = MakeLine(GetParam().path);
    line->SetDotted(true);
    line->SetWidth(8);
    line->SetDotSpacing(GetParam().spacing);
    ExpectPoints(line->DotCentres(), GetParam().dots);
}

// In the corner case the path is 70 long, so dots fall at 0, 20, 40 and 60. The one at 40 is 10
// past the corner, at (30, 10), and the last 10 units get no dot.
INSTANTIATE_TEST_SUITE_P(
    Paths, DotCentres,
    testing::Values(DotCase{{{0, 0}, {100, 0}}, 25, {{0, 0}, {25, 0}, {50, 0}, {75, 0}, {100, 0}}},
                    // Spacing carries over the corner.
                    DotCase{{{0, 0}, {30, 0}, {30, 40}}, 20, {{0, 0}, {20, 0}, {30, 10}, {30, 30}}},
                    // No spacing: dots a width apart.
                    DotCase{{{0, 0}, {0, 20}}, 0, {{0, 0}, {0, 8}, {0, 16}}}, DotCase{{{5, 5}}, 10, {{5, 5}}},
                    DotCase{{}, 10, {}}));

TEST_F(LineRendererTest, DotCountIsBounded) {
    LineRenderer* line = MakeLine({{0, 0}, {1e6f, 0}});
    // Unbounded, this would ask for about 1e9 dots. The line is not set to dotted here, as the
    // centres are computed either way.
    line->SetDotSpacing(1e-3f);
    EXPECT_EQ(line->DotCentres().size(), LineRenderer::MaxDots);
}

TEST_F(LineRendererTest, DottedDrawsOneDotPerCentre) {
    LineRenderer* line = MakeLine({{0, 0}, {100, 0}});
    line->SetWidth(10);
    line->SetDotSpacing(50);
    GeometryBuilder solid;
    line->BuildGeometry(solid, RenderView{Affine2{}, 1});
    line->SetDotted(true);
    GeometryBuilder dotted;
    line->BuildGeometry(dotted, RenderView{Affine2{}, 1});
    // With n segments the fan has n - 2 triangles and the fringe two per edge, so 3n - 2. Width 10
    // means radius 5, and spacing 50 puts three dots on the line.
    const int perDot = 3 * GeometryBuilder::CircleSegments(5) - 2; // fan plus fringe
    EXPECT_EQ(dotted.TriangleCount(), static_cast<std::size_t>(3 * perDot));
    EXPECT_NE(solid.TriangleCount(), dotted.TriangleCount());
}

} // namespace
