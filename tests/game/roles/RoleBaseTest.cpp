/*
 * Covers healing, broken joints, faces and death on small bodies made by BuildRole, whose argument
 * sets how many joints they have. Tests that need a hurt body go through WoundedRole, which clears
 * feedback so that only the calls of the step under test are seen. Behaviour callbacks are counted
 * in control. Objects removed by a role are checked after a frame has run, and face changes that
 * depend on the flinch are checked along a timeline in game seconds.
 */
#include <set>

#include "engine/physics/Collider2D.h"
#include "game/roles/RoleFixture.h"
#include "game/weapons/WeaponBase.h"

using rolestest::RoleFixture;

namespace {

// A projectile stuck in a body.
class StuckProjectile : public WeaponBase {};

// Also the base of the two parameterized fixtures below, which share its helpers.
class RoleBaseTest : public RoleFixture {
protected:
    // Wounds with a hit without options, which causes no reaction. With a maximum of 100, asking
    // for 40 deals 60, and asking for 100 deals nothing.
    RoleBase& WoundedRole(int hp) {
        auto& role = BuildRole(2);
        role.Hit(role.MaxHp() - hp, {});
        feedback = {};
        return role;
    }
    // Being a child of the part and carrying a WeaponBase is all that makes the object count as
    // stuck.
    engine::GameObject* StickProjectileInto(engine::GameObject& part) {
        engine::GameObject* projectile = Scene().CreateObject("spear", &part);
        projectile->AddComponent<StuckProjectile>();
        return projectile;
    }
    engine::Vec3 TrunkPosition(const RoleBase& role) { return role.Body(0)->GetTransform().Position(); }
};

} // namespace

TEST_F(RoleBaseTest, RecoverFullyHealsAndCleansTheBody) {
    auto& role = WoundedRole(40);
    // Moved off the origin so that a prompt placed at a default position would not match the
    // trunk.
    role.GetGameObject().GetTransform().SetPosition({120, -30});
    engine::GameObject* head = &role.HingeJoint2DArray[0]->GetGameObject();
    engine::GameObject* stuck = StickProjectileInto(*head);
    engine::GameObject* blood = Scene().CreateObject("BloodHead", head);

    // -1 asks for a full heal, here 100 - 40 = 60.
    role.Recover(-1);

    EXPECT_EQ(role.Hp(), 100);
    ASSERT_EQ(feedback.hpChanges.size(), 1u);
    EXPECT_EQ(feedback.hpChanges[0].amount, 60);
    EXPECT_FALSE(feedback.hpChanges[0].isShowTag);
    EXPECT_TRUE(feedback.hpChanges[0].isAdd);
    EXPECT_EQ(feedback.hpChanges[0].position, TrunkPosition(role)) << "the prompt floats at body 0";
    EXPECT_EQ(feedback.recovers, std::vector<engine::GameObject*>{&role.GetGameObject()});
    EXPECT_EQ(feedback.sounds, std::vector<AudioPlayType>{AudioPlayType::SkillHitSuckBlood});
    // Taken before the frame that removes the objects; afterwards only a Ref can tell that they
    // are gone.
    engine::Ref<engine::GameObject> stuckRef = stuck, bloodRef = blood;
    RunFrames(1);
    EXPECT_FALSE(stuckRef) << "stuck projectiles go";
    EXPECT_FALSE(bloodRef) << "the head blood goes";
}

TEST_F(RoleBaseTest, RecoverOnAFullBodyShowsNothingButStillCleans) {
    auto& role = WoundedRole(100);
    // Hung on the parent of the trunk rather than on a body part, so the cleaning has to reach
    // beyond the parts themselves.
    engine::Ref<engine::GameObject> stuck = StickProjectileInto(*role.Body(0)->GetGameObject().Parent());

    role.Recover(-1);

    EXPECT_TRUE(feedback.hpChanges.empty());
    EXPECT_EQ(feedback.recovers.size(), 1u);
    EXPECT_EQ(feedback.sounds, std::vector<AudioPlayType>{AudioPlayType::SkillHitSuckBlood});
    RunFrames(1);
    EXPECT_FALSE(stuck);
}

TEST_F(RoleBaseTest, RecoverHealsAtMostWhatIsMissingAndNothingWhenDead) {
    auto& role = WoundedRole(90);
    // Only 10 points are missing, so 10 of the 30 are restored and shown.
    role.Recover(30);
    EXPECT_EQ(role.Hp(), 100);
    ASSERT_EQ(feedback.hpChanges.size(), 1u);
    EXPECT_EQ(feedback.hpChanges[0].amount, 10);

    auto& dead = WoundedRole(10);
    // Dies with 10 hit points left, which shows that IsDead, not an empty bar, is what blocks the
    // heal.
    dead.SetStatus(true);
    feedback = {};
    dead.Recover(-1);
    EXPECT_EQ(dead.Hp(), 10);
    EXPECT_TRUE(feedback.hpChanges.empty());
    EXPECT_TRUE(feedback.recovers.empty());
    EXPECT_TRUE(feedback.sounds.empty());
}

TEST_F(RoleBaseTest, RecoverLeavesAHeldWeaponThatIsAProjectile) {
    auto& role = WoundedRole(50);
    engine::GameObject* held = StickProjectileInto(role.HingeJoint2DArray[1]->GetGameObject());
    // The object is a projectile under a body part, just like a stuck one; only this reference
    // marks it as held, and Recover must spare it for that reason.
    role.WeaponTrans = held;
    role.Recover(-1);
    RunFrames(1);
    EXPECT_TRUE(role.WeaponTrans);
}

struct RecoverHpCase {
    int hp;
    int heal;
    int hpAfter;
    // The amount in the prompt, which is what was gained and not what was asked for: 80 healed by
    // 50 shows 20.
    int shown;
};

class RoleBaseRecoverHpTest : public RoleBaseTest, public testing::WithParamInterface<RecoverHpCase> {};

TEST_P(RoleBaseRecoverHpTest, CapsAtTheMaximumAndShowsWhatWasRestored) {
    const RecoverHpCase& c = GetParam();
    auto& role = WoundedRole(c.hp);
    role.RecoverHp(c.heal);
    EXPECT_EQ(role.Hp(), c.hpAfter);
    // A prompt appears even for a gain of 0 on a full body, unlike Recover, which shows none in
    // that case.
    ASSERT_EQ(feedback.hpChanges.size(), 1u);
    EXPECT_EQ(feedback.hpChanges[0].amount, c.shown);
    EXPECT_TRUE(feedback.hpChanges[0].isAdd);
    EXPECT_EQ(feedback.sounds, std::vector<AudioPlayType>{AudioPlayType::SkillHitSuckBlood});
}

// The last row heals a body with 0 hit points that is not marked dead, and that works.
INSTANTIATE_TEST_SUITE_P(Cases, RoleBaseRecoverHpTest,
                         testing::Values(RecoverHpCase{80, 50, 100, 20}, RecoverHpCase{100, 50, 100, 0},
                                         RecoverHpCase{30, 20, 50, 20}, RecoverHpCase{0, 1, 1, 1}));

struct RecoverHpIgnoredCase {
    int hp;
    int heal;
    bool isDead;
};

class RoleBaseRecoverHpIgnoredTest : public RoleBaseTest,
                                     public testing::WithParamInterface<RecoverHpIgnoredCase> {};

TEST_P(RoleBaseRecoverHpIgnoredTest, LeavesTheBodyAsItWas) {
    const RecoverHpIgnoredCase& c = GetParam();
    auto& role = WoundedRole(c.hp);
    if (c.isDead) {
        role.SetStatus(true);
        // Dying may record calls of its own, so they are cleared before the heal under test.
        feedback = {};
    }
    role.RecoverHp(c.heal);
    EXPECT_EQ(role.Hp(), c.hp);
    EXPECT_TRUE(feedback.hpChanges.empty());
    EXPECT_TRUE(feedback.sounds.empty());
}

// Nothing to heal, or a dead body.
INSTANTIATE_TEST_SUITE_P(Cases, RoleBaseRecoverHpIgnoredTest,
                         testing::Values(RecoverHpIgnoredCase{60, 0, false},
                                         RecoverHpIgnoredCase{60, -5, false},
                                         RecoverHpIgnoredCase{0, 50, true},
                                         RecoverHpIgnoredCase{40, 50, true}));

// The limit is inclusive: 51 of 100 is not below half, but 50 is.
TEST_F(RoleBaseTest, HalfOfTheHitPointsCountsAsBelowHalf) {
    auto& role = WoundedRole(51);
    EXPECT_FALSE(role.IsBelowHalfHp());
    role.Hit(1, {});
    EXPECT_TRUE(role.IsBelowHalfHp()) << "50 of 100";
    EXPECT_FALSE(role.IsFullHp());
    // Sets the maximum and the current value together, so the body counts as full at once.
    role.SetHp(300);
    EXPECT_TRUE(role.IsFullHp());
    EXPECT_EQ(role.MaxHp(), 300);
}

// Lightning normally breaks three to six joints; with only two, the number is limited to both of
// them.
TEST_F(RoleBaseTest, LightningBreaksBothJointsOfATwoJointBody) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // A fixed seed makes each draw repeatable, and a failure message can name it.
        engine::Random::Shared().Seed(seed);
        auto& role = BuildRole(2);
        role.SetStatus(true);
        role.HitByLightningEffect({0, -500, 0}, 1000);
        for (const auto& joint : role.HingeJoint2DArray) {
            EXPECT_FALSE(joint->Enabled()) << "seed " << seed;
        }
    }
}

TEST_F(RoleBaseTest, LightningBreaksThreeToSixJointsAtRandomPlaces) {
    std::set<int> counts;
    std::set<std::size_t> broken;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Shared().Seed(seed);
        auto& role = BuildRole(9);
        // The body is left alive, which keeps its joints enabled until the strike, so every
        // disabled joint found below was broken by it.
        role.HitByLightningEffect({0, -500, 0}, 1000);
        int count = 0;
        for (std::size_t i = 0; i < role.HingeJoint2DArray.size(); ++i) {
            if (!role.HingeJoint2DArray[i]->Enabled()) {
                ++count;
                broken.insert(i);
            }
        }
        counts.insert(count);
        EXPECT_EQ(role.Hp(), 100) << "hit points are not touched";
    }
    // Comparing the whole set proves that both ends of the range are drawn and that nothing
    // outside it is.
    EXPECT_EQ(counts, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(broken.size(), 9u) << "every joint breaks on some draw";
}

TEST_F(RoleBaseTest, LightningPushesEveryPartAwayFromTheStrike) {
    auto& role = BuildRole(3);
    role.SetStatus(true);
    RunFrames(1);
    // The strike lies far to the left, so away from it means towards positive x for every part.
    role.HitByLightningEffect({-1000, 100, 0}, 50000);
    RunFrames(2);
    for (const auto& body : role.Rigidbody2DArray) {
        EXPECT_GT(body->Velocity().x, 100) << body->GetGameObject().Name();
    }
}

TEST_F(RoleBaseTest, SeveringTheHeadBleedsFromIt) {
    auto& role = BuildRole(3);
    role.SetStatus(true);
    // Joint 2 does not carry the head, so it breaks without bleeding.
    role.SetHingeJoint2DDisable(role.HingeJoint2DArray[2].Get());
    EXPECT_FALSE(role.HingeJoint2DArray[2]->Enabled());
    EXPECT_TRUE(feedback.brokenHeads.empty());

    role.SetHingeJoint2DDisable(role.HingeJoint2DArray[0].Get());
    EXPECT_FALSE(role.HingeJoint2DArray[0]->Enabled());
    // Joint 0 holds the head, which is body 1, and that object is reported as the one that bleeds.
    EXPECT_EQ(feedback.brokenHeads, std::vector<engine::GameObject*>{&role.Body(1)->GetGameObject()});

    // Null is accepted and ignored; the count stays at 1.
    role.SetHingeJoint2DDisable(nullptr);
    EXPECT_EQ(feedback.brokenHeads.size(), 1u);
}

TEST_F(RoleBaseTest, ChangeFaceShowsExactlyOneFace) {
    auto& role = BuildRole(1);
    role.ChangeFace(FaceEnum::Vertigo);
    EXPECT_EQ(ShownFace(role), static_cast<int>(FaceEnum::Vertigo));
    role.ChangeFace(FaceEnum::Normal);
    EXPECT_EQ(ShownFace(role), static_cast<int>(FaceEnum::Normal));
}

TEST_F(RoleBaseTest, ABossKeepsItsFaceWhateverHappens) {
    auto& role = BuildRole(1);
    // A new body shows all its faces, so one is chosen before IsBoss is set. After that,
    // ChangeFace no longer has any effect.
    role.ChangeFace(FaceEnum::Normal);
    role.IsBoss = true;
    role.Hit(10, {.IsPlayer = true, .isPlayHitAction = true});
    role.SetStatus(true);
    role.ChangeFace(FaceEnum::Vertigo);
    EXPECT_EQ(ShownFace(role), static_cast<int>(FaceEnum::Normal));
}

TEST_F(RoleBaseTest, ABodyWithoutFacesTakesHitsAndDies) {
    // With no joints, the body is also built without faces, so each face change has nothing to
    // switch.
    auto& role = BuildRole(0);
    ASSERT_TRUE(role.FaceSrArray.empty());
    role.Hit(10, {.isPlayHitAction = true});
    role.SetStatus(true);
    EXPECT_EQ(control->hitActions, 1);
}

TEST_F(RoleBaseTest, TheHitAnimationBringsTheNormalFaceBack) {
    auto& role = BuildRole(1);
    role.ChangeFace(FaceEnum::Normal);
    RunFrames(1);
    role.Hit(10, {.isPlayHitAction = true});
    EXPECT_EQ(ShownFace(role), static_cast<int>(FaceEnum::Hit));
    // The flinch lasts 0.35 s: at 0.2 s it still plays, and at 0.45 s it is over.
    RunGameSeconds(0.2);
    EXPECT_EQ(ShownFace(role), static_cast<int>(FaceEnum::Hit));
    RunGameSeconds(0.25);
    EXPECT_EQ(ShownFace(role), static_cast<int>(FaceEnum::Normal));
}

TEST_F(RoleBaseTest, ASecondHitDuringTheFlinchKeepsTheHurtFaceThroughItsOwnFlinch) {
    auto& role = BuildRole(1);
    role.ChangeFace(FaceEnum::Normal);
    RunFrames(1);
    role.Hit(10, {.isPlayHitAction = true});
    RunGameSeconds(0.2);
    role.Hit(10, {.isPlayHitAction = true});
    // The first flinch ends at 0.35 s; the second one plays after it.
    RunGameSeconds(0.3);
    // At 0.5 s the first flinch has ended, but the second runs from 0.35 s to 0.7 s and holds the
    // hurt face.
    EXPECT_EQ(ShownFace(role), static_cast<int>(FaceEnum::Hit));
    // Brings the time to 0.8 s, past the end of the second flinch.
    RunGameSeconds(0.3);
    EXPECT_EQ(ShownFace(role), static_cast<int>(FaceEnum::Normal));
}

TEST_F(RoleBaseTest, AWeaponStuckInALivingBodyKeepsTheHurtFaceUntilItIsHealed) {
    auto& role = BuildRole(2);
    role.ChangeFace(FaceEnum::Normal);
    RunFrames(1);
    StickProjectileInto(role.HingeJoint2DArray[1]->GetGameObject());
    role.Hit(10, {.isPlayHitAction = true});
    // Far longer than a flinch, so only the stuck weapon can still be holding the hurt face.
    RunGameSeconds(1);
    EXPECT_EQ(ShownFace(role), static_cast<int>(FaceEnum::Hit));

    role.Recover(-1);
    // Checked without running a frame: the heal restores the face at once, before the projectile's
    // removal has been given a frame.
    EXPECT_EQ(ShownFace(role), static_cast<int>(FaceEnum::Normal));
}

TEST_F(RoleBaseTest, AHealDoesNotChangeAFaceThatNoWoundHolds) {
    auto& role = BuildRole(1);
    // This face was set directly and not by a wound, so Recover must not replace it with the
    // normal one.
    role.ChangeFace(FaceEnum::Vertigo);
    role.Recover(-1);
    EXPECT_EQ(ShownFace(role), static_cast<int>(FaceEnum::Vertigo));
}

TEST_F(RoleBaseTest, AHitReactionWithoutAnimatorStillReachesTheBehaviour) {
    auto& role = BuildRole(1);
    engine::Destroy(role.Anim());
    // The removal takes effect with the frame, so Anim() is only checked for null afterwards.
    RunFrames(1);
    ASSERT_EQ(role.Anim(), nullptr);
    role.Hit(10, {.isPlayHitAction = true});
    EXPECT_EQ(control->hitActions, 1);
    EXPECT_EQ(ShownFace(role), static_cast<int>(FaceEnum::Hit));
}

TEST_F(RoleBaseTest, DeathTellsTheBehaviourButAFireBallDoesNot) {
    auto& burnt = BuildRole(2);
    // Kills the body without the behaviour's death action, whereas SetStatus(true) below runs it
    // exactly once.
    burnt.HitByFireBall({0, -100, 0}, 1000);
    EXPECT_EQ(control->deadActions, 0);

    auto& role = BuildRole(2);
    role.SetStatus(true);
    EXPECT_EQ(control->deadActions, 1);
}
