/*
 * Pins down the arithmetic behind enemy aiming with plain numbers and no scene. The cases follow
 * the order of a shot: limits narrowed for an ally in front, the half of the range for a hit or a
 * miss, the test against the line to the target, and the force that carries the projectile there.
 * Forces that cannot be solved come out as infinity or NaN and are replaced by Finite.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/physics/Ballistics.h"
#include "game/roles/EnemyAimSolver.h"

using Range = EnemyAimSolver::Range;

namespace {

struct Narrowing {
    float f;
    Range expected;
};

} // namespace

TEST(EnemyAimSolverTest, AnArchersAllyInFrontNarrowsItsLimits) {
    const Range limits{-45, 45};
    // In the first rows the maximum becomes f - 5, so 40.5 gives 35.5. From -10 down the minimum
    // becomes f + 55 instead, so -40 gives 15.
    const Narrowing cases[] = {
        {0, {-45, -5}}, // the lowest 50 degrees go
        {-9.5f, {-45, -14.5f}}, {40.5f, {-45, 35.5f}},
        {-10, {45, 45}},                      // the ally stands higher: the minimum rises to the maximum
        {-40, {15, 45}},        {41, limits}, // far below: nothing changes
        {360, limits},                        // nobody in front
    };
    for (const Narrowing& c : cases) {
        EXPECT_EQ(EnemyAimSolver::NarrowForArcher(limits, c.f), c.expected) << "f = " << c.f;
    }
}

TEST(EnemyAimSolverTest, AThrowersAllyInFrontNarrowsItsLimitsBySteps) {
    const Range limits{-40, 48};
    // The rows fit a maximum of f + 34 from 0 to 13, f + 31 from -5 to -34, and a minimum of f +
    // 83 from -35 down. At 14 the sum f + 34 already equals 48, so nothing narrows.
    const Narrowing cases[] = {
        {0, {-40, 34}},  {13, {-40, 47}}, {-5, {-40, 26}}, {-34, {-40, -3}},
        {-35, {48, 48}}, {-60, {23, 48}}, {14, limits},    {360, limits},
    };
    for (const Narrowing& c : cases) {
        EXPECT_EQ(EnemyAimSolver::NarrowForThrower(limits, c.f), c.expected) << "f = " << c.f;
    }
}

TEST(EnemyAimSolverTest, HitsAndMissesDrawFromTheirHalfAroundTheZeroAngle) {
    const Range limits{-40, 48};
    EXPECT_EQ(EnemyAimSolver::HitOrMissRange(limits, 28.8f, true), (Range{28.8f, 48}));
    EXPECT_EQ(EnemyAimSolver::HitOrMissRange(limits, 28.8f, false), (Range{-40, 28.8f}));
    // A zero angle outside the limits cannot split them, so the whole range is returned.
    EXPECT_EQ(EnemyAimSolver::HitOrMissRange(limits, 60, true), limits);
    EXPECT_EQ(EnemyAimSolver::HitOrMissRange(limits, -41, false), limits);
}

TEST(EnemyAimSolverTest, TheDipIsMeasuredFromLevelLeft) {
    EXPECT_FLOAT_EQ(EnemyAimSolver::Dip(180), 0);
    EXPECT_FLOAT_EQ(EnemyAimSolver::Dip(200), 20);
    EXPECT_NEAR(EnemyAimSolver::Dip(151.2f), -28.8f, 1e-4);
    // -170 is the same direction as 190, hence 10 and not -350.
    EXPECT_FLOAT_EQ(EnemyAimSolver::Dip(-170), 10);
}

TEST(EnemyAimSolverTest, OnlyShotsSteeperThanTheLineToTheTargetAreTooLow) {
    // The slope is about 0.27. A dip of 20 has a tangent of 0.36 and falls below the line, a dip
    // of 10 has 0.18 and stays above it.
    const float slope = std::tan(15 * 3.14159265f / 180); // the target 15 degrees below
    EXPECT_TRUE(EnemyAimSolver::IsThrowBelowLine(20, slope));
    EXPECT_FALSE(EnemyAimSolver::IsThrowBelowLine(10, slope));
    EXPECT_FALSE(EnemyAimSolver::IsThrowBelowLine(-30, -5)) << "a throw upwards is never tested";
    EXPECT_TRUE(EnemyAimSolver::IsArrowBelowLine(20, slope));
    EXPECT_TRUE(EnemyAimSolver::IsArrowBelowLine(-30, -5)) << "an arrow upwards is, against a target above";
    EXPECT_FALSE(EnemyAimSolver::IsArrowBelowLine(0, 0)) << "a level arrow is accepted at once";
}

TEST(EnemyAimSolverTest, TheForceFliesThroughTheTargetAsThePhysicsSteps) {
    const float g = 981 * 3;
    const engine::Vec2 from{400, 300};
    const engine::Vec2 target{-300, -200};
    // The target lies 500 down over 700 across, about 35.5 degrees below level. All four dips are
    // shallower than that, so a parabola through it exists.
    for (float dip : {-40.0f, -20.0f, 0.0f, 15.0f}) {
        const float power = EnemyAimSolver::SolvePower(dip, from, target, -g);
        ASSERT_TRUE(std::isfinite(power)) << "dip " << dip;
        const float speed = engine::Ballistics::SpeedOfForce(power);
        const float flight = 180 + dip;
        // The target is to the left and the cosine is negative too, so the time comes out
        // positive: at dip 0 it is 700 / speed.
        const float t = (target.x - from.x) / (speed * std::cos(flight * 3.14159265f / 180));
        const engine::Vec2 there = engine::Ballistics::FlightPoint(from, flight, speed, g, t);
        EXPECT_NEAR(there.x, target.x, 0.5f) << "dip " << dip;
        EXPECT_NEAR(there.y, target.y, 2.0f) << "dip " << dip;
    }
}

TEST(EnemyAimSolverTest, ForcesWithoutAParabolaFallBack) {
    const float g = -981;
    // Level, on the target's own height: it would need an infinite speed.
    const float level = EnemyAimSolver::SolvePower(0, {300, 0}, {-300, 0}, g);
    EXPECT_FALSE(std::isfinite(level));
    EXPECT_EQ(EnemyAimSolver::Finite(level), EnemyAimSolver::FallbackPower);
    // Pointing down past the target: no parabola at all.
    const float below = EnemyAimSolver::SolvePower(40, {300, 0}, {-300, -100}, g);
    EXPECT_TRUE(std::isnan(below));
    EXPECT_EQ(EnemyAimSolver::Finite(below), EnemyAimSolver::FallbackPower);
    EXPECT_EQ(EnemyAimSolver::Finite(-std::numeric_limits<float>::infinity()), EnemyAimSolver::FallbackPower);
    EXPECT_EQ(EnemyAimSolver::Finite(70000), 70000);
}

TEST(EnemyAimSolverTest, AMissThrowsTooFarAndHarderWhenWounded) {
    EXPECT_FLOAT_EQ(EnemyAimSolver::MissPower(40000, 1.25f, false), 50000);
    EXPECT_FLOAT_EQ(EnemyAimSolver::MissPower(40000, 1.25f, true), 100000);
    // Wounded doubles the result: 60000 * 1.5 * 2 = 180000.
    EXPECT_FLOAT_EQ(EnemyAimSolver::MissPower(60000, 1.5f, true), 180000);
    // NaN passes through, so replacing it is left to Finite.
    EXPECT_TRUE(std::isnan(EnemyAimSolver::MissPower(std::nanf(""), 1.2f, false)));
}
