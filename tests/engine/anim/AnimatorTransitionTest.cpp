/*
 * Checks when an animator changes state and what the change does to time, triggers and pose. The
 * tests build small controllers, set parameters or call Play from outside, and then step frames,
 * in which the animator tests its transitions and plays the frame's time. One frame may hold
 * several changes: a state left at its exit time passes the unused time on to the next. RunFrames
 * steps 1/60 s and the clips last 1 s unless a test needs otherwise, so expected normalized times
 * can be worked out by counting frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/anim/AnimFixture.h"

using animtest::AddStateOf;
using animtest::AnimFixture;
using animtest::LogContains;
using animtest::TimedClip;
using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorParameter;
using engine::AnimatorTransition;

namespace {

// A parameter, a condition on it, and a value on each side of the condition.
struct ConditionCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits, as GoogleTest demands.
    const char* label;
    AnimatorParameter parameter;
    AnimatorCondition condition;
    // Run before `makeTrue`, and has to leave the condition false whatever value the parameter
    // started with.
    std::function<void(Animator&)> makeFalse;
    std::function<void(Animator&)> makeTrue;
};

class ConditionKindTest : public AnimFixture, public testing::WithParamInterface<ConditionCase> {};

// The values lie close to each limit: IntGreater with limit 1 is tried with 1 and 2, FloatLess
// with limit 0.5 is tried with 0.5 and 0.49. Equality stands on the false side, so both directions
// are strict. 0.5f is exact in binary, which makes the equal case truly equal.
const ConditionCase ConditionCases[] = {
    {"TriggerSet", AnimatorParameter::Trigger("attack"), AnimatorCondition::TriggerSet("attack"),
     [](Animator& a) { a.ResetTrigger("attack"); }, [](Animator& a) { a.SetTrigger("attack"); }},
    {"BoolIsTrue", AnimatorParameter::Bool("rider"), AnimatorCondition::BoolIs("rider", true),
     [](Animator& a) { a.SetBool("rider", false); }, [](Animator& a) { a.SetBool("rider", true); }},
    {"BoolIsFalse", AnimatorParameter::Bool("grounded", true), AnimatorCondition::BoolIs("grounded", false),
     [](Animator& a) { a.SetBool("grounded", true); }, [](Animator& a) { a.SetBool("grounded", false); }},
    {"IntEquals", AnimatorParameter::Int("success"), AnimatorCondition::IntEquals("success", 1),
     [](Animator& a) { a.SetInteger("success", 2); }, [](Animator& a) { a.SetInteger("success", 1); }},
    {"IntNotEqual", AnimatorParameter::Int("move", 0), AnimatorCondition::IntNotEqual("move", 0),
     [](Animator& a) { a.SetInteger("move", 0); }, [](Animator& a) { a.SetInteger("move", -1); }},
    {"IntGreater", AnimatorParameter::Int("status"), AnimatorCondition::IntGreater("status", 1),
     [](Animator& a) { a.SetInteger("status", 1); }, [](Animator& a) { a.SetInteger("status", 2); }},
    {"IntLess", AnimatorParameter::Int("idle", 5), AnimatorCondition::IntLess("idle", 1),
     [](Animator& a) { a.SetInteger("idle", 1); }, [](Animator& a) { a.SetInteger("idle", 0); }},
    {"FloatGreater", AnimatorParameter::Float("aim"), AnimatorCondition::FloatGreater("aim", 0.5f),
     [](Animator& a) { a.SetFloat("aim", 0.5f); }, [](Animator& a) { a.SetFloat("aim", 0.51f); }},
    {"FloatLess", AnimatorParameter::Float("aim", 1), AnimatorCondition::FloatLess("aim", 0.5f),
     [](Animator& a) { a.SetFloat("aim", 0.5f); }, [](Animator& a) { a.SetFloat("aim", 0.49f); }},
};

INSTANTIATE_TEST_SUITE_P(AllKinds, ConditionKindTest, testing::ValuesIn(ConditionCases),
                         [](const testing::TestParamInfo<ConditionCase>& info) { return info.param.label; });

// Two looping states; a one-shot "Throw" that goes back to "Idle" at its end.
AnimatorController ThrowController() {
    AnimatorController controller;
    controller.AddParameter(AnimatorParameter::Trigger("attack"));
    // Added first, so the animator starts here.
    AddStateOf(controller, TimedClip("Idle", 1), true);
    AddStateOf(controller, TimedClip("Throw", 0.5f), false);
    controller.AddTransition(
        AnimatorTransition::Between("Idle", "Throw").When(AnimatorCondition::TriggerSet("attack")));
    // Exit times count in clip lengths: 1 is the end of the clip, here 0.5 s. Having no condition,
    // this transition needs only time to pass.
    controller.AddTransition(AnimatorTransition::Between("Throw", "Idle").WithExitTime(1));
    return controller;
}

class AnimatorTransitionTest : public AnimFixture {};

} // namespace

TEST_P(ConditionKindTest, TheTransitionWaitsForItsConditionAndIsTakenTheFrameItHolds) {
    const ConditionCase& c = GetParam();
    AnimatorController controller;
    controller.AddParameter(c.parameter);
    AddStateOf(controller, TimedClip("Idle", 1), true);
    AddStateOf(controller, TimedClip("Target", 1), true);
    controller.AddTransition(AnimatorTransition::Between("Idle", "Target").When(c.condition));
    Animator* animator = Animate(Create("Rig"), std::move(controller));

    c.makeFalse(*animator);
    RunFrames(3);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "the condition does not hold yet";
    c.makeTrue(*animator);
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Target");
    // The transition is tested before time is played, so the whole 1/60 s goes to Target and none
    // of it to Idle.
    EXPECT_NEAR(animator->NormalizedTime(), 1.0 / 60, 1e-5) << "the new state played this frame's time";
}

TEST_F(AnimatorTransitionTest, AllConditionsOfATransitionMustHold) {
    AnimatorController controller;
    controller.AddParameter(AnimatorParameter::Int("move"));
    controller.AddParameter(AnimatorParameter::Bool("rider"));
    AddStateOf(controller, TimedClip("Ride", 1), true);
    AddStateOf(controller, TimedClip("Shoot", 1), true);
    // Each When adds a condition to those already there. The first half of the test meets one of
    // the two and must stay in Ride.
    controller.AddTransition(AnimatorTransition::Between("Ride", "Shoot")
                                 .When(AnimatorCondition::IntEquals("move", 1))
                                 .When(AnimatorCondition::BoolIs("rider", true)));
    Animator* animator = Animate(Create("Rider"), std::move(controller));

    animator->SetInteger("move", 1);
    RunFrames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Ride");
    animator->SetBool("rider", true);
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Shoot");
}

TEST_F(AnimatorTransitionTest, AnExitTimeEndsTheStateAtThatPointAndTheRestOfTheFrameGoesOn) {
    Animator* animator = Animate(Create("Player"), ThrowController());
    animator->SetTrigger("attack");
    RunFrames(1);
    ASSERT_EQ(animator->CurrentStateName(), "Throw");
    // 0.5 s of throw take 30 frames: the first was this one.
    RunFrames(28);
    EXPECT_EQ(animator->CurrentStateName(), "Throw");
    // 29 of the throw's 30 frames have been played, so the next one lands exactly on the exit time
    // with nothing left over for Idle.
    EXPECT_NEAR(animator->NormalizedTime(), 29.0 / 30, 1e-4);
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "the throw ended exactly at its exit time";
    EXPECT_NEAR(animator->NormalizedTime(), 0, 1e-4);

    // A frame that crosses the end hands over what is left of it.
    animator->SetTrigger("attack");
    // Makes a frame play 0.45 s, which is 0.9 of the throw. The following frame then has to be
    // split: 0.05 s finish the throw and 0.4 s go to Idle.
    animator->SetSpeed(0.45f * 60);
    RunFrames(1);
    ASSERT_EQ(animator->CurrentStateName(), "Throw");
    EXPECT_NEAR(animator->NormalizedTime(), 0.9, 1e-4);
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_NEAR(animator->NormalizedTime(), 0.45 - 0.05, 1e-4)
        << "0.45 s played: 0.05 s of throw, the rest idle";
}

TEST_F(AnimatorTransitionTest, AnExitTimeOnALoopComesRoundOnEveryLapUntilTheConditionsHold) {
    AnimatorController controller;
    controller.AddParameter(AnimatorParameter::Bool("done"));
    AddStateOf(controller, TimedClip("Swing", 1), true);
    AddStateOf(controller, TimedClip("Rest", 1), true);
    controller.AddTransition(AnimatorTransition::Between("Swing", "Rest")
                                 .WithExitTime(0.5f)
                                 .When(AnimatorCondition::BoolIs("done", true)));
    Animator* animator = Animate(Create("Swordman"), std::move(controller));

    RunFrames(36); // 0.6 s: the exit point of lap 0 went by without the condition
    EXPECT_EQ(animator->CurrentStateName(), "Swing");
    animator->SetBool("done", true);
    // Time stands past 0.5 of the lap, and the transition is still open. The animator does not
    // wait for the exit point of the next lap once the condition comes true.
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Rest") << "the exit time of this lap has been reached";

    // The whole part of the time is the lap, so this starts in lap 1, whose exit point is 1.5. The
    // way there is 0.4 s, or 24 frames: one and 22 stay in Swing, and the last arrives.
    animator->Play("Swing", 1.1f);
    animator->SetBool("done", true);
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Swing") << "lap 1 is before its exit point";
    RunFrames(22);
    EXPECT_EQ(animator->CurrentStateName(), "Swing");
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Rest");
    // The exit point is hit exactly, so Rest has received no time yet.
    EXPECT_NEAR(animator->NormalizedTime(), 0, 1e-4) << "taken exactly at 1.5 laps";
}

TEST_F(AnimatorTransitionTest, AnyStateTransitionsLeaveEveryStateAndComeBeforeTheStatesOwn) {
    AnimatorController controller;
    controller.AddParameter(AnimatorParameter::Trigger("hit"));
    controller.AddParameter(AnimatorParameter::Trigger("attack"));
    AddStateOf(controller, TimedClip("Idle", 1), true);
    AddStateOf(controller, TimedClip("Walk", 1), true);
    AddStateOf(controller, TimedClip("Throw", 1), false);
    AddStateOf(controller, TimedClip("Hit", 1), false);
    controller.AddTransition(AnimatorTransition::Between("Idle", "Walk").WithExitTime(0.5f));
    controller.AddTransition(
        AnimatorTransition::Between("Walk", "Throw").When(AnimatorCondition::TriggerSet("attack")));
    controller.AddTransition(
        AnimatorTransition::FromAnyState("Hit").When(AnimatorCondition::TriggerSet("hit")));
    Animator* animator = Animate(Create("Archer"), std::move(controller));

    animator->SetTrigger("hit");
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Hit") << "from the entry state";

    animator->Play("Walk");
    animator->SetTrigger("attack");
    // Now both transitions out of Walk could be taken. The order in which the triggers were set
    // does not decide; the any-state transition is tested first.
    animator->SetTrigger("hit");
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Hit") << "the any-state transition wins over Walk's own";
    // Only the transition that is taken uses up its trigger, so "attack" can still start a throw
    // later.
    EXPECT_TRUE(animator->GetTrigger("attack")) << "the trigger of the transition not taken stays set";
}

TEST_F(AnimatorTransitionTest, AnAnyStateTransitionRestartsItsTargetOnlyWhenAllowed) {
    AnimatorController controller;
    controller.AddParameter(AnimatorParameter::Int("success"));
    controller.AddParameter(AnimatorParameter::Trigger("hit"));
    AddStateOf(controller, TimedClip("Idle", 1), true);
    AddStateOf(controller, TimedClip("Cheer", 1), true);
    AddStateOf(controller, TimedClip("Hit", 1), false);
    // Without AllowTransitionToSelf this is skipped while Cheer itself plays. The integer stays at
    // 1, so otherwise Cheer would start anew on every frame and its time would never get beyond
    // one frame.
    controller.AddTransition(
        AnimatorTransition::FromAnyState("Cheer").When(AnimatorCondition::IntEquals("success", 1)));
    controller.AddTransition(AnimatorTransition::FromAnyState("Hit")
                                 .When(AnimatorCondition::TriggerSet("hit"))
                                 .AllowTransitionToSelf());
    Animator* animator = Animate(Create("Enemy"), std::move(controller));

    animator->SetInteger("success", 1);
    RunFrames(10);
    EXPECT_EQ(animator->CurrentStateName(), "Cheer");
    EXPECT_NEAR(animator->NormalizedTime(), 10.0 / 60, 1e-4)
        << "the held condition does not restart the state";

    // Has to be cleared before the hit, since a held 1 would let the any-state transition to Cheer
    // leave Hit again.
    animator->SetInteger("success", 0);
    animator->SetTrigger("hit");
    RunFrames(10);
    ASSERT_EQ(animator->CurrentStateName(), "Hit");
    animator->SetTrigger("hit");
    RunFrames(1);
    // Eleven frames after the first hit the time is back at one frame, which only a restart can
    // explain.
    EXPECT_NEAR(animator->NormalizedTime(), 1.0 / 60, 1e-4) << "a second hit restarts the hit animation";
}

TEST_F(AnimatorTransitionTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
    Animator* animator = Animate(Create("Player"), ThrowController());
    animator->SetTrigger("attack");
    // A trigger is on or off and does not count, so setting it again adds no second throw.
    animator->SetTrigger("attack"); // set twice, used once
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Throw");
    EXPECT_FALSE(animator->GetTrigger("attack"));
    // One frame of the throw has been played, so the 30 here run one frame past its end and give
    // Idle a chance to take a trigger that was left over.
    RunFrames(30);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "no second throw";

    // Set while no transition of the playing state tests it, a trigger waits for one that does.
    animator->Play("Throw");
    animator->SetTrigger("attack");
    // Exactly the length of the throw. In the last frame the exit leads to Idle, where the waiting
    // trigger is found and leads straight back to Throw, so Idle is never seen from outside.
    RunFrames(30);
    EXPECT_EQ(animator->CurrentStateName(), "Throw") << "the throw restarted at once from Idle";
    EXPECT_FALSE(animator->GetTrigger("attack"));

    // A reset trigger is gone.
    RunFrames(30);
    ASSERT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetTrigger("attack");
    animator->ResetTrigger("attack");
    RunFrames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTransitionTest, TransitionsPassThroughStatesInOneFrameAndACycleIsCutShort) {
    AnimatorController controller;
    controller.AddParameter(AnimatorParameter::Bool("flip"));
    AddStateOf(controller, TimedClip("A", 1), true);
    AddStateOf(controller, TimedClip("B", 1), true);
    AddStateOf(controller, TimedClip("C", 1), true);
    controller.AddTransition(
        AnimatorTransition::Between("A", "B").When(AnimatorCondition::BoolIs("flip", true)));
    // With neither condition nor exit time this is taken as soon as B is entered, so B is only
    // passed through.
    controller.AddTransition(AnimatorTransition::Between("B", "C"));
    controller.AddTransition(
        AnimatorTransition::Between("C", "B").When(AnimatorCondition::BoolIs("flip", true)));
    Animator* animator = Animate(Create("Looper"), std::move(controller));

    animator->SetBool("flip", true);
    // A leads to B, B to C and C back to B, none of them using any time. The animator has to break
    // off by itself, or the frame would never end.
    RunFrames(1);
    EXPECT_TRUE(LogContains("form a cycle")) << "B and C lead to each other while flip holds";
    const std::string state = animator->CurrentStateName();
    // Where the chain is broken off is left open, so either state is accepted.
    EXPECT_TRUE(state == "B" || state == "C") << state;
    animator->SetBool("flip", false);
    // With flip off, C has no way out. From B the animator moves on to C, and from C it stays, so
    // the result is the same for both outcomes above.
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "C") << "B passes straight on to C";
}

TEST_F(AnimatorTransitionTest, PlayCutsToAStateAtANormalizedTime) {
    Animator* animator = Animate(Create("Player"), ThrowController());
    RunFrames(5);
    animator->Play("Throw", 0.5f);
    // Play acts at once: the new state and its time can be read before another frame has run.
    EXPECT_EQ(animator->CurrentStateName(), "Throw");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    // Half of the 0.5 s throw is left, which is 0.25 s or 15 frames, so the last of them reaches
    // the exit.
    RunFrames(15);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    animator->Play("Missing");
    // An unknown name leaves the playing state as it was and only logs.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(LogContains("no state 'Missing'"));
}

TEST_F(AnimatorTransitionTest, ADurationCrossFadesFromThePoseAtTheTransition) {
    AnimatorController controller;
    controller.AddParameter(AnimatorParameter::Trigger("move"));
    engine::AnimationClip left("Left");
    // Both clips hold a single key, so each state is a fixed pose and a value between the two can
    // only come from the fade.
    left.AnimatePosition("", {{0, {-100, 0}}});
    left.AnimateRotation("", {{0, -10}});
    engine::AnimationClip right("Right");
    right.AnimatePosition("", {{0, {100, 50}}});
    right.AnimateRotation("", {{0, 10}});
    controller.AddClip(std::move(left)).AddClip(std::move(right));
    controller.AddState({"Left", "Left", 1, true}).AddState({"Right", "Right", 1, true});
    controller.AddTransition(AnimatorTransition::Between("Left", "Right")
                                 .When(AnimatorCondition::TriggerSet("move"))
                                 .WithDuration(0.2f));
    engine::GameObject* rig = Create("Rig");
    Animator* animator = Animate(rig, std::move(controller));

    RunFrames(1);
    EXPECT_EQ(rig->GetTransform().LocalPosition().x, -100);
    animator->SetTrigger("move");
    // 6 frames are 0.1 s, half of the fade: x is midway between -100 and 100, y midway between 0
    // and 50. The frame that takes the trigger already counts towards the fade.
    RunFrames(6);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(rig->GetTransform().LocalPosition().x, 0, 1e-3) << "half way after 0.1 s of 0.2";
    EXPECT_NEAR(rig->GetTransform().LocalPosition().y, 25, 1e-3);
    EXPECT_NEAR(rig->GetTransform().LocalEulerZ(), 0, 1e-3) << "the short way from 350 to 10 degrees";
    RunFrames(6);
    EXPECT_FALSE(animator->IsInTransition());
    // Once the fade is over the target pose is written unmixed, so an exact comparison holds.
    EXPECT_EQ(rig->GetTransform().LocalPosition().x, 100);
    EXPECT_NEAR(rig->GetTransform().LocalEulerZ(), 10, 1e-4);
}

TEST_F(AnimatorTransitionTest, ParametersOfAnotherTypeOrNameAreRefusedWithAWarning) {
    Animator* animator = Animate(Create("Player"), ThrowController());
    animator->SetInteger("attack", 3);
    EXPECT_TRUE(LogContains("parameter 'attack' is of type trigger, not int"));
    animator->SetBool("nothing", true);
    EXPECT_TRUE(LogContains("no parameter 'nothing'"));
    // The refused integer must not set the trigger by the back door; otherwise the next frame
    // would start a throw.
    EXPECT_FALSE(animator->GetTrigger("attack"));
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}
