/*
 * Checks how rigid bodies behave in the stepped physics world and how they stay in line with their
 * objects' transforms. Tests build objects and bodies through the shared fixture, set velocities,
 * forces or transforms, run steps or whole engine frames, and then compare the results with values
 * worked out by hand. Motion goes both ways: dynamic bodies write their pose to the transform,
 * while kinematic ones take theirs from it. Tests that need gravity switch it on themselves, since
 * the others count on speeds that nothing pulls down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Mathf.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace physicstest {
namespace {

using engine::ForceMode2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;

class BodyTest : public PhysicsTest {};

struct Launch {
    const char* name;
    std::function<void(GameObject*)> shape;
    float mass;
};

class LaunchTest : public BodyTest, public testing::WithParamInterface<Launch> {};

// A projectile is launched with one force acting for one step: speed F x 0.02 / m, whatever its size.
TEST_P(LaunchTest, ForceForOneStepGivesSpeedForceOverFiftyTimesMass) {
    GameObject* shot = Create("Shot");
    Rigidbody2D* body = Body(shot);
    // The shape is added before the mass is set, and the speeds expected below depend on that mass
    // alone: a 600 x 300 box must fly like a body with no collider.
    GetParam().shape(shot);
    body->SetMass(GetParam().mass);

    body->AddForce({3000, -1500});
    EXPECT_EQ(body->Velocity(), Vec2{}) << "the force acts during the step";
    Steps(1);
    Vec2 speed = body->Velocity();
    Steps(3);

    // One step of 0.02 s is the 1/50 here. With mass 1 the force (3000, -1500) gives (60, -30);
    // with mass 4 it gives (15, -7.5).
    float expected = 1.0f / (50.0f * GetParam().mass);
    EXPECT_NEAR(speed.x, 3000 * expected, 1e-3f);
    EXPECT_NEAR(speed.y, -1500 * expected, 1e-3f);
    EXPECT_NEAR(body->Velocity().x, speed.x, 1e-4f) << "and only during that step";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LaunchTest,
    testing::Values(Launch{"NoCollider", [](GameObject*) {}, 1.0f},
                    Launch{"SmallCircle", [](GameObject* o) { PhysicsTest::Circle(o, 2, true); }, 1.0f},
                    Launch{"HugeBox",
                           [](GameObject* o) {
                               PhysicsTest::Box(o, {600, 300});
                           },
                           1.0f},
                    Launch{"Spear",
                           [](GameObject* o) {
                               auto* capsule = o->AddComponent<engine::CapsuleCollider2D>();
                               capsule->SetSize({160, 12});
                               capsule->SetDirection(engine::CapsuleDirection2D::Horizontal);
                           },
                           1.0f},
                    Launch{"HeavyBox",
                           [](GameObject* o) {
                               PhysicsTest::Box(o, {50, 50});
                           },
                           4.0f}),
    [](const testing::TestParamInfo<Launch>& info) { return std::string(info.param.name); });

TEST_F(BodyTest, ImpulseChangesVelocityAtOnce) {
    GameObject* shot = Create("Shot");
    Rigidbody2D* body = Body(shot);
    Box(shot, {30, 30});
    body->SetMass(2);
    // An impulse is divided by the mass without a step in between: 100 / 2 = 50 and 40 / 2 = 20.
    body->AddForce({100, 40}, ForceMode2D::Impulse);
    EXPECT_NEAR(body->Velocity().x, 50.0f, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, 20.0f, 1e-3f);
}

TEST_F(BodyTest, MassSurvivesBodyTypeSwitchesAndColliderChanges) {
    GameObject* part = Create("Part");
    Rigidbody2D* body = Body(part);
    body->SetMass(3);
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->AddForce({3000, 0}, ForceMode2D::Impulse);
    Steps(1);
    EXPECT_EQ(body->Velocity(), Vec2{}) << "a kinematic body takes no force";

    // Alive and kinematic while it gains a collider; a ragdoll again afterwards.
    Box(part, {200, 200});
    Steps(1);
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->AddForce({3000, 0}, ForceMode2D::Impulse);
    // 3000 / 3 = 1000. A mass worked out anew from the area of the 200 x 200 box would give
    // another speed, and so would the earlier impulse if the kinematic body had stored it.
    EXPECT_NEAR(body->Velocity().x, 1000.0f, 1e-2f);
    EXPECT_EQ(body->Mass(), 3.0f);

    // Taken out of the world and put back.
    body->SetVelocity({});
    part->SetActive(false);
    part->SetActive(true);
    // The velocity was cleared above, so the same impulse must lead to 1000 again and not to 2000.
    // That holds only if the mass of 3 came through the time outside the world.
    body->AddForce({3000, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body->Velocity().x, 1000.0f, 1e-2f);
}

TEST_F(BodyTest, TorqueTurnsABodyWithoutCollidersByItsUnitInertia) {
    GameObject* helmet = Create("Helmet");
    Rigidbody2D* body = Body(helmet);
    // Without this the drag would slow the turn within the very step that is measured.
    body->SetAngularDrag(0);
    body->AddTorque(1300);
    Steps(1);
    // 1300 x 0.02 / (1 x 1 unit^2) radians per second.
    EXPECT_NEAR(body->AngularVelocity(), 26.0f * engine::Mathf::Rad2Deg, 0.5f);
}

struct RootScale {
    const char* name;
    engine::Vec3 scale;
};

class WriteBackTest : public BodyTest, public testing::WithParamInterface<RootScale> {};

// Turned round (a negative scale on one axis), a child's turn shows the other way in the world.
INSTANTIATE_TEST_SUITE_P(Roots, WriteBackTest,
                         testing::Values(RootScale{"Upright", {2, 2, 1}}, RootScale{"Mirrored", {-2, 2, 1}}),
                         [](const testing::TestParamInfo<RootScale>& info) { return info.param.name; });

TEST_P(WriteBackTest, DynamicBodiesWriteTheirWorldPoseBackThroughTheirParents) {
    World().SetGravity(engine::PhysicsWorld::DefaultGravity);
    GameObject* root = Create("Root", {100, 50});
    // The turned and scaled root makes the world pose differ from the local one, so a body that
    // wrote its world pose straight into the local values would fail the comparison below.
    root->GetTransform().SetLocalEulerZ(30);
    root->GetTransform().SetLocalScale(GetParam().scale);
    // A ragdoll part under another: each keeps its own motion, the child is not dragged by the parent.
    GameObject* trunk = Create("Trunk", {100, 200}, root);
    Rigidbody2D* trunkBody = Body(trunk);
    Box(trunk, {20, 40});
    GameObject* arm = Create("Arm", {160, 200}, trunk);
    Rigidbody2D* armBody = Body(arm);
    Box(arm, {10, 30});
    // In the 25 steps, half a second, each body travels 150 units its own way. If the arm were
    // also carried along by its parent, it would end near 160 and not at 310.
    trunkBody->SetVelocity({-300, 0});
    armBody->SetVelocity({300, 0});
    armBody->SetAngularVelocity(90);
    armBody->SetAngularDrag(0);

    Steps(25);

    for (Rigidbody2D* body : {trunkBody, armBody}) {
        const engine::Transform& transform = body->GetTransform();
        EXPECT_NEAR(transform.Position().x, body->Position().x, 1e-2f) << body->Name();
        EXPECT_NEAR(transform.Position().y, body->Position().y, 1e-2f) << body->Name();
        // The angles are compared by their shortest difference, since the transform and the body
        // may describe the same turn by values 360 degrees apart.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(transform.EulerZ(), body->Rotation()), 0.0f, 1e-2f)
            << body->Name();
    }
    // Half a second of free flight from where each started; Box2D updates the speed before the position.
    EXPECT_NEAR(trunkBody->Position().x, 100 - 150, 0.5f);
    EXPECT_NEAR(armBody->Position().x, 160 + 150, 0.5f);
    // Speed is updated before position, so step n falls n x 981 x 0.02 x 0.02 units. Over 25 steps
    // that sums to 0.3924 x 325 = 127.5; the smooth formula would give 122.6, outside the
    // tolerance of 0.5.
    EXPECT_NEAR(trunkBody->Position().y, 200 - 981 * 0.02f * 0.02f * 25 * 26 / 2, 0.5f);
    // The arm starts at the root's 30 degrees and turns at 90 degrees per second for half a
    // second, which adds 45.
    EXPECT_NEAR(armBody->Rotation(), engine::Mathf::NormalizeAngle(30 + 45), 0.5f);
}

TEST_F(BodyTest, KinematicBodiesFollowTheirTransformAndParentsMovedByCode) {
    GameObject* enemy = Create("Enemy", {0, 0});
    GameObject* arm = Create("Arm", {0, 0}, enemy);
    arm->GetTransform().SetLocalPosition({50, 0, 0});
    Rigidbody2D* body = Body(arm, RigidbodyType2D::Kinematic);
    Box(arm, {10, 40});
    // This step puts the body into the world at its first pose, so the changes below are made to a
    // body that is already there.
    Steps(1);

    enemy->GetTransform().SetPosition({300, 100});
    enemy->GetTransform().SetLocalEulerZ(90);
    arm->GetTransform().SetLocalEulerZ(10);
    Steps(1);

    // The arm sits 50 along the enemy's x axis. Turned by 90 degrees, that axis points up, so the
    // arm is at (300, 100 + 50), and its angle is 90 + 10 = 100.
    EXPECT_NEAR(body->Position().x, 300, 1e-3f);
    EXPECT_NEAR(body->Position().y, 150, 1e-3f);
    EXPECT_NEAR(body->Rotation(), 100, 1e-3f);
    // And queries see the collider there.
    EXPECT_EQ(engine::Physics2D::OverlapCircleAll({300, 150}, 2).size(), 1u);
}

// An animated part moves to its pose during the step, as if the solver drove it, so what it strikes takes
// its speed; and it stops there.
TEST_F(BodyTest, AnimatedKinematicPartArrivesWithinTheStepAndPushesWhatItMeets) {
    GameObject* paddle = Create("Paddle", {0, 0});
    Rigidbody2D* paddleBody = Body(paddle, RigidbodyType2D::Kinematic);
    Box(paddle, {20, 100});
    GameObject* ball = Create("Ball", {60, 0});
    Rigidbody2D* ballBody = Body(ball);
    Circle(ball, 20);
    Steps(1);
    for (int i = 1; i <= 10; ++i) {
        // Ten units in a step of 0.02 s make 500 units per second. At the third step the paddle's
        // right face is at 30 + 10 = 40, where the ball's edge is, at 60 - 20.
        paddle->GetTransform().SetPosition({10.0f * static_cast<float>(i), 0});
        Steps(1);
        EXPECT_NEAR(paddleBody->Position().x, 10.0f * static_cast<float>(i), 1e-3f);
        EXPECT_EQ(paddleBody->Velocity(), Vec2{}) << "its catching-up speed lasts one step";
    }
    // The transform no longer changes. A catching-up speed left on the body would carry it 10
    // units further with each of these steps.
    Steps(2);
    EXPECT_NEAR(paddleBody->Position().x, 100.0f, 1e-3f);
    // The paddle's face met the ball at the third step and pushed it on at 500 units/s.
    EXPECT_GT(ballBody->Velocity().x, 250.0f);
    EXPECT_GT(ball->GetTransform().Position().x, 100.0f);
}

TEST_F(BodyTest, NonFiniteInputNeverReachesBox2D) {
    World().SetGravity(engine::PhysicsWorld::DefaultGravity);
    GameObject* shot = Create("Shot", {10, 20});
    Rigidbody2D* body = Body(shot);
    Box(shot, {10, 10});
    body->SetVelocity({5, 0});
    // The log is emptied so that the messages found below come from the calls that follow.
    engine::Log::ClearRecent();

    body->SetVelocity({NAN, 0});
    body->AddForce({INFINITY, 0});
    body->AddForce({0, NAN}, ForceMode2D::Impulse);
    body->AddTorque(NAN);
    body->SetAngularVelocity(INFINITY);
    body->SetGravityScale(NAN);
    body->SetMass(NAN);
    // One bad component is enough to refuse the whole size: the 3 isn't taken either, and the box
    // stays 10 x 10.
    shot->GetComponent<engine::BoxCollider2D>()->SetSize({NAN, 3});
    Steps(5);

    EXPECT_NE(engine::Log::Recent().find("non-finite velocity"), std::string::npos);
    EXPECT_NE(engine::Log::Recent().find("non-finite force"), std::string::npos);
    EXPECT_TRUE(body->Position().IsFinite());
    // The earlier good velocity stands. Gravity acts along y alone, so x is still 5 after the
    // steps.
    EXPECT_NEAR(body->Velocity().x, 5.0f, 1e-4f);
    EXPECT_EQ(body->Mass(), 1.0f);
    EXPECT_EQ(body->GravityScale(), 1.0f);
    EXPECT_EQ(shot->GetComponent<engine::BoxCollider2D>()->Size(), (Vec2{10, 10}));
}

TEST_F(BodyTest, BodyThatIsNotSimulatedStaysOutOfTheWorld) {
    World().SetGravity(engine::PhysicsWorld::DefaultGravity);
    GameObject* spear = Create("Spear", {0, 0});
    Rigidbody2D* body = Body(spear);
    Box(spear, {20, 20});
    body->SetSimulated(false);
    Steps(10);
    // Exact equality is right here: ten steps under gravity must not have touched the transform at
    // all.
    EXPECT_EQ(spear->GetTransform().Position().y, 0.0f);
    EXPECT_TRUE(engine::Physics2D::OverlapCircleAll({0, 0}, 5).empty());

    // Carried elsewhere meanwhile, it starts again from there.
    spear->GetTransform().SetPosition({400, 300});
    body->SetSimulated(true);
    // The body takes over the transform's place as soon as it is switched on, before a step has
    // run. Had it kept its old place, the fall would start from the origin.
    EXPECT_EQ(body->Position(), (Vec2{400, 300}));
    Steps(10);
    EXPECT_LT(spear->GetTransform().Position().y, 300.0f);
    EXPECT_EQ(engine::Physics2D::OverlapCircleAll(spear->GetTransform().Position().XY(), 5).size(), 1u);
}

TEST_F(BodyTest, ColliderOnAChildMovesWithTheParentsBodyAndAloneStandsStill) {
    World().SetGravity(engine::PhysicsWorld::DefaultGravity);
    GameObject* head = Create("Head", {0, 0});
    Rigidbody2D* body = Body(head);
    GameObject* helmet = Create("Helmet", {0, 30}, head);
    engine::Collider2D* shell = Box(helmet, {40, 20}, true);
    Steps(1);
    // The helmet has no body of its own, so its collider belongs to the body of the parent object.
    EXPECT_EQ(shell->AttachedRigidbody(), body);

    // Without the body, the helmet's collider stays where it was put.
    engine::Destroy(body);
    Frames(2);
    EXPECT_EQ(shell->AttachedRigidbody(), nullptr);
    Vec2 at = helmet->GetTransform().Position().XY();
    Frames(10);
    // Gravity is still on, so a collider that hung on to some moving body would have sunk during
    // these frames.
    EXPECT_EQ(helmet->GetTransform().Position().XY(), at);
    EXPECT_EQ(engine::Physics2D::OverlapCircleAll(at, 2).size(), 1u);
}

TEST_F(BodyTest, StepsFollowGameTime) {
    GameObject* ball = Create("Ball");
    Body(ball);
    std::uint64_t start = World().StepCount();
    // Sixty frames last one second, which holds 50 steps of 0.02 s. At half speed the next sixty
    // add 25, making 75, and at time scale 0 no step is added.
    Frames(60);
    EXPECT_EQ(World().StepCount() - start, 50u);
    Eng().Clock().SetTimeScale(0.5f);
    Frames(60);
    EXPECT_EQ(World().StepCount() - start, 75u);
    Eng().Clock().SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(World().StepCount() - start, 75u);
}

} // namespace
} // namespace physicstest
