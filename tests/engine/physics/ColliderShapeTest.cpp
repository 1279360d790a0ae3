/*
 * Checks how collider outlines become physics shapes, first on the decomposer alone and then
 * through a running world. The parameterised suite splits outlines given as point lists and
 * compares the summed area of the pieces with a figure worked out by hand, and a separate test
 * feeds in a crossing outline and a nearly flat one. The later tests put colliders into the
 * fixture's world and probe them with small overlap circles at points that should be solid or
 * empty. They do so without stepping the world, so a new or changed shape has to be visible to
 * queries at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Mathf.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/PolygonDecomposer.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::Physics2D;
using engine::PolygonDecomposer;
using engine::Vec2;
using Outline = std::vector<Vec2>;

// Points run counter-clockwise from (radius, 0). With an inner radius the odd points are pulled in
// to it, so a star needs an even count: Regular(10, 100, 40) gives five tips at 100 and five dents
// at 40.
Outline Regular(int count, float radius, float innerRadius = 0) {
    Outline points;
    for (int i = 0; i < count; ++i) {
        float angle = 2 * engine::Mathf::Pi * static_cast<float>(i) / static_cast<float>(count);
        float r = innerRadius > 0 && i % 2 == 1 ? innerRadius : radius;
        points.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return points;
}

struct SplitCase {
    const char* name;
    Outline outline;
    // Positive whichever way the outline winds, so a clockwise outline must still yield pieces
    // whose signed areas add up to a positive sum.
    float area;
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, PiecesAreSmallConvexAndCoverTheOutline) {
    std::vector<Outline> pieces = PolygonDecomposer::Split(GetParam().outline, 0.5f);
    ASSERT_FALSE(pieces.empty());
    float total = 0;
    for (const Outline& piece : pieces) {
        EXPECT_LE(piece.size(), static_cast<std::size_t>(PolygonDecomposer::MaxVertices));
        EXPECT_GE(piece.size(), 3u);
        EXPECT_TRUE(PolygonDecomposer::IsConvex(piece));
        total += PolygonDecomposer::SignedArea(piece);
    }
    // A gap or an overlap between pieces would shift the sum. The tolerance is a thousandth of the
    // area, 5.1 for the L.
    EXPECT_NEAR(total, GetParam().area, GetParam().area * 1e-3f);
}

// The L is 100 x 30 plus 30 x 70, which is 5100. The twelve-sided outline is twelve triangles of
// 0.5 * 100 * 100 * sin(30 degrees), 2500 each, and the star is ten triangles with sides of 100
// and 40 and 36 degrees between them. The comb is its base plus three teeth, 2000 + 2400 = 4400.
INSTANTIATE_TEST_SUITE_P(
    Outlines, SplitTest,
    testing::Values(
        SplitCase{"ConcaveL", {{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 100}, {0, 100}}, 5100},
        SplitCase{"ClockwiseSquare", {{0, 0}, {0, 50}, {50, 50}, {50, 0}}, 2500},
        SplitCase{"PointsOnTheEdges", {{0, 0}, {25, 0}, {50, 0}, {50, 50}, {0, 50}, {0, 25}}, 2500},
        SplitCase{"RepeatedPoints", {{0, 0}, {0, 0}, {50, 0}, {50, 0.1f}, {50, 50}, {0, 50}}, 2500},
        SplitCase{"Convex12", Regular(12, 100), 30000},
        SplitCase{"Star10", Regular(10, 100, 40), 10 * 0.5f * 100 * 40 * std::sin(engine::Mathf::Pi / 5)},
        SplitCase{"Comb",
                  {{0, 0},
                   {100, 0},
                   {100, 60},
                   {80, 60},
                   {80, 20},
                   {60, 20},
                   {60, 60},
                   {40, 60},
                   {40, 20},
                   {20, 20},
                   {20, 60},
                   {0, 60}},
                  100 * 20 + 3 * 20 * 40}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(PolygonDecomposerTest, CrossingOutlineFallsBackToItsHullAndFlatOneToNothing) {
    // The signed area of the bow tie itself cancels to zero, so the 10000 expected below has to
    // come from its hull, the 100 by 100 square.
    std::vector<Outline> bowTie = PolygonDecomposer::Split({{0, 0}, {100, 100}, {100, 0}, {0, 100}}, 0.5f);
    float total = 0;
    for (const Outline& piece : bowTie) {
        EXPECT_TRUE(PolygonDecomposer::IsConvex(piece));
        total += PolygonDecomposer::SignedArea(piece);
    }
    EXPECT_NEAR(total, 10000, 1);
    EXPECT_TRUE(PolygonDecomposer::Split({{0, 0}, {50, 0.1f}, {100, 0}}, 0.5f).empty());
}

class ColliderShapeTest : public PhysicsTest {};

TEST_F(ColliderShapeTest, ConcaveColliderLeavesItsNotchEmpty) {
    // A U open at the top: two uprights on a base.
    auto* u = Create("U")->AddComponent<engine::PolygonCollider2D>();
    u->SetPoints({{-60, 0}, {60, 0}, {60, 100}, {40, 100}, {40, 20}, {-40, 20}, {-40, 100}, {-60, 100}});
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 60}, 10).empty());
    EXPECT_EQ(Physics2D::OverlapCircleAll({50, 80}, 2).size(), 1u);
    // Queries count colliders, not pieces: the U is made of at least two shapes, yet a probe in
    // its base gets one result.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 10}, 2).size(), 1u);
    EXPECT_GE(World().DebugShapes().shapes.size(), 2u);
}

TEST_F(ColliderShapeTest, ColliderScaledToNothingKeepsTheMinimumSize) {
    GameObject* crate = Create("Crate", {100, 100});
    Box(crate, {40, 40});
    crate->GetTransform().SetLocalScale({0, 0, 1});
    GameObject* coin = Create("Coin", {-100, 100});
    Circle(coin, 0);
    GameObject* flat = Create("Flat", {0, -100});
    Box(flat, {80, 0});

    engine::PhysicsDebugShapes debug = World().DebugShapes();
    ASSERT_EQ(debug.shapes.size(), 3u);
    for (const auto& shape : debug.shapes) {
        if (shape.circle) {
            EXPECT_FLOAT_EQ(shape.radius, engine::Collider2D::MinSize / 2);
            continue;
        }
        auto [minX, maxX] = std::minmax_element(shape.points.begin(), shape.points.end(),
                                                [](Vec2 a, Vec2 b) { return a.x < b.x; });
        auto [minY, maxY] = std::minmax_element(shape.points.begin(), shape.points.end(),
                                                [](Vec2 a, Vec2 b) { return a.y < b.y; });
        // The flat box is 80 wide and the crate has shrunk to the minimum, so the width has just a
        // lower bound while the height must match for both.
        EXPECT_GE(maxX->x - minX->x, engine::Collider2D::MinSize - 1e-3f);
        EXPECT_NEAR(maxY->y - minY->y, engine::Collider2D::MinSize, 1e-3f);
    }
    EXPECT_EQ(Physics2D::OverlapCircleAll({100, 100}, 0.1f).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({30, -100}, 0.1f).size(), 1u) << "a flat box keeps its length";
}

TEST_F(ColliderShapeTest, CapsuleIsRoundAtItsEnds) {
    auto* capsule = Create("Capsule")->AddComponent<engine::CapsuleCollider2D>();
    capsule->SetSize({40, 120});
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 58}, 1).size(), 1u);
    // The ends are half circles of radius 20 centred at y 40 and -40. The point (19, 58) is about
    // 26 from the upper centre, beyond 20 plus the probe's 1, whereas (0, 58) is 18 away and
    // inside.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({19, 58}, 1).empty()) << "the corner is cut";
    EXPECT_EQ(Physics2D::OverlapCircleAll({19, 0}, 1).size(), 1u);
}

} // namespace
} // namespace physicstest
