/*
 * Tests hinge joints on a two-part arm hanging under gravity, and on a weapon held by a moving
 * hand. The fixture builds the arm so that the anchors meet exactly, and the tests then swing it,
 * disable and enable joints, or switch whole objects off and on. What they measure is the distance
 * between points that should coincide, taken either from the transforms or from the anchors the
 * world reports.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint2D.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::HingeJoint2D;
using engine::Rigidbody2D;
using engine::Vec2;

// An upper arm pinned to the world at its top, and a forearm hinged to its lower end, hanging down.
class JointTest : public PhysicsTest {
protected:
    JointTest() {
        // The base fixture turned gravity off, but the arm needs it to hang, to swing back and to
        // fall once a joint is disabled.
        World().SetGravity(engine::PhysicsWorld::DefaultGravity);
        upper = Create("Upper", {0, 0});
        upperBody = Body(upper);
        Box(upper, {20, 100});
        shoulder = upper->AddComponent<HingeJoint2D>();
        // No connected body is set, so this end is pinned to the world, at (0, 50).
        shoulder->SetAnchor({0, 50});
        lower = Create("Lower", {0, -100});
        lowerBody = Body(lower);
        Box(lower, {20, 100});
        elbow = lower->AddComponent<HingeJoint2D>();
        elbow->SetConnectedBody(upperBody);
        // The forearm's centre is at y -100, so its anchor is at y -50, exactly the lower end of
        // the upper arm. The joint thus starts with no gap to close.
        elbow->SetAnchor({0, 50});
    }

    // The elbow as each body holds it.
    engine::PhysicsDebugShapes::Joint Elbow() { return World().DebugShapes().joints.at(1); }
    float Gap() {
        auto joint = Elbow();
        return Vec2::Distance(joint.anchor, joint.connectedAnchor);
    }
    // These two measure the arm's own ends, whereas Gap measures the joint's anchors. The two
    // distances part ways once the joint has been made again with the forearm lower down: the ends
    // stay apart while the gap is near zero.
    Vec2 LowerTop() { return lower->GetTransform().TransformPoint({0, 50}).XY(); }
    Vec2 UpperBottom() { return upper->GetTransform().TransformPoint({0, -50}).XY(); }

    GameObject* upper;
    GameObject* lower;
    Rigidbody2D* upperBody;
    Rigidbody2D* lowerBody;
    HingeJoint2D* shoulder;
    HingeJoint2D* elbow;
};

TEST_F(JointTest, HingesHoldThePartsTogetherWhileTheySwing) {
    lowerBody->SetVelocity({400, 0});
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        // Kept as a maximum over the steps, because a gap could open in mid swing and be closed
        // again by the end.
        widest = std::max(widest, Vec2::Distance(LowerTop(), UpperBottom()));
    }
    EXPECT_TRUE(elbow->IsJoined());
    EXPECT_LT(widest, 2.0f);
    EXPECT_GT(std::fabs(lower->GetTransform().Position().x), 10.0f) << "it did swing";
    EXPECT_LT(Vec2::Distance(upper->GetTransform().TransformPoint({0, 50}).XY(), {0, 50}), 2.0f);
}

TEST_F(JointTest, DisabledJointLetsThePartComeOff) {
    Steps(5);
    elbow->SetEnabled(false);
    EXPECT_FALSE(elbow->IsJoined());
    Steps(50);
    EXPECT_LT(lower->GetTransform().Position().y, -400.0f);
    EXPECT_LT(Vec2::Distance(upper->GetTransform().TransformPoint({0, 50}).XY(), {0, 50}), 2.0f);
}

TEST_F(JointTest, ReenabledJointJoinsThePartsWhereTheyAreNow) {
    Steps(5);
    elbow->SetEnabled(false);
    Steps(15);
    float apart = Vec2::Distance(LowerTop(), UpperBottom());
    // The parts must be clearly apart first, or the checks below could not tell joining here from
    // snapping back to the original pose.
    ASSERT_GT(apart, 30.0f);

    elbow->SetEnabled(true);
    Steps(1);
    ASSERT_TRUE(elbow->IsJoined());
    EXPECT_LT(Gap(), 0.5f) << "made from the current pose, not the first one";
    // The connected anchor is now where the forearm's top was, in the upper arm's space.
    EXPECT_NEAR(elbow->ConnectedAnchor().y, -50 - apart, 2.0f);

    Steps(100);
    EXPECT_NEAR(Vec2::Distance(LowerTop(), UpperBottom()), apart, 3.0f) << "held there, not snapped back";
    EXPECT_LT(Gap(), 2.0f);
}

TEST_F(JointTest, JointIsMadeAgainWhenItsBodyComesBack) {
    Steps(2);
    lower->SetActive(false);
    EXPECT_FALSE(elbow->IsJoined());
    // The connected body goes away and returns while the elbow is off too, so the joint has to be
    // built anew on both of its ends.
    upper->SetActive(false);
    upper->SetActive(true);
    lower->SetActive(true);
    Steps(1);
    EXPECT_TRUE(elbow->IsJoined());
    EXPECT_TRUE(shoulder->IsJoined());
    Steps(50);
    EXPECT_LT(Vec2::Distance(LowerTop(), UpperBottom()), 2.0f);
}

// A weapon joined to a hand that an animation is moving: the joint holds it at the hand, not where the hand
// was when the step began.
TEST_F(JointTest, JointToAMovingKinematicBodyHoldsAtItsCurrentPose) {
    GameObject* hand = Create("Hand", {300, 0});
    Body(hand, engine::RigidbodyType2D::Kinematic);
    Box(hand, {10, 10});
    GameObject* weapon = Create("Weapon", {300, -50});
    Body(weapon);
    Box(weapon, {8, 100});
    auto* grip = weapon->AddComponent<HingeJoint2D>();
    grip->SetConnectedBody(hand->GetComponent<Rigidbody2D>());
    grip->SetAnchor({0, 50});
    // Off from the start, so the weapon falls freely until step 5 puts its top at (350, 0), where
    // the hand is at that moment.
    grip->SetEnabled(false);
    for (int step = 1; step <= 20; ++step) {
        hand->GetTransform().SetPosition({300.0f + 10.0f * static_cast<float>(step), 0});
        if (step == 5) {
            weapon->GetTransform().SetPosition({350, -50});
            grip->SetEnabled(true);
        }
        Steps(1);
    }
    Vec2 gripAt = weapon->GetTransform().TransformPoint({0, 50}).XY();
    // The hand moves 10 per step, so a joint made from the pose at the start of the step would
    // hold the weapon about 10 off, well over the 2 allowed.
    EXPECT_LT(Vec2::Distance(gripAt, hand->GetTransform().Position().XY()), 2.0f);
}

class JointLimitTest : public JointTest, public testing::WithParamInterface<bool> {};

TEST_P(JointLimitTest, LimitsBoundTheAngle) {
    bool limited = GetParam();
    elbow->SetUseLimits(limited);
    elbow->SetLimits(-10, 10);
    Steps(1);
    lowerBody->SetAngularVelocity(720);
    float widest = 0;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        widest = std::max(widest, std::fabs(elbow->JointAngle()));
    }
    if (limited) {
        EXPECT_LT(widest, 11.0f);
    } else {
        // Shows that the same spin does carry the forearm far past 10 degrees when nothing stops
        // it, so the limited run really depends on the limits.
        EXPECT_GT(widest, 30.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(LimitsOnAndOff, JointLimitTest, testing::Bool());

} // namespace
} // namespace physicstest
