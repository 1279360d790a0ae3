/*
 * Follows shipped swordsmen as they walk to the striking line, swing, and get hit, slowed or
 * stunned. Make puts one in the scene, and Travel runs game time and returns how far it walked,
 * negative to the left. The plain swordsman covers 360 units a second, and the expected distances
 * follow from that speed and from how long a pause, a stun or a shield holds it back.
 */
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "game/roles/MeleeFixture.h"
#include "game/roles/SwordmanAttack.h"
#include "game/roles/SwordmanControl.h"
#include "game/roles/SwordmanRole.h"
#include "game/roles/SwordmanShieldControl.h"

namespace {

using SwordmanControlTest = rolestest::MeleeFixture;

TEST_F(SwordmanControlTest, WalksLeftToTheStrikingLineStopsExactlyOnItAndSwingsThere) {
    SwordmanControl& control = Make();
    RunFrames(1);
    // The tolerance is just over one frame's walk: 360 / 60 = 6 units. At half speed a frame
    // covers 3, hence 3.1 in the tests below.
    EXPECT_NEAR(Travel(1), -360, 6.1f);
    RunGameSeconds(1);
    // Equality, not nearness: the last step has to be cut short at the line, since a full step of
    // 6 units could carry the swordsman past it.
    EXPECT_FLOAT_EQ(X(), melee.strikingLineX);
    EXPECT_TRUE(control.IsStopMove());
    EXPECT_TRUE(role->Anim()->IsInState("Attack"));
    // Each lap of the swing arms the blade at its cut.
    bool armed = false;
    // Stops at the first armed frame, so the collider check below looks at that same frame and not
    // at a later part of the swing.
    for (int frame = 0; frame < 60 && !armed; ++frame) {
        RunFrames(1);
        armed = role->Blade()->IsCanAttck;
    }
    EXPECT_TRUE(armed);
    EXPECT_TRUE(role->Blade()->Collider2d->Enabled());
}

TEST_F(SwordmanControlTest, ASlowedSwordsmanWalksAtHalfSpeed) {
    SwordmanControl& control = Make();
    RunFrames(1);
    control.BuffChange(true);
    EXPECT_NEAR(Travel(1), -180, 3.1f);
    control.BuffChange(false);
    EXPECT_NEAR(Travel(0.5), -180, 6.1f);
}

TEST_F(SwordmanControlTest, AHitPausesTheWalkForAThirdOfASecondAndALaterHitStartsThePauseAgain) {
    SwordmanControl& control = Make();
    RunFrames(2);
    control.HitAction();
    EXPECT_FLOAT_EQ(Travel(0.2), 0);
    // The first pause of 0.3 s would end 0.1 s from now; this hit moves its end to 0.5 s after the
    // first. The last stretch ends at 0.65 s, which leaves about 0.15 s of walking, or 54 units,
    // where 30 are asked for.
    control.HitAction();
    EXPECT_FLOAT_EQ(Travel(0.25), 0) << "0.45 s after the first hit, 0.25 s after the second";
    EXPECT_LT(Travel(0.2), -30);
}

TEST_F(SwordmanControlTest, NoRestartAfterAHitOnceDeadCheeringOrUntilAStunEnds) {
    SwordmanControl& dead = Make();
    // Kept now, because the next Make points role at the newer swordsman.
    SwordmanRole* deadRole = role;
    SwordmanControl& cheering = Make();
    SwordmanControl& stunned = Make();
    RunFrames(2);
    for (SwordmanControl* control : {&dead, &cheering, &stunned}) {
        control->HitAction();
    }
    deadRole->SetStatus(true);
    cheering.GameFailAction();
    stunned.HelmetFlyAction();
    const auto x = [](const SwordmanControl& control) { return control.GetTransform().LocalPosition().x; };
    const float stoppedAt = x(stunned);
    // By now the 0.3 s pause of the hit is long over, so only the stun of 2 s can still be holding
    // the third swordsman.
    RunGameSeconds(1.5);
    EXPECT_TRUE(dead.IsHitStop());
    EXPECT_TRUE(cheering.IsStopMove());
    EXPECT_FLOAT_EQ(x(stunned), stoppedAt);
    // The stun's end restarts the walk through the hit reaction: 2 s, then the 0.3 s pause.
    RunGameSeconds(1.5);
    EXPECT_LT(x(stunned), stoppedAt - 100);
    EXPECT_TRUE(dead.IsHitStop());
    EXPECT_TRUE(cheering.IsStopMove());
}

TEST_F(SwordmanControlTest, TheBladeIgnoresAnyoneButThePlayer) {
    Make();
    RunFrames(1);
    engine::GameObject* ally = Instantiate("EnemyArcher");
    RunFrames(1);
    auto* allyRole = ally->GetComponent<RoleBase>();
    auto* trunk = allyRole->Body(0)->GetGameObject().GetComponent<engine::Collider2D>();
    // The ally's trunk carries the tag that body parts carry, so the tag alone cannot be what
    // spares it.
    ASSERT_TRUE(trunk->CompareTag("Person"));
    role->StartAttack();
    role->Blade()->OnTriggerEnter(*trunk);
    EXPECT_EQ(allyRole->Hp(), RoleBase::DefaultHp);
    EXPECT_TRUE(role->Blade()->IsCanAttck) << "the swing may still find the player";
    EXPECT_TRUE(melee.calls.empty());
}

TEST_F(SwordmanControlTest, TheShieldBearerWalksAtHalfSpeedUntilItsTwoHitShieldFliesOff) {
    auto& control = Make<SwordmanShieldControl>("EnemySwordmanShield");
    RunFrames(1);
    ASSERT_EQ(melee.shields.size(), 1u);
    EXPECT_EQ(melee.shields[0].hitCount, 2);
    EXPECT_FLOAT_EQ(control.MoveSpeed(), SwordmanShieldControl::_moveSpeedDefaultSlow);
    EXPECT_NEAR(Travel(0.5), -90, 3.1f);
    // Calls the recorded callback by hand in place of the two hits that would knock the shield
    // off.
    melee.shields[0].onFlyOff();
    EXPECT_FLOAT_EQ(control.MoveSpeed(), SwordmanControl::_moveSpeedDefault);
    EXPECT_EQ(role->Anim()->GetInteger("shield"), 1);
    EXPECT_NEAR(Travel(0.5), -180, 6.1f);
}

} // namespace
