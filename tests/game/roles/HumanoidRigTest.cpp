/*
 * Checks that the humanoid templates are built the way the role code expects, since that code
 * reaches parts by their index in arrays and animations by name. The parameterized tests put each
 * model through the same checks of parts, animator and layers. The plain tests then cover what
 * differs between models and sides, such as arm offset, controller and clip events, and play a few
 * animations to see how they act with hits and aiming.
 */
#include <set>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "game/roles/CasterRole.h"
#include "game/roles/RigAnimator.h"
#include "game/roles/RoleFixture.h"

using rolestest::RoleFixture;

namespace {

class HumanoidRigTest : public RoleFixture, public testing::WithParamInterface<std::string> {
protected:
    // The weapon's direction relative to the aiming pivot, in degrees in (-180, 180].
    static float WeaponAngleFromUpper(const CasterRole& role) {
        // Each angle may be given in a different turn, so the difference is brought back into
        // range: 10 - 341.2 = -331.2 becomes 28.8.
        float relative = role.WeaponTrans->GetTransform().EulerZ() - role.UpperTrans->GetTransform().EulerZ();
        while (relative > 180) {
            relative -= 360;
        }
        while (relative <= -180) {
            relative += 360;
        }
        return relative;
    }
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    static bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
};

// The names also decide the expected side: those starting with "Player" belong on the player's
// layer, the other on the enemies'.
const std::string Models[] = {"Humanoid",        "PlayerCaster0",   "PlayerCaster1",  "PlayerCaster2",
                              "PlayerCaster0_2", "PlayerCaster1_2", "PlayerCaster2_2"};

} // namespace

TEST_P(HumanoidRigTest, PartsKeepTheirRoles) {
    engine::GameObject* rig = Instantiate(GetParam());
    ASSERT_NE(rig, nullptr);
    auto* role = rig->GetComponent<CasterRole>();
    ASSERT_NE(role, nullptr);
    // The indices read below go up to 3 for bodies and 4 for joints, so shorter arrays must stop
    // the test first.
    ASSERT_GE(role->Rigidbody2DArray.size(), 4u);
    ASSERT_GE(role->HingeJoint2DArray.size(), 5u);

    EXPECT_TRUE(StartsWith(role->Body(0)->GetGameObject().Name(), "Body")) << "body 0 is the trunk";
    EXPECT_TRUE(StartsWith(role->Body(1)->GetGameObject().Name(), "Head")) << "body 1 is the head";
    EXPECT_EQ(&role->HingeJoint2DArray[0]->GetGameObject(), &role->Body(1)->GetGameObject())
        << "joint 0 holds the head";
    EXPECT_TRUE(role->WeaponTrans->IsDescendantOf(role->Body(3)->GetGameObject()))
        << "body 3 holds the weapon";
    EXPECT_TRUE(role->UpperTrans);
    EXPECT_TRUE(role->WeaponTrans->IsDescendantOf(*role->UpperTrans)) << "the aim turns the weapon";

    // Collecting the pointers in a set drops repeats, so a part listed twice makes the set smaller
    // than the array.
    std::set<const engine::Rigidbody2D*> bodies;
    for (const auto& body : role->Rigidbody2DArray) {
        ASSERT_TRUE(body);
        bodies.insert(body.Get());
        const engine::GameObject& part = body->GetGameObject();
        EXPECT_EQ(part.GetComponents<engine::Collider2D>().size(), 1u) << part.Path();
        EXPECT_EQ(part.Tag(), "Person") << part.Path();
        // Index and name must agree both ways: a second part named as a head or trunk elsewhere in
        // the array fails here.
        EXPECT_FALSE(StartsWith(part.Name(), "Head") && body != role->Rigidbody2DArray[1]) << "one head zone";
        EXPECT_FALSE(StartsWith(part.Name(), "Body") && body != role->Rigidbody2DArray[0])
            << "one trunk zone";
    }
    EXPECT_EQ(bodies.size(), role->Rigidbody2DArray.size()) << "no part twice";
    for (const auto& joint : role->HingeJoint2DArray) {
        const engine::GameObject& part = joint->GetGameObject();
        EXPECT_TRUE(bodies.count(part.GetComponent<engine::Rigidbody2D>())) << part.Path();
        // A joint fastened to nothing fails as well, because no null pointer was put into the set.
        EXPECT_TRUE(bodies.count(joint->ConnectedBody())) << part.Path();
        EXPECT_TRUE(joint->UseLimits()) << part.Path();
    }
    // Joint 0 is the head's, so the arms take the four places after it.
    for (std::size_t i = 1; i <= 4; ++i) {
        EXPECT_NE(role->HingeJoint2DArray[i]->GetGameObject().Name().find("Arm"), std::string::npos)
            << "the arms are hit-proof while alive, so they never shield the trunk";
    }

    ASSERT_EQ(role->FaceSrArray.size(), 4u);
    EXPECT_EQ(ShownFace(*role), static_cast<int>(FaceEnum::Normal));
    EXPECT_TRUE(role->ApplePosTrans1);
    EXPECT_TRUE(role->ApplePosTrans2);
    ASSERT_TRUE(role->AppleObj);
    // The apple is part of the rig from the start but has to stay hidden until it is used.
    EXPECT_FALSE(role->AppleObj->ActiveSelf());
    EXPECT_EQ(role->AppleObj->Tag(), "Apple");
    EXPECT_EQ(role->HurtRatio, (engine::Vec3{4, 2, 1}));
}

TEST_P(HumanoidRigTest, TheAnimatorHasTheParametersTheFightersSet) {
    engine::GameObject* rig = Instantiate(GetParam());
    auto* animator = rig->GetComponent<RigAnimator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Controller(), nullptr);
    const engine::AnimatorController& controller = *animator->Controller();
    // Triggers are set by these strings, as "attack" and "hit" are in the tests below, so a
    // renamed parameter would break the callers without a compile error.
    for (const char* name : {"hit", "success", "idle", "attack", "attackend"}) {
        EXPECT_TRUE(controller.FindParameter(name)) << name;
    }
    for (const char* state : {"Idle", "Attack", "Hit", "Success"}) {
        EXPECT_TRUE(controller.FindState(state)) << state;
    }
}

TEST_P(HumanoidRigTest, ThePartsStandOnTheSidesLayer) {
    engine::GameObject* rig = Instantiate(GetParam());
    auto* role = rig->GetComponent<CasterRole>();
    const int layer = engine::Layers::NameToLayer(StartsWith(GetParam(), "Player") ? "Player" : "Enemy");
    // A negative index would mean that the layer is not defined, and comparing parts with it would
    // prove nothing.
    ASSERT_GE(layer, 0);
    for (const auto& body : role->Rigidbody2DArray) {
        EXPECT_EQ(body->GetGameObject().Layer(), layer) << body->GetGameObject().Path();
    }
}

// The model's name becomes the test's name, which GoogleTest allows only with letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Models, HumanoidRigTest, testing::ValuesIn(Models),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// A plain test on the parameterized fixture has no parameter to read, so the models are listed in
// the loop.
TEST_F(HumanoidRigTest, TheSpearModelsHoldTheWeaponAtTheSpearsArmOffset) {
    for (const char* name : {"Humanoid", "PlayerCaster0", "PlayerCaster1", "PlayerCaster2"}) {
        auto* role = Instantiate(name)->GetComponent<CasterRole>();
        EXPECT_NEAR(WeaponAngleFromUpper(*role), 28.8f, 0.01f) << name;
        EXPECT_EQ(
            role->GetGameObject().GetComponent<RigAnimator>()->ControllerName(),
            std::string(StartsWith(name, "Player") ? HumanoidAnimations::Player : HumanoidAnimations::Enemy));
    }
}

TEST_F(HumanoidRigTest, TheOtherModelsHoldTheWeaponAtTheBoomerangsArmOffset) {
    for (const char* name : {"PlayerCaster0_2", "PlayerCaster1_2", "PlayerCaster2_2"}) {
        auto* role = Instantiate(name)->GetComponent<CasterRole>();
        EXPECT_NEAR(WeaponAngleFromUpper(*role), 90.0f, 0.01f) << name;
        EXPECT_EQ(role->GetGameObject().GetComponent<RigAnimator>()->ControllerName(),
                  std::string(HumanoidAnimations::PlayerOtherModel));
    }
}

TEST_F(HumanoidRigTest, ThePlayersThrowCallsTheReleaseAndTheEnd) {
    const auto player = HumanoidAnimations::Find(HumanoidAnimations::Player);
    // FindClip gives an optional index into Clips; it is dereferenced on the assumption that the
    // controller has an Attack clip.
    const engine::AnimationClip& attack = player->Clips()[*player->FindClip("Attack")];
    ASSERT_EQ(attack.Events().size(), 2u);
    EXPECT_EQ(attack.Events()[0].name, "DelayAttack");
    EXPECT_FLOAT_EQ(attack.Events()[0].time, HumanoidAnimations::ReleaseTime);
    EXPECT_EQ(attack.Events()[1].name, "CastAnimPlayEnd");
    // The end event sits exactly on the clip's last moment, so the clip has to play to its full
    // length for the end to be called.
    EXPECT_FLOAT_EQ(attack.Events()[1].time, attack.Length());
    const auto enemy = HumanoidAnimations::Find(HumanoidAnimations::Enemy);
    EXPECT_TRUE(enemy->Clips()[*enemy->FindClip("Attack")].Events().empty())
        << "an enemy's throw is launched by code";
    EXPECT_EQ(HumanoidAnimations::Find("Nobody"), nullptr);
}

TEST_F(HumanoidRigTest, AHitDuringThePlayersThrowWaitsForTheRelease) {
    auto* role = Instantiate("PlayerCaster0")->GetComponent<CasterRole>();
    RunFrames(1);
    role->Anim()->SetTrigger("attack");
    RunFrames(2);
    ASSERT_TRUE(role->Anim()->IsInState("Attack"));
    // The hit lands two frames into the throw. Leaving Attack now would skip the DelayAttack
    // event, and the readied weapon would never leave the hand.
    role->Hit(10, {.isPlayHitAction = true});
    RunFrames(3);
    EXPECT_TRUE(role->Anim()->IsInState("Attack")) << "the release frame must still come";
    // By now the release has passed, so the hit may take the animator out of Attack.
    RunGameSeconds(0.4);
    EXPECT_FALSE(role->Anim()->IsInState("Attack"));
}

TEST_F(HumanoidRigTest, TheAnimationsNeverTurnTheAimingPivot) {
    auto* role = Instantiate("PlayerCaster0")->GetComponent<CasterRole>();
    role->SetMinMaxEulerAngle(1);
    RunFrames(1);
    // The angle is set once, before both animations. A clip with a curve on the pivot would
    // overwrite the 30 and show up in the check for its trigger.
    role->SetUpperBodyAngle(30);
    for (const char* trigger : {"attack", "hit"}) {
        role->Anim()->SetTrigger(trigger);
        RunGameSeconds(0.25);
        EXPECT_NEAR(role->UpperTrans->GetTransform().LocalEulerZ(), 30, 1e-3) << trigger;
    }
}
