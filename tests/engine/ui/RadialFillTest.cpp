/*
 * Checks the arc that a radial fill traces for a given share of the turn. The fixture builds a
 * ring of known radius, and the tests set the fill amount and inspect the points from ArcPoints:
 * their distance from the centre, their direction and where they end.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/RadialFill.h"
#include "tests/engine/ui/UiFixture.h"

using engine::RadialFill;
using engine::Vec2;

namespace {

class RadialFillTest : public UiFixture {
protected:
    RadialFillTest() {
        // A 200 x 300 rectangle: the ring's outer edge touches its 200 wide sides, so with a thickness of
        // 20 its middle line has a radius of 90 around the centre.
        engine::RectTransform* rect =
            Node("Ring", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 300});
        ring = rect->GetGameObject().AddComponent<RadialFill>();
        ring->SetThickness(20);
        engine::Canvas::UpdateAll();
    }

    static float AngleFromTwelveClockwise(Vec2 p) {
        // Passing x before y measures the angle from the upward axis and makes it grow clockwise:
        // (90, 0) gives 90 degrees. The small tolerance keeps a first point just left of twelve
        // from reading as 360.
        float degrees = std::atan2(p.x, p.y) * 180.0f / 3.14159265f;
        return degrees < -1e-3f ? degrees + 360 : degrees;
    }

    RadialFill* ring = nullptr;
};

TEST_F(RadialFillTest, TheArcStartsAtTwelveAndRunsClockwiseForItsShareOfTheTurn) {
    ring->SetFillAmount(0.25f);
    const std::vector<Vec2> points = ring->ArcPoints(36);
    ASSERT_GE(points.size(), 2u);
    EXPECT_NEAR(points.front().x, 0, 1e-3);
    EXPECT_NEAR(points.front().y, 90, 1e-3);
    // A quarter turn clockwise from twelve ends at three o'clock.
    EXPECT_NEAR(points.back().x, 90, 1e-3);
    EXPECT_NEAR(points.back().y, 0, 1e-3);
    // Starting below zero lets the first point, at angle 0, pass the same check as the rest.
    float previous = -1;
    for (Vec2 p : points) {
        EXPECT_NEAR(std::hypot(p.x, p.y), 90, 1e-3);
        const float angle = AngleFromTwelveClockwise(p);
        EXPECT_GT(angle + 1e-3f, previous) << "the arc turns one way";
        previous = angle;
    }
}

TEST_F(RadialFillTest, TheShareIsClampedAndAnEmptyRingHasNoArc) {
    ring->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(ring->FillAmount(), 1);
    ring->SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(ring->FillAmount(), 0);
    EXPECT_TRUE(ring->ArcPoints(36).empty());
}

TEST_F(RadialFillTest, AFullRingClosesOnItself) {
    ring->SetFillAmount(1);
    const std::vector<Vec2> points = ring->ArcPoints(36);
    // A full turn in 36 steps has 37 points because the last repeats the first.
    ASSERT_EQ(points.size(), 37u);
    EXPECT_NEAR(points.back().x, points.front().x, 1e-3);
    EXPECT_NEAR(points.back().y, points.front().y, 1e-3);
}

} // namespace
