/*
 * Checks the geometry of vector shapes without drawing them: the points of capsule and circle
 * contours, lookup by name, and a sprite's bounds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/VectorSprite.h"

using namespace engine;

namespace {

TEST(VectorShape, CapsuleContourRunsAroundBothEnds) {
    VectorShape capsule = VectorShape::Capsule("arm", {0, 0}, {100, 0}, 10, {});
    std::vector<Vec2> contour = capsule.Contour(16);
    ASSERT_GE(contour.size(), 8u);
    // Both start far outside the shape, so the first point replaces them.
    float minX = 1e9f, maxX = -1e9f;
    for (Vec2 p : contour) {
        // Every point is at the radius from the segment between the two ends.
        float along = std::clamp(p.x, 0.0f, 100.0f);
        EXPECT_NEAR(Vec2::Distance(p, {along, 0}), 10, 1e-3f);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // The round caps add the radius beyond each end: 0 - 10 and 100 + 10.
    EXPECT_NEAR(minX, -10, 1e-3f);
    EXPECT_NEAR(maxX, 110, 1e-3f);
}

TEST(VectorShape, CircleContourHasTheSegmentsAsked) {
    VectorShape circle = VectorShape::Circle("head", {5, 5}, 20, {});
    std::vector<Vec2> contour = circle.Contour(24);
    EXPECT_EQ(contour.size(), 24u);
    for (Vec2 p : contour) {
        EXPECT_NEAR(Vec2::Distance(p, {5, 5}), 20, 1e-3f);
    }
}

TEST(VectorSprite, FindsShapesByNameAndMeasuresItsBounds) {
    VectorSprite sprite("Figure");
    sprite.Add(VectorShape::Circle("head", {0, 100}, 20, {}).WithOutline({}, 4));
    sprite.Add(VectorShape::Polygon("body", {{-10, 0}, {10, 0}, {0, 80}}, {}));
    ASSERT_NE(sprite.FindShape("body"), nullptr);
    EXPECT_EQ(sprite.FindShape("body")->kind, ShapeKind::Polygon);
    // An unknown name gives a null pointer.
    EXPECT_EQ(sprite.FindShape("legs"), nullptr);
    // The head reaches 20 + 2 (half its outline) beyond its centre.
    EXPECT_EQ(sprite.Bounds(), (Rect{{-22, 0}, {22, 122}}));
    // A sprite without shapes has no bounds at all, rather than an empty rectangle at the origin.
    EXPECT_EQ(VectorSprite("Empty").Bounds(), std::nullopt);
}

} // namespace
