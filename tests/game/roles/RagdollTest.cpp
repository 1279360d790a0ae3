/*
 * Puts the "Humanoid" rig through living and dying and checks what becomes of its joints, bodies,
 * colliders, weapon and apple. A living rig is kinematic with its joints off. SetStatus(true)
 * makes it a jointed dynamic ragdoll, while HitByFireBall leaves the joints off so that the parts
 * scatter. The tests trigger one of these, advance time with RunFrames or RunGameSeconds, then
 * read the bodies and the calls recorded in feedback. Joint and body indices differ by one: body 0
 * is the trunk and body 1, the head, hangs on joint 0.
 */
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "game/roles/CasterRole.h"
#include "game/roles/RoleFixture.h"

using rolestest::RoleFixture;

namespace {

// The shipped rig, through a frame so that its first-frame step has run.
class RagdollTest : public RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        engine::GameObject* rig = Instantiate("Humanoid");
        ASSERT_NE(rig, nullptr);
        role = rig->GetComponent<CasterRole>();
        ASSERT_NE(role, nullptr);
        // Kept as a plain pointer because the role's own WeaponTrans empties when the weapon
        // drops, and the tests still need to look at the weapon after that.
        weapon = role->WeaponTrans.Get();
        ASSERT_NE(weapon, nullptr);
        RunFrames(1);
    }

    // Looks on the component's own object, so a joint or a body leads to the collider of the same
    // part.
    static engine::Collider2D* ColliderOf(const engine::Component& part) {
        return part.GetGameObject().GetComponent<engine::Collider2D>();
    }
    // Goes through the saved pointer, so it works before and after the drop, but not once the
    // dropped weapon has expired.
    engine::Rigidbody2D* WeaponBody() const { return weapon->GetComponent<engine::Rigidbody2D>(); }

    CasterRole* role = nullptr;
    engine::GameObject* weapon = nullptr;
};

} // namespace

TEST_F(RagdollTest, AliveOnlyTheHeadTrunkAndLegsCanBeHit) {
    ASSERT_EQ(role->HingeJoint2DArray.size(), 9u);
    for (std::size_t i = 0; i < role->HingeJoint2DArray.size(); ++i) {
        const engine::HingeJoint2D& joint = *role->HingeJoint2DArray[i];
        // Of joints 0 to 8, this expects 0, 5, 6, 7 and 8 to be hittable and 1 to 4 to be off.
        EXPECT_EQ(ColliderOf(joint)->Enabled(), i == 0 || i > 4) << joint.GetGameObject().Path();
        EXPECT_EQ(joint.GetGameObject().GetComponent<engine::Rigidbody2D>()->Simulated(), i == 0 || i > 4)
            << "a hit-proof part sits out of the physics: " << joint.GetGameObject().Path();
        EXPECT_FALSE(joint.Enabled()) << "joints are off while alive";
    }
    // Checked on its own because the loop above goes by joints, and the trunk is body 0.
    EXPECT_TRUE(ColliderOf(*role->Body(0))->Enabled()) << "the trunk";
    for (const auto& body : role->Rigidbody2DArray) {
        EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Kinematic);
    }
    EXPECT_EQ(role->Hp(), 100);
}

TEST_F(RagdollTest, DeathTurnsTheRigIntoARagdoll) {
    // Hit takes the 100 hit points but does not switch the rig over; the caller has to follow it
    // with SetStatus(true).
    role->Hit(100, {.IsPlayer = true, .isPlayHitAction = true});
    role->SetStatus(true);

    EXPECT_TRUE(role->IsDead);
    for (const auto& joint : role->HingeJoint2DArray) {
        EXPECT_TRUE(joint->Enabled()) << joint->GetGameObject().Path();
    }
    for (const auto& body : role->Rigidbody2DArray) {
        EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Dynamic) << body->GetGameObject().Path();
        EXPECT_TRUE(body->Simulated()) << body->GetGameObject().Path();
        EXPECT_TRUE(ColliderOf(*body)->Enabled()) << "every part can be hit once dead";
        EXPECT_FALSE(ColliderOf(*body)->IsTrigger());
    }
    EXPECT_FALSE(role->Anim()->Enabled());
    EXPECT_EQ(ShownFace(*role), static_cast<int>(FaceEnum::Dead));
    // Right after death the weapon still hangs on body 3, the arm that held it; it is let go
    // later.
    EXPECT_EQ(weapon->Parent(), &role->Body(3)->GetGameObject());

    RunFrames(10);
    // The joints were enabled before any step ran; this asks whether they still hold after ten
    // frames of physics.
    for (const auto& joint : role->HingeJoint2DArray) {
        EXPECT_TRUE(joint->IsJoined()) << joint->GetGameObject().Path();
    }
}

TEST_F(RagdollTest, TheWeaponDropsATenthToThreeTenthsOfASecondLater) {
    // A Ref turns false when its object is destroyed, which the last check needs; a plain pointer
    // could not tell.
    engine::Ref<engine::GameObject> held = weapon;
    weapon->SetActive(false);
    role->SetStatus(true);
    EXPECT_TRUE(weapon->ActiveSelf()) << "a weapon hidden after a throw is shown again";

    // Stops just short of the earliest drop at 0.1 s.
    RunGameSeconds(0.09);
    EXPECT_EQ(role->WeaponTrans, held) << "still in the hand";
    EXPECT_EQ(WeaponBody()->BodyType(), engine::RigidbodyType2D::Kinematic);

    // 0.09 + 0.22 = 0.31 s, just past the latest drop at 0.3 s.
    RunGameSeconds(0.22);
    EXPECT_FALSE(role->WeaponTrans) << "dropped by 0.3 s";
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Parent(), nullptr);
    EXPECT_EQ(WeaponBody()->BodyType(), engine::RigidbodyType2D::Dynamic);

    // 5.81 s after death. Even a weapon dropped at 0.1 s lasts until 6.1 s, so it must still
    // exist.
    RunGameSeconds(5.5);
    EXPECT_TRUE(held);
    // 6.31 s after death. A weapon dropped as late as 0.3 s is gone by 6.3 s.
    RunGameSeconds(0.5);
    EXPECT_FALSE(held) << "a dropped weapon lasts 6 s";
}

TEST_F(RagdollTest, TheDroppedWeaponTakesTheArmsMotionAndLosesItsLines) {
    // Lines come in two forms, a component on the weapon itself and a child object; the drop must
    // disable the first and deactivate the second.
    auto* line = weapon->AddComponent<engine::LineRenderer>();
    engine::GameObject* lineChild = Scene().CreateObject("Line", weapon);
    role->SetStatus(true);
    role->Body(3)->SetVelocity({3000, 1200});
    // The moment of the drop varies, so the test steps frame by frame and stops in the very frame
    // that empties WeaponTrans.
    while (role->WeaponTrans) {
        RunFrames(1);
    }
    // Released after this frame's steps: it moves as the arm did at that moment.
    const engine::Vec2 arm = role->Body(3)->Velocity();
    // Makes sure the arm is still moving fast, or the comparison below could pass with both
    // velocities at zero.
    EXPECT_GT(arm.x, 500);
    EXPECT_EQ(WeaponBody()->Velocity(), arm);
    EXPECT_FALSE(line->Enabled());
    EXPECT_FALSE(lineChild->ActiveSelf());
}

TEST_F(RagdollTest, TheHeldWeaponIsOutOfThePhysicsUntilItDropsAndThenLands) {
    EXPECT_FALSE(WeaponBody()->Simulated()) << "in the hand it only marks where throws start";
    engine::GameObject* floor = Scene().CreateObject("Floor");
    floor->SetTag("Floor");
    // With a height of 40 around y = -20, the floor spans y from -40 to 0, so its top is at 0.
    floor->GetTransform().SetPosition({0, -20});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({4000, 40});
    role->SetStatus(true);
    while (role->WeaponTrans) {
        RunFrames(1);
    }
    EXPECT_TRUE(WeaponBody()->Simulated());

    // Three seconds is enough to land and well inside the 6 s a dropped weapon lasts, so the saved
    // pointer is still good below.
    RunGameSeconds(3);

    EXPECT_GT(weapon->GetTransform().Position().y, -60) << "the dropped weapon fell through the floor";
}

TEST_F(RagdollTest, TheSoulRisesFromTheHeadAfterEightTenths) {
    role->SetStatus(true);
    RunGameSeconds(0.78);
    EXPECT_TRUE(feedback.souls.empty());
    // Taken 0.02 s before the soul is due. The head goes on moving until then, hence the tolerance
    // of 20 units.
    const engine::Vec3 head = role->Body(1)->GetTransform().Position();
    // 0.78 + 0.04 = 0.82 s, so the two checks bracket 0.8 s by 0.02 s on either side.
    RunGameSeconds(0.04);
    ASSERT_EQ(feedback.souls.size(), 1u);
    EXPECT_NEAR(feedback.souls[0].x, head.x, 20);
    EXPECT_NEAR(feedback.souls[0].y, head.y, 20);
}

TEST_F(RagdollTest, ACarriedAppleFallsWithTheBodyAndAHiddenOneStays) {
    engine::GameObject* apple = role->AppleObj.Get();
    ASSERT_NE(apple, nullptr);
    engine::GameObject* spot = apple->Parent();
    role->SetStatus(true);
    EXPECT_EQ(apple->Parent(), spot) << "the rig's apple starts hidden";

    // A second rig is needed because the first is already dead. Its apple is shown before it dies,
    // and then moves from its spot to the rig's root.
    engine::GameObject* rig = Instantiate("Humanoid");
    auto* carrier = rig->GetComponent<CasterRole>();
    engine::GameObject* carried = carrier->AppleObj.Get();
    carried->SetActive(true);
    RunFrames(1);
    carrier->SetStatus(true);
    EXPECT_EQ(carried->Parent(), rig);
    EXPECT_EQ(carried->GetComponent<engine::Rigidbody2D>()->BodyType(), engine::RigidbodyType2D::Dynamic);
}

TEST_F(RagdollTest, AFallenBodyLiesOnTheFloorInOnePiece) {
    engine::GameObject* floor = Scene().CreateObject("Floor");
    floor->SetTag("Floor");
    floor->GetTransform().SetPosition({0, -20});
    floor->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({4000, 40});
    role->SetStatus(true);
    RunGameSeconds(3);
    for (const auto& body : role->Rigidbody2DArray) {
        const engine::Vec3 at = body->GetTransform().Position();
        // The floor's underside is at -40, so a part below that has passed right through.
        EXPECT_GT(at.y, -40) << body->GetGameObject().Path() << " went through the floor";
        EXPECT_LT(std::abs(at.x), 700) << body->GetGameObject().Path() << " flew off";
    }
    const engine::Vec3 head = role->Body(1)->GetTransform().Position();
    EXPECT_LT(head.y, 650) << "the body fell";
}

TEST_F(RagdollTest, ASpearsKnockPushesTheBodyWithoutFlingingItAway) {
    role->SetStatus(true);
    RunFrames(1);
    // A killing spear at 1500 units/s pushes the trunk with its velocity x 700 x 2 for one step.
    const engine::Vec2 spear{1500, 0};
    // 700 x 2 = 1400, which gives a force of 1500 x 1400 = 2,100,000 along x.
    role->Body(0)->AddForce(spear * 1400);
    RunFrames(1);
    const float pushed = role->Body(0)->Velocity().x;
    // The accepted speeds lie between 0.05 x 1500 = 75 and 0.5 x 1500 = 750 units/s.
    EXPECT_GT(pushed, 0.05f * spear.x) << "the hit shows";
    EXPECT_LT(pushed, 0.5f * spear.x) << "the body does not leave the field faster than the spear";
}

TEST_F(RagdollTest, AFireBallTearsTheBodyApartWithoutTheDeathSequence) {
    // Death comes from this call alone: it sets IsDead and empties the hit points without a
    // SetStatus(true).
    role->HitByFireBall({0, 300, 0}, 150000);

    EXPECT_TRUE(role->IsDead);
    EXPECT_EQ(role->Hp(), 0);
    EXPECT_EQ(feedback.sounds, std::vector<AudioPlayType>{AudioPlayType::EnemyBeHitDead});
    for (const auto& joint : role->HingeJoint2DArray) {
        EXPECT_FALSE(joint->Enabled());
    }
    for (const auto& body : role->Rigidbody2DArray) {
        EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_FALSE(ColliderOf(*body)->IsTrigger());
    }
    EXPECT_FALSE(role->Anim()->Enabled());
    EXPECT_EQ(ShownFace(*role), static_cast<int>(FaceEnum::Normal)) << "the face is left alone";

    RunFrames(1);
    for (const auto& body : role->Rigidbody2DArray) {
        const engine::Vec2 away = (body->GetTransform().Position() - engine::Vec3{0, 300, 0}).XY();
        // A positive dot product means the part moves outward from the blast centre, at whatever
        // angle under 90 degrees.
        EXPECT_GT(engine::Vec2::Dot(body->Velocity(), away), 0)
            << body->GetGameObject().Path() << " is blown away";
    }
    RunGameSeconds(0.1);
    EXPECT_FALSE(role->WeaponTrans) << "the weapon goes 0.1 s later";
    // Runs past the 0.8 s at which an ordinary death would release a soul.
    RunGameSeconds(1);
    EXPECT_TRUE(feedback.souls.empty()) << "no soul";
}

TEST_F(RagdollTest, BackToLifeTheBodyIsKinematicAgain) {
    role->SetStatus(false);
    for (const auto& joint : role->HingeJoint2DArray) {
        EXPECT_FALSE(joint->Enabled());
    }
    for (const auto& body : role->Rigidbody2DArray) {
        EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Kinematic);
    }
    EXPECT_EQ(WeaponBody()->BodyType(), engine::RigidbodyType2D::Kinematic);
    // Longer than the latest drop time of 0.3 s, so a drop set off by SetStatus(false) would have
    // shown by now.
    RunGameSeconds(1);
    EXPECT_TRUE(role->WeaponTrans) << "nothing is dropped";
}
