/*
 * Throws real spears through the weapon manager and checks what the physics world then does with
 * them: launch speed, the curve under gravity, facing, trail, and hits on heads, trunks and
 * throwers. A test gets its spear from Launch, then either steps the physics directly, where exact
 * velocities matter, or runs whole frames, where trails, sticking or destruction matter. The
 * launch force acts in the first step, without gravity, and the spear's default gravity takes over
 * from the second. A test that wants level or straight flight therefore sets that default to zero
 * before anything has moved.
 */
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/render/TrailRenderer.h"
#include "game/weapons/WeaponFixture.h"
#include "game/weapons/WeaponSpearRotate.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr double Dt = engine::PhysicsWorld::StepSeconds;

class WeaponSpearFlightTest : public WeaponFixture {
protected:
    // Places a hand at the given point and angle and lets the manager create the spear from it.
    // The weapon id counts for a player's throw alone; an enemy's throw passes -1 whatever the
    // caller gave. The default start is far from the origin, where the rigs stand, so plain flight
    // tests meet no target.
    WeaponSpear* Launch(float force, float degrees, Vec3 from = {-3000, 2000, 0}, bool isPlayer = true,
                        RoleBase* thrower = nullptr, int weaponId = 1) {
        engine::GameObject* obj =
            Weapons().CreateSpear(*Hand(from, degrees), force, isPlayer, thrower, isPlayer ? weaponId : -1);
        return obj->GetComponent<WeaponSpear>();
    }
    // An enemy's spear flying level, without gravity, at the head of a target that can take it, from
    // distance to its left.
    WeaponSpear* LaunchAtHeadOf(TestRig& target, float force, float distance) {
        // Enough health to survive a head hit, so the tests can read the remaining value.
        target.role->SetHp(1000);
        Vec3 head = target.head->GetTransform().Position();
        WeaponSpear* spear = Launch(force, 0, {head.x - distance, head.y, 0}, false);
        // Has to come before the first step, because the default scale is what the spear flies
        // with after its launch.
        spear->SetDefaultGS(0);
        return spear;
    }
    // Acceleration along y, negative for a fall. It is computed from the spear's default scale and
    // not the body's current one, which does not act during the launch step.
    static float Gravity(const WeaponSpear& spear) {
        return engine::PhysicsWorld::Get().Gravity().y * spear.DefaultGS();
    }
    static Vec2 Direction(float degrees) {
        float r = degrees * engine::Mathf::Deg2Rad;
        return {std::cos(r), std::sin(r)};
    }
};

struct LaunchCase {
    float force;
    float degrees;
};

class SpearLaunchTest : public WeaponSpearFlightTest, public testing::WithParamInterface<LaunchCase> {};

TEST_P(SpearLaunchTest, LaunchStepGivesForceOverFiftyWithoutGravity) {
    const LaunchCase& c = GetParam();
    WeaponSpear* spear = Launch(c.force, c.degrees);
    // The expected speeds rest on a mass of 1: a force acting for one fiftieth of a second then
    // adds force / 50, so 40000 gives a speed of 800.
    ASSERT_EQ(spear->Body()->Mass(), 1.0f);

    Step();

    Vec2 expected = Direction(c.degrees) * (c.force / 50);
    Vec2 v = spear->Body()->Velocity();
    // The tolerance grows with the throw: 0.8 at a force of 40000 and 2 at 100000. It applies to
    // both components, even one that should be zero.
    EXPECT_NEAR(v.x, expected.x, 1e-3f * c.force / 50);
    EXPECT_NEAR(v.y, expected.y, 1e-3f * c.force / 50);
}

TEST_P(SpearLaunchTest, GravityOfTheTemplateActsFromTheStepAfterTheLaunch) {
    const LaunchCase& c = GetParam();
    WeaponSpear* spear = Launch(c.force, c.degrees);

    // One launch step and one ordinary step, so exactly one step's worth of gravity is in the
    // velocity.
    Step(2);

    Vec2 launch = Direction(c.degrees) * (c.force / 50);
    Vec2 v = spear->Body()->Velocity();
    EXPECT_NEAR(v.x, launch.x, 1e-2f);
    EXPECT_NEAR(v.y, launch.y + Gravity(*spear) * Dt, 1e-2f);
    EXPECT_EQ(spear->Body()->GravityScale(), Weapons().SpearGravityScale());
}

// Each throw runs through both tests above. The angles cover level, rising and falling flight, and
// 150 degrees throws to the left, where x is negative.
INSTANTIATE_TEST_SUITE_P(Throws, SpearLaunchTest,
                         testing::Values(LaunchCase{40000, 0}, LaunchCase{70000, 30}, LaunchCase{100000, -20},
                                         LaunchCase{55000, 150}));

TEST_F(WeaponSpearFlightTest, FlightFollowsTheBallisticPathOfItsLaunch) {
    const float force = 80000;
    const float degrees = 35;
    WeaponSpear* spear = Launch(force, degrees);
    Vec2 start = spear->GetTransform().Position().XY();
    Vec2 v0 = Direction(degrees) * (force / 50);

    // Step k moves with k - 1 shares of gravity, so after n steps the shares add up to n(n - 1) /
    // 2: none after one step, one after two, three after three.
    for (int n = 1; n <= 30; ++n) {
        Step();
        // The launch step moves at the launch speed; every later step adds gravity first (semi-implicit
        // Euler).
        double fall = Gravity(*spear) * Dt * Dt * n * (n - 1) / 2.0;
        Vec2 at = spear->GetTransform().Position().XY();
        ASSERT_NEAR(at.x, start.x + v0.x * Dt * n, 0.05) << "step " << n;
        ASSERT_NEAR(at.y, start.y + v0.y * Dt * n + fall, 0.05) << "step " << n;
    }
}

TEST_F(WeaponSpearFlightTest, ASpearThrownPastTheGroundIsGoneOnceItFallsOutOfTheField) {
    WeaponSpear* spear = Launch(60000, 10, {0, 0, 0});
    engine::Ref<engine::GameObject> obj = &spear->GetGameObject();

    // The reference turns false when the object is destroyed, so it is tested before the position
    // is read. The loop may end either way, by destruction or by height.
    while (obj && obj->GetTransform().Position().y >= WeaponBase::FallenOutOfFieldY) {
        RunGameSeconds(0.1);
        ASSERT_LT(_engine->Clock().Time(), 10.0) << "it never fell";
    }
    // If the loop ended on the height alone, these frames give the spear time to notice and be
    // destroyed.
    RunFrames(2);

    EXPECT_FALSE(obj) << "a spear below the field is destroyed";
}

TEST_F(WeaponSpearFlightTest, GravityIsBackForTheSecondStepEvenWithinTheLaunchFrame) {
    WeaponSpear* spear = Launch(60000, 10);
    std::uint64_t steps = engine::PhysicsWorld::Get().StepCount();

    // The small extra keeps rounding from leaving the frame just short of its second step.
    _engine->Frame(2 * Dt + 1e-4); // a slow frame: two physics steps

    // Without exactly two steps the velocity below would prove nothing about the second one.
    ASSERT_EQ(engine::PhysicsWorld::Get().StepCount() - steps, 2u);
    Vec2 launch = Direction(10) * (60000.0f / 50);
    EXPECT_NEAR(spear->Body()->Velocity().y, launch.y + Gravity(*spear) * Dt, 1e-2f);
}

TEST_F(WeaponSpearFlightTest, ZeroDefaultGravityBeforeTheLaunchStepFliesStraight) {
    WeaponSpear* spear = Launch(60000, 20);
    spear->SetDefaultGS(0);

    Step(15);

    Vec2 launch = Direction(20) * (60000.0f / 50);
    EXPECT_NEAR(spear->Body()->Velocity().y, launch.y, 1e-2f);
    EXPECT_NEAR(spear->Body()->Velocity().x, launch.x, 1e-2f);
}

TEST_F(WeaponSpearFlightTest, ForceThatIsNotANumberOrBeyondReasonIsKeptOutOfThePhysics) {
    WeaponSpear* broken = Launch(std::nanf(""), 30);
    // Starts 1000 lower than the other spear, so the two fly apart from each other.
    WeaponSpear* absurd = Launch(1e12f, 0, {-3000, 1000, 0});

    Step();

    // Equality also catches a bad force that slipped through, since NaN equals nothing, not even
    // itself.
    EXPECT_EQ(broken->Body()->Velocity().x, 0);
    EXPECT_NEAR(broken->Body()->Velocity().y, 0, 1e-3) << "not pushed, and no gravity in the launch step";
    EXPECT_NEAR(absurd->Body()->Velocity().x, ProjectileLaunch::MaxForce / 50, 0.5);
}

TEST_F(WeaponSpearFlightTest, SpearTurnsToFaceItsVelocity) {
    WeaponSpear* spear = Launch(60000, 45);

    RunGameSeconds(0.4);

    Vec2 v = spear->Body()->Velocity();
    // The launch pointed up at 45 degrees, so a falling spear must have turned. A spear that kept
    // its launch angle would fail the comparison below.
    ASSERT_LT(v.y, 0) << "well past the top of its arc";
    float facing = std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg;
    // The difference is taken round the circle, so 350 degrees and -10 degrees count as the same
    // facing.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(spear->GetTransform().EulerZ(), facing), 0, 2.0f);
}

TEST_F(WeaponSpearFlightTest, TrailShowsATenthOfASecondAfterTheSpearStartsMoving) {
    WeaponSpear* spear = Launch(60000, 0);
    ASSERT_TRUE(spear->TrailObj);
    EXPECT_FALSE(spear->TrailObj->ActiveSelf());

    RunGameSeconds(0.06);
    EXPECT_FALSE(spear->TrailObj->ActiveSelf());
    ASSERT_GE(spear->LaunchTime(), 0);

    // Now 0.18 seconds in all, past the tenth of a second even if the spear began to move a little
    // late.
    RunGameSeconds(0.12);
    EXPECT_TRUE(spear->TrailObj->ActiveSelf());
}

TEST_F(WeaponSpearFlightTest, TheTrailFollowsTheFlightFromTheSpearsTailAndGoesWhenItSticks) {
    TestRig target = Rig("Target", {0, 0, 0});
    WeaponSpear* spear = LaunchAtHeadOf(target, 60000, 2000);
    const float headY = target.head->GetTransform().Position().y;
    auto* trail = spear->TrailObj->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);

    // At a speed of 1200 the spear has covered about 300 of the 2000 units, so it is still in
    // flight with a trail behind it.
    RunGameSeconds(0.25);
    ASSERT_TRUE(spear->TrailObj->ActiveInHierarchy());
    ASSERT_GE(trail->Points().size(), 3u);
    const float tail = spear->TrailObj->GetTransform().Position().x;
    EXPECT_LT(tail, spear->GetTransform().Position().x) << "the trail starts at the back of the spear";
    for (const auto& p : trail->Points()) {
        EXPECT_NEAR(p.position.y, headY, 0.5f);
        EXPECT_LE(p.position.x, tail);
    }

    // The whole way takes about 1.7 seconds; 180 frames at 60 a second allow 3, and the loop stops
    // at the first hit.
    for (int i = 0; i < 180 && !spear->IsAttack(); ++i) {
        RunFrames(1);
    }
    ASSERT_TRUE(spear->IsAttack());
    EXPECT_FALSE(spear->TrailObj->ActiveSelf());
    EXPECT_TRUE(trail->Points().empty());
}

TEST_F(WeaponSpearFlightTest, TumblingWeaponSpinsAtItsOwnRateWhateverItsVelocity) {
    engine::GameObject* obj = Weapons().CreateSpear(*Hand({-3000, 2000, 0}, 30), 60000, true, nullptr, 15);
    auto* spear = obj->GetComponent<WeaponSpearRotate>();
    ASSERT_NE(spear, nullptr);
    // Degrees per second, negative for clockwise because positive z angles turn the other way. A
    // TimeCircle of 0.5 would give 720, or 72 degrees in the six frames measured.
    float rate = 360.0f / spear->TimeCircle * (spear->IsClockwise ? -1.0f : 1.0f);

    RunFrames(6);
    float first = spear->GetTransform().LocalEulerZ();
    RunFrames(6);
    float second = spear->GetTransform().LocalEulerZ();

    // A difference between two angles cannot show more than half a turn, so this check needs a
    // TimeCircle above 0.2 seconds.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(first, second), rate * 6.0f / 60.0f, 0.5f);
}

// ---- contacts delivered by the physics world ----

TEST_F(WeaponSpearFlightTest, ThrownSpearFliesIntoTheHeadAndSticksThere) {
    TestRig target = Rig("Target", {0, 0, 0});
    WeaponSpear* spear = LaunchAtHeadOf(target, 100000, 400);

    for (int i = 0; i < 60 && !spear->IsAttack(); ++i) {
        RunFrames(1);
    }

    ASSERT_TRUE(spear->IsAttack());
    EXPECT_EQ(spear->GetGameObject().Parent(), &target.head->GetGameObject());
    // A head hit counts four times. The feedback text below carries the same total, 204, so the
    // two must change together if the damage does.
    EXPECT_EQ(target.role->Hp(), 1000 - 4 * WeaponManager::EnemySpearDamage);
    EXPECT_TRUE(feedback.Has("hp:204:headshot"));
}

TEST_F(WeaponSpearFlightTest, TouchingHeadAndTrunkInOneStepIsOneHit) {
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->SetHp(1000);
    // Pointing down with its tip across the neck, so that the step ends with both parts touched.
    float neck = (target.head->GetTransform().Position().y + target.body->GetTransform().Position().y) / 2;
    // A force of 50 gives a speed of 1, so the spear hardly moves in the step and its placing
    // alone decides what it touches.
    WeaponSpear* spear = Launch(50, -90, {0, neck, 0});
    float tipReach = spear->GetGameObject().GetComponent<engine::Collider2D>()->Offset().x * ContainerScale;
    // The spear points down, so its collider lies below its origin by the scaled offset. Raising
    // the origin by that much puts the collider's centre on the neck.
    spear->GetTransform().SetPosition({0, neck + tipReach, 0});
    spear->SetDefaultGS(0);

    Step();

    EXPECT_EQ(feedback.Matching("hp:").size(), 1u);
    int taken = 1000 - target.role->Hp();
    // Which part is reported first is left open: 160 for the head or 80 for the trunk. Both
    // together, 240, would mean the spear hit twice.
    EXPECT_TRUE(taken == 40 * 4 || taken == 40 * 2) << taken;
    EXPECT_TRUE(spear->IsAttack());
}

TEST_F(WeaponSpearFlightTest, SpearLeavingItsThrowersBodyHurtsNobody) {
    TestRig thrower = Rig("Thrower", {0, 0, 0});
    // Its tip starts behind the thrower and passes through the trunk and the arm.
    Vec3 behind = thrower.body->GetTransform().Position() - Vec3{150, 0, 0};
    WeaponSpear* spear = Launch(60000, 0, behind, false, thrower.role);

    RunGameSeconds(0.3);

    EXPECT_EQ(thrower.role->Hp(), RoleBase::DefaultHp);
    EXPECT_FALSE(spear->IsAttack());
    // About 360 units are expected in 0.3 seconds. More than 250 puts the spear well beyond the
    // trunk, which was 150 ahead of it at the start.
    EXPECT_GT(spear->GetTransform().Position().x - behind.x, 250) << "it flies on";
}

} // namespace

namespace {

TEST_F(WeaponSpearFlightTest, PlayersSpearKillsAnEnemyOfTheGameWithAHeadshot) {
    engine::GameObject* enemy = ResArchiveManager::Instance()->InstantiateTemplate("EnemyCaster", container);
    enemy->GetTransform().SetPosition({300, 0, 0});
    RunFrames(2);
    auto* role = enemy->GetComponent<RoleBase>();
    ASSERT_NE(role, nullptr);
    engine::Transform& head = enemy->Find("Body/Head")->GetTransform();
    // Straight down onto the top of the head, the highest part of the body, from well clear of it.
    Vec3 above = head.Position() + Vec3{0, 600, 0};
    WeaponSpear* spear = Launch(60000, -90, above);
    spear->SetDefaultGS(0);

    // The 600 units down take half a second, about 30 frames, so 60 leave room to spare.
    for (int i = 0; i < 60 && !spear->IsAttack(); ++i) {
        RunFrames(1);
    }

    ASSERT_TRUE(spear->IsAttack());
    EXPECT_EQ(spear->GetGameObject().Parent(), &head.Owner());
    EXPECT_TRUE(role->IsDead);
    // Comparing the whole list also proves there was no second hit: one entry of 160, the player's
    // 40 times four.
    EXPECT_EQ(feedback.Matching("hp:"), std::vector<std::string>{"hp:160:headshot"});
    EXPECT_EQ(feedback.Count("dead"), 1);
    EXPECT_NE(head.Owner().FindChild("BloodHead"), nullptr);
}

} // namespace
