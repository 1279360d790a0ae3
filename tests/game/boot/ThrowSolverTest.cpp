/*
 * Checks the solver that picks an arm's turn and a throwing speed to hit a target. Most tests
 * treat it as plain arithmetic: they turn a pose, scan the allowed turns for a quicker throw, fix
 * the speed, or pass in targets and limits that it must refuse. The last one launches a real
 * physics body with the solution and measures how near its path comes to the target. Angles are in
 * degrees, speeds in units per second.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Ballistics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/boot/ThrowSolver.h"
#include "game/weapons/ProjectileLaunch.h"
#include "tests/engine/core/EngineFixture.h"

using engine::Vec2;

namespace {

// The spear's fall: gravity times its gravity scale of 3.
constexpr float SpearGravity = 981 * 3;

// An arm turning about the origin, its weapon 100 units out and pointing along it; limits of the default
// weapons' arm, speeds of the default weapon.
ThrowSolver::Pose ArmAt(float turn) {
    const float radians = turn * engine::Mathf::Deg2Rad;
    // One angle serves as both the arm's turn and the launch angle, because the weapon points
    // along the arm. At 0 the launch point is (100, 0), at 90 it is (0, 100).
    return {turn, {0, 0}, {100 * std::cos(radians), 100 * std::sin(radians)}, turn};
}
const ThrowSolver::Limits SpearLimits{-11.2f, 76.8f, 1400, 2000, SpearGravity};

// Shortest distance from a point to the line drawn through the path. On each piece t marks the
// nearest spot and is held to 0..1 so that it stays on the piece: for the piece from (0, 0) to
// (10, 0) and the point (12, 3), t is 1.2, held to 1, and the distance about 3.6. A path of fewer
// than two points gives infinity.
float DistanceToPath(const std::vector<Vec2>& path, Vec2 point) {
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec2 a = path[i - 1];
        const Vec2 ab = path[i] - a;
        const float t = std::clamp(Vec2::Dot(point - a, ab) / ab.SqrLength(), 0.0f, 1.0f);
        best = std::min(best, Vec2::Distance(a + ab * t, point));
    }
    return best;
}

TEST(ThrowSolverTest, TurningTheArmCarriesTheLaunchPointRoundThePivot) {
    const ThrowSolver::Pose turned = ThrowSolver::Turned(ArmAt(0), 90);
    EXPECT_NEAR(turned.launchPoint.x, 0, 1e-4);
    EXPECT_NEAR(turned.launchPoint.y, 100, 1e-4);
    EXPECT_FLOAT_EQ(turned.launchAngle, 90);
    EXPECT_FLOAT_EQ(turned.turnAngle, 90);
}

TEST(ThrowSolverTest, TheSolutionIsTheQuickestThrowWithinTheLimits) {
    const Vec2 target{1000, -100};
    const std::optional<ThrowSolver::Solution> best = ThrowSolver::Solve(ArmAt(20), SpearLimits, target);
    ASSERT_TRUE(best.has_value());
    EXPECT_GE(best->turnAngle, SpearLimits.minTurnAngle);
    EXPECT_LE(best->turnAngle, SpearLimits.maxTurnAngle);
    // The speed gets a margin of 0.1 percent for rounding; the turn gets none.
    EXPECT_GE(best->speed, SpearLimits.minSpeed * 0.999f);
    EXPECT_LE(best->speed, SpearLimits.maxSpeed * 1.001f);
    // No turn within the limits gets there sooner at a speed the arm can give.
    for (float turn = SpearLimits.minTurnAngle; turn <= SpearLimits.maxTurnAngle; turn += 0.1f) {
        // The second argument is the angle to reach, not one to add: it runs over the limits
        // themselves although the arm starts at 20.
        const ThrowSolver::Pose pose = ThrowSolver::Turned(ArmAt(20), turn);
        const std::optional<float> speed =
            engine::Ballistics::SpeedThrough(pose.launchPoint, pose.launchAngle, target, SpearGravity);
        // Turns from which no speed reaches the target, or only one outside 1400 to 2000, are no
        // rivals to the solution.
        if (!speed || *speed < SpearLimits.minSpeed || *speed > SpearLimits.maxSpeed) {
            continue;
        }
        // Gravity does not change the horizontal speed, so the time is distance over horizontal
        // speed: level from x 100 to x 1000 at 2000 takes 0.45 s.
        const float time =
            (target.x - pose.launchPoint.x) / (*speed * std::cos(pose.launchAngle * engine::Mathf::Deg2Rad));
        EXPECT_GE(time, best->flightTime - 1e-3f) << "turn " << turn;
    }
}

TEST(ThrowSolverTest, AFixedSpeedIsMetExactlyByTheTurn) {
    ThrowSolver::Limits fixed = SpearLimits;
    // With both ends at 2000 only the turn is left to vary.
    fixed.minSpeed = fixed.maxSpeed;
    const std::optional<ThrowSolver::Solution> best = ThrowSolver::Solve(ArmAt(0), fixed, {800, 0});
    ASSERT_TRUE(best.has_value());
    EXPECT_NEAR(best->speed, fixed.maxSpeed, 0.5f);
}

TEST(ThrowSolverTest, NothingOutOfReachOrNotFiniteIsSolved) {
    // At speed 2000 and gravity 2943 a throw carries at most about 2000 * 2000 / 2943 = 1359 units
    // on the level, far short of 5000.
    EXPECT_FALSE(ThrowSolver::Solve(ArmAt(0), SpearLimits, {5000, 0}));
    // Within the limits the arm never points left, so a target behind it cannot be hit.
    EXPECT_FALSE(ThrowSolver::Solve(ArmAt(0), SpearLimits, {-400, 0}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(ThrowSolver::Solve(ArmAt(0), SpearLimits, {nan, 0}));
    ThrowSolver::Pose broken = ArmAt(0);
    broken.launchAngle = nan;
    EXPECT_FALSE(ThrowSolver::Solve(broken, SpearLimits, {800, 0}));
    ThrowSolver::Limits inverted = SpearLimits;
    // A lowest turn of 76.8 and a highest of -11.2 leave no turn to choose from.
    std::swap(inverted.minTurnAngle, inverted.maxTurnAngle);
    EXPECT_FALSE(ThrowSolver::Solve(ArmAt(0), inverted, {800, 0}));
}

// Only the flight needs a running engine; the tests above do without one.
class ThrowSolverFlightTest : public enginetest::EngineFixture {};

// The solved throw, launched the way every projectile is, passes through the target.
TEST_F(ThrowSolverFlightTest, ALaunchedBodyPassesThroughTheTarget) {
    for (Vec2 target : {Vec2{900, -150}, Vec2{500, 120}, Vec2{1300, -400}}) {
        SCOPED_TRACE(testing::Message() << "target " << target.x << "," << target.y);
        const std::optional<ThrowSolver::Solution> solution =
            ThrowSolver::Solve(ArmAt(10), SpearLimits, target);
        ASSERT_TRUE(solution.has_value());

        engine::GameObject* spear = Create("Spear");
        spear->GetTransform().SetPosition({solution->launchPoint.x, solution->launchPoint.y, 0});
        auto* body = spear->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        ProjectileLaunch launch;
        const float radians = solution->launchAngle * engine::Mathf::Deg2Rad;
        // The direction has length 1, so the force alone sets the speed. The gravity scale of 3
        // must agree with SpearGravity, or the body would follow another curve than the one
        // solved.
        launch.Launch(*body, {std::cos(radians), std::sin(radians)},
                      engine::Ballistics::ForceOfSpeed(solution->speed), 3);

        std::vector<Vec2> path{solution->launchPoint};
        engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
        // Runs 0.1 s beyond the solved flight time, so the recorded path does not stop just before
        // the target.
        for (float t = 0; t < solution->flightTime + 0.1f; t += 0.02f) {
            world.Step();
            path.push_back(body->Position());
        }
        // Between steps the body moves along chords of the parabola: g 0.02^2 / 8 off at most.
        EXPECT_LT(DistanceToPath(path, target), 0.5f);
        // The frame lets the destruction take effect before the next target's spear is made.
        engine::Destroy(spear);
        RunFrames(1);
    }
}

} // namespace
