/*
 * Checks angle wrapping, the shortest turn between angles and interpolation, with tables of inputs
 * that include the awkward ends: full turns, tiny negatives, infinity and NaN.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Mathf.h"

using engine::Mathf;

namespace {

TEST(MathfTest, NormalizeAngleLandsInZeroTo360) {
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = {{0, 0},
                          {359.5f, 359.5f},
                          {360, 0},
                          {-1, 359},
                          {-360, 0},
                          {725, 5},
                          {-1e-6f, 0},
                          {std::numeric_limits<float>::infinity(), 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        const float out = Mathf::NormalizeAngle(c.in);
        SCOPED_TRACE(c.in);
        EXPECT_GE(out, 0.0f);
        // The strict bound matters for -1e-6: adding 360 in float rounds to exactly 360, which
        // must come out as 0. The tolerance below would not tell a result just under 360 from one
        // that reached it.
        EXPECT_LT(out, 360.0f);
        EXPECT_NEAR(out, c.out, 1e-3f);
    }
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float from;
        float to;
        float delta;
    };
    // Half turns come out positive whichever way they are written: 90 to -90 differs by -180 but
    // gives 180, and 540 is a full turn past 180.
    const Case cases[] = {{10, 30, 20},  {30, 10, -20}, {350, 10, 20}, {10, 350, -20},
                          {0, 180, 180}, {0, 540, 180}, {90, -90, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        EXPECT_NEAR(Mathf::DeltaAngle(c.from, c.to), c.delta, 1e-3f);
    }
}

TEST(MathfTest, LerpClampsItsParameterAndLerpUnclampedDoesNot) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, -1), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 2), 20);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, 2), 30);
    const engine::Vec3 v = Mathf::Lerp(engine::Vec3(0, 0, 0), engine::Vec3(4, 8, 2), 1.5f);
    EXPECT_EQ(v, engine::Vec3(4, 8, 2));
}

} // namespace
