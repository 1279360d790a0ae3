/*
 * Holds the Ballistics formulas against bodies stepped by the physics world. A helper launches a
 * body with one force, the world takes fixed steps of 0.02 s, and the body's velocity and position
 * are compared with what the formulas predict. Other tests feed a computed speed back into the
 * flight formula or repeat the integration by hand. The predictions use a gravity constant, so
 * they hold just while the world has the gravity set by the fixture.
 */
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/physics/Ballistics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::Ballistics;
using engine::Vec2;

namespace {

// A projectile's fall: the world's gravity times a spear's gravity scale of 3.
constexpr float GravityScale = 3;
// 981 x 3 = 2943 units per second squared, as a positive size; the tests subtract it from the
// upward speed.
constexpr float Gravity = 981 * GravityScale;

Vec2 Direction(float degrees) {
    const float radians = degrees * engine::Mathf::Deg2Rad;
    return {std::cos(radians), std::sin(radians)};
}

class BallisticsTest : public physicstest::PhysicsTest {
protected:
    BallisticsTest() { World().SetGravity(engine::PhysicsWorld::DefaultGravity); }

    // A body of the given mass launched the ballistic way: the launch force for one step.
    engine::Rigidbody2D* Launched(Vec2 from, float degrees, float force, float mass = 1) {
        engine::Rigidbody2D* body = Body(Create("Projectile", from));
        body->SetMass(mass);
        body->SetGravityScale(GravityScale);
        // Gravity scale and mass go into the force as well as into the body, and must be the same
        // in both: the force also has to make up for the body's weight in the launch step.
        body->AddForce(Ballistics::LaunchForce(Direction(degrees), force, GravityScale, mass));
        return body;
    }
};

TEST_F(BallisticsTest, TheRulesComeFromThePhysicsStep) {
    EXPECT_FLOAT_EQ(Ballistics::StepSeconds, 0.02f);
    // 100000 x 0.02 s = 2000 units per second, for a mass of 1.
    EXPECT_FLOAT_EQ(Ballistics::SpeedOfForce(100000), 2000);
    EXPECT_FLOAT_EQ(Ballistics::ForceOfSpeed(Ballistics::SpeedOfForce(43210)), 43210);
    World().SetGravity({0, -500});
    EXPECT_NEAR(Ballistics::WorldGravity().y, -500, 1e-3f) << "the running world's gravity";
    EXPECT_EQ(Ballistics::WorldGravity().x, 0);
}

// The launch step moves a body of mass m at the force's speed over m, with no gravity in that step; the
// body's gravity acts from the next step on.
TEST_F(BallisticsTest, TheLaunchForceGivesTheSpeedOfTheForceWithoutGravityInTheLaunchStep) {
    struct Case {
        float degrees;
        float force;
        float mass;
    };
    for (const Case& c : {Case{0, 40000, 1}, Case{30, 70000, 1}, Case{-20, 100000, 1}, Case{150, 55000, 2}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, force " << c.force << ", mass " << c.mass);
        engine::Rigidbody2D* body = Launched({0, 0}, c.degrees, c.force, c.mass);
        Steps(1);
        // SpeedOfForce knows no mass, so it is divided out here: force 55000 gives 1100, and mass
        // 2 makes it 550.
        const Vec2 launch = Direction(c.degrees) * (Ballistics::SpeedOfForce(c.force) / c.mass);
        EXPECT_NEAR(body->Velocity().x, launch.x, 1e-3f * launch.Length());
        EXPECT_NEAR(body->Velocity().y, launch.y, 1e-3f * launch.Length());
        Steps(1);
        EXPECT_NEAR(body->Velocity().y, launch.y - Gravity * Ballistics::StepSeconds, 1e-2f);
    }
}

TEST_F(BallisticsTest, AFlightPointIsWhereTheLaunchedBodyIsAtEachStep) {
    const Vec2 from{-300, 100};
    const float degrees = 35;
    const float force = 80000;
    engine::Rigidbody2D* body = Launched(from, degrees, force);
    for (int n = 1; n <= 30; ++n) {
        Steps(1);
        // The prediction has to follow the steps, not the smooth parabola. The launch step has no
        // gravity, so after 30 steps the fall is 2943 x 0.02 x 0.02 x (30 x 29 / 2) = 512 units,
        // where half of g times t squared would give 530, far outside the tolerance.
        const Vec2 predicted =
            Ballistics::FlightPoint(from, degrees, Ballistics::SpeedOfForce(force), Gravity,
                                    Ballistics::StepSeconds * static_cast<float>(n));
        ASSERT_LT(Vec2::Distance(body->Position(), predicted), 0.05f) << "step " << n;
    }
}

TEST_F(BallisticsTest, TheSpeedFoundCarriesTheFlightThroughTheTarget) {
    struct Case {
        float angle;
        Vec2 target;
    };
    for (const Case& c :
         {Case{30, {900, 0}}, Case{10, {600, -300}}, Case{60, {400, 200}}, Case{45, {1200, 100}}}) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        const std::optional<float> speed = Ballistics::SpeedThrough({0, 0}, c.angle, c.target, Gravity);
        ASSERT_TRUE(speed.has_value());
        // Gravity doesn't change the horizontal speed, so the distance in x gives the time of
        // arrival. The height at that time is then the real check on the speed found.
        const float t = c.target.x / (*speed * std::cos(c.angle * engine::Mathf::Deg2Rad));
        const Vec2 reached = Ballistics::FlightPoint({0, 0}, c.angle, *speed, Gravity, t);
        EXPECT_NEAR(reached.x, c.target.x, 0.01f);
        EXPECT_NEAR(reached.y, c.target.y, 0.05f);
    }
}

TEST_F(BallisticsTest, NoSpeedReachesWhatLiesBehindOrAboveTheLaunchLine) {
    EXPECT_FALSE(Ballistics::SpeedThrough({0, 0}, 30, {-500, 0}, Gravity));
    // tan 30 x 500 = 289: a point higher than that lies above the straight line.
    EXPECT_FALSE(Ballistics::SpeedThrough({0, 0}, 30, {500, 300}, Gravity));
    EXPECT_FALSE(Ballistics::SpeedThrough({0, 0}, 90, {0, -100}, Gravity));
    // Without gravity the flight stays on the 30 degree line and passes 289 above this target at
    // any speed.
    EXPECT_FALSE(Ballistics::SpeedThrough({0, 0}, 30, {500, 0}, 0));
}

// Semi-implicit Euler: each step adds the acceleration to the velocity first, then moves.
TEST_F(BallisticsTest, ASteppedPathIntegratesVelocityThenPosition) {
    const Vec2 from{10, 20};
    const Vec2 velocity{300, 400};
    const Vec2 acceleration{0, -1000};
    const float dt = 0.01f;
    const std::vector<Vec2> path = Ballistics::SteppedPath(from, velocity, acceleration, dt, 12);
    ASSERT_EQ(path.size(), 12u);
    Vec2 position = from;
    Vec2 v = velocity;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The first point is the place after one step, not the start: v becomes (300, 390), and
        // the position (10 + 3, 20 + 3.9) = (13, 23.9).
        v += acceleration * dt;
        position += v * dt;
        EXPECT_NEAR(path[i].x, position.x, 1e-3f) << "step " << i + 1;
        EXPECT_NEAR(path[i].y, position.y, 1e-3f) << "step " << i + 1;
    }
    EXPECT_TRUE(Ballistics::SteppedPath(from, velocity, acceleration, dt, 0).empty());
}

} // namespace
