/*
 * Checks how an enemy's behaviour control reacts to hits, a lost helmet, a slowing buff, death and
 * a lost game. The tests build a small role through the fixture; those about routines swap its
 * counting control for a looping one, whose tick count stands still once its loop is stopped. Time
 * moves only when a test runs frames, so two readings of the count around a stretch of game time
 * show whether the loop ran in between.
 */
#include "game/roles/EnemyAimContext.h"
#include "game/roles/RoleFixture.h"

using rolestest::RoleFixture;

namespace {

// A behaviour loop the controller's reactions must stop.
class LoopingControl : public rolestest::CountingControl {
public:
    void Start() override { loop = StartRoutine(Loop()); }
    engine::Routine Loop() {
        // The loop has no end of its own, so ticks can stand still only because something outside
        // stopped the routine. While it runs, a second adds about ten.
        while (true) {
            ++ticks;
            co_await engine::WaitForSeconds(0.1);
        }
    }
    engine::RoutineHandle loop;
    int ticks = 0;
};

// Names whomever the test points it at.
class PointingContext : public EnemyAimContext {
public:
    engine::GameObject* Target() override { return target.Get(); }
    float EnemyAngleInFront(engine::Vec3 /*localPosition*/) override { return 0; }
    bool IsShowGuideAttack() override { return false; }

    engine::Ref<engine::GameObject> target;
};

class RoleControlBaseTest : public RoleFixture {
protected:
    // Swaps the control that BuildRole added for a looping one on the same object. The fixture's
    // control pointer still names the old one afterwards, so tests use the returned reference. The
    // two frames give Start time to launch the loop before a test reads ticks.
    LoopingControl& BuildLoopingRole() {
        auto& role = BuildRole(2);
        engine::Destroy(control);
        auto* looping = role.GetGameObject().AddComponent<LoopingControl>();
        RunFrames(2);
        return *looping;
    }
};

} // namespace

TEST_F(RoleControlBaseTest, TheFirstHitShowsOneAngryMarkOnTheTrunk) {
    auto& role = BuildRole(2);
    role.Hit(10, {.IsPlayer = true, .isPlayHitAction = true});
    role.Hit(10, {.IsPlayer = true, .isPlayHitAction = true});
    EXPECT_EQ(feedback.angryEffects, 1) << "one mark while it lives";
    ASSERT_NE(control->AngryEffectObj(), nullptr);
    EXPECT_EQ(control->AngryEffectObj()->Parent(), &role.Body(0)->GetGameObject());

    // A Ref turns false when its object is destroyed, so it can still be asked after the death; a
    // plain pointer could not.
    engine::Ref<engine::GameObject> mark = control->AngryEffectObj();
    role.SetStatus(true);
    RunFrames(1);
    EXPECT_FALSE(mark) << "death takes the mark away";
}

TEST_F(RoleControlBaseTest, AKnockedOffHelmetStunsForTwoSeconds) {
    LoopingControl& looping = BuildLoopingRole();
    const int ticksBefore = looping.ticks;
    looping.HelmetFlyAction();
    EXPECT_TRUE(looping.IsStunned());
    // 1.9 s and then 0.2 s more put one check on each side of the two-second mark.
    RunGameSeconds(1.9);
    EXPECT_EQ(looping.ticks, ticksBefore) << "the loop stopped";
    EXPECT_EQ(looping.hitActions, 0);
    RunGameSeconds(0.2);
    EXPECT_FALSE(looping.IsStunned());
    EXPECT_EQ(looping.hitActions, 1) << "the subclass's reaction restarts it";
}

TEST_F(RoleControlBaseTest, LosingTheGameMakesEnemiesCheer) {
    LoopingControl& looping = BuildLoopingRole();
    auto& role = *looping.GetGameObject().GetComponent<RoleBase>();
    role.Hit(10, {.IsPlayer = true, .isPlayHitAction = true});
    engine::Ref<engine::GameObject> mark = looping.AngryEffectObj();
    ASSERT_TRUE(mark);
    // Switched off beforehand, so that finding it enabled below proves GameFailAction turned it
    // on.
    role.Anim()->SetEnabled(false);
    const int ticksBefore = looping.ticks;

    looping.GameFailAction();

    EXPECT_TRUE(looping.IsPlaySuccessAction());
    EXPECT_TRUE(role.Anim()->Enabled());
    EXPECT_EQ(role.Anim()->GetInteger("success"), 1);
    RunGameSeconds(0.5);
    EXPECT_EQ(looping.ticks, ticksBefore);
    EXPECT_FALSE(mark);
    EXPECT_TRUE(role.Anim()->IsInState("Success"));
}

TEST_F(RoleControlBaseTest, ASlowingBuffHalvesTheAnimationSpeed) {
    auto& role = BuildRole(1);
    control->BuffChange(true);
    EXPECT_TRUE(control->IsSpeedDown());
    EXPECT_FLOAT_EQ(role.Anim()->Speed(), 0.5f);
    control->BuffChange(false);
    EXPECT_FALSE(control->IsSpeedDown());
    EXPECT_FLOAT_EQ(role.Anim()->Speed(), 1.0f);
}

TEST_F(RoleControlBaseTest, AStunEndingAfterDeathOrLossRestartsNothing) {
    for (const bool dies : {true, false}) {
        SCOPED_TRACE(dies ? "died while stunned" : "the player lost while the enemy was stunned");
        LoopingControl& looping = BuildLoopingRole();
        auto& role = *looping.GetGameObject().GetComponent<RoleBase>();
        looping.HelmetFlyAction();
        // One second here and 1.5 s below make 2.5 s, past the two-second end of the stun, so a
        // restart left waiting would have shown itself by then.
        RunGameSeconds(1.0);
        if (dies) {
            role.SetStatus(true);
        } else {
            looping.GameFailAction();
        }
        EXPECT_FALSE(looping.CanResume());
        const int ticksBefore = looping.ticks;
        RunGameSeconds(1.5);
        EXPECT_EQ(looping.hitActions, 0) << "the stun's end must not restart a dead or cheering enemy";
        EXPECT_EQ(looping.ticks, ticksBefore);
    }
}

TEST_F(RoleControlBaseTest, DeathCancelsTheControllersRoutinesAndDelayedCalls) {
    LoopingControl& looping = BuildLoopingRole();
    int calls = 0;
    // Due after 0.5 s, well inside the second that is run below, so a call that survived the death
    // would be counted.
    looping.Invoke("Shoot", 0.5, [&calls] { ++calls; });
    const int ticksBefore = looping.ticks;
    looping.RoleDeadAction();
    RunGameSeconds(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(looping.ticks, ticksBefore) << "and its routines";
}

TEST_F(RoleControlBaseTest, AnEnemyAttacksWhomTheBattleNamesAtTheMomentItAsks) {
    BuildRole(2);
    EXPECT_EQ(control->Target(), nullptr) << "a rig shown outside a battle attacks no one";

    PointingContext context;
    EnemyAimContext::Install(context);
    engine::GameObject* player = Scene().CreateObject("Player");
    context.target = player;
    EXPECT_EQ(control->Target(), player);

    // Same name but another object: a control that kept its first answer would still return the
    // old player here.
    engine::GameObject* revived = Scene().CreateObject("Player");
    context.target = revived;
    EXPECT_EQ(control->Target(), revived);
}
