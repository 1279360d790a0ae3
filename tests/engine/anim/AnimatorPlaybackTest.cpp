/*
 * Checks how an animator's time advances and what stops it: looping, disabling, an inactive
 * object, the engine's time scale and the two speeds. The tests put the same spinning controller
 * on an object, step frames of 1/60 s, and read the time played both from NormalizedTime and from
 * the angle of the object. The clip lasts 1 s and turns 90 degrees, so 0.1 of normalized time is 6
 * frames at normal speed, or 9 degrees.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimFixture.h"

using animtest::AddStateOf;
using animtest::AnimFixture;
using animtest::TimedClip;
using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorParameter;
using engine::AnimatorTransition;
using engine::GameObject;
using testing::ElementsAre;

namespace {

class AnimatorPlaybackTest : public AnimFixture {
protected:
    // The root turns from 0 to 90 degrees over 1 s; an event at 0.5 s; "hit" cuts to a pose of 10 degrees.
    Animator* Spinner(GameObject* object, bool loop, float stateSpeed = 1) {
        AnimatorController controller;
        controller.AddParameter(AnimatorParameter::Trigger("hit"));
        AddStateOf(controller, TimedClip("Spin", 1, {{0.5f, "Half"}}), loop, stateSpeed);
        AnimationClip hit("Hit");
        // A single key makes this a fixed pose, so an angle of 10 degrees shows that the cut to
        // Hit was made and its pose written.
        hit.AnimateRotation("", {{0, 10}});
        AddStateOf(controller, std::move(hit), false);
        controller.AddTransition(
            AnimatorTransition::FromAnyState("Hit").When(AnimatorCondition::TriggerSet("hit")));
        return Animate(object, std::move(controller));
    }

    static float Angle(GameObject* object) { return object->GetTransform().LocalEulerZ(); }
};

} // namespace

TEST_F(AnimatorPlaybackTest, AOneShotStateHoldsItsLastPoseAndALoopStartsAgain) {
    GameObject* once = Create("Once");
    GameObject* looped = Create("Looped");
    Animator* oneShot = Spinner(once, false);
    Animator* loop = Spinner(looped, true);
    RunFrames(30);
    EXPECT_NEAR(Angle(once), 45, 1e-3);
    EXPECT_NEAR(Angle(looped), 45, 1e-3);
    RunFrames(45); // 1.25 s
    EXPECT_NEAR(Angle(once), 90, 1e-4);
    EXPECT_NEAR(oneShot->NormalizedTime(), 1.25, 1e-4) << "the time runs on past the end";
    // 1.25 laps leave a quarter of a lap, and a quarter of 90 degrees is 22.5.
    EXPECT_NEAR(Angle(looped), 22.5, 1e-3);
    EXPECT_NEAR(loop->NormalizedTime(), 1.25, 1e-4) << "the whole part counts laps";
}

TEST_F(AnimatorPlaybackTest, ADisabledAnimatorFreezesItsPoseTimeAndParameters) {
    GameObject* rig = Create("Rig");
    Record(rig, {"Half"});
    Animator* animator = Spinner(rig, true);
    RunFrames(15);
    animator->SetEnabled(false);
    animator->SetTrigger("hit");
    // Had time gone on, these frames would have carried it from 0.25 s to 0.75 s, past the event
    // at 0.5 s.
    RunFrames(30);
    EXPECT_NEAR(Angle(rig), 22.5, 1e-3) << "the pose stays";
    EXPECT_EQ(animator->CurrentStateName(), "Spin");
    EXPECT_NEAR(animator->NormalizedTime(), 0.25, 1e-4);
    EXPECT_TRUE(calls.empty()) << "no time, no event";

    animator->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Hit") << "the trigger set while disabled is used once enabled";
    EXPECT_NEAR(Angle(rig), 10, 1e-4);
}

TEST_F(AnimatorPlaybackTest, AnAnimatorOnAnInactiveObjectDoesNotRun) {
    GameObject* rig = Create("Rig");
    Animator* animator = Spinner(rig, true);
    RunFrames(6);
    rig->SetActive(false);
    // These frames would add 0.5 to the normalized time if the animator still ran on the inactive
    // object.
    RunFrames(30);
    rig->SetActive(true);
    EXPECT_NEAR(animator->NormalizedTime(), 0.1, 1e-4);
    RunFrames(6);
    EXPECT_NEAR(animator->NormalizedTime(), 0.2, 1e-4);
}

TEST_F(AnimatorPlaybackTest, AtTimeScaleZeroNothingMovesAndSlowMotionStretchesTime) {
    GameObject* rig = Create("Rig");
    Record(rig, {"Half"});
    Animator* animator = Spinner(rig, true);
    RunFrames(6);
    Eng().Clock().SetTimeScale(0);
    animator->SetTrigger("hit");
    RunFrames(60);
    EXPECT_EQ(animator->CurrentStateName(), "Spin") << "paused: not even a transition";
    EXPECT_NEAR(animator->NormalizedTime(), 0.1, 1e-4);
    EXPECT_TRUE(calls.empty());

    // A trigger set during the pause stays set. Without the reset, the first moving frame would
    // cut to Hit and spoil the timing below.
    animator->ResetTrigger("hit");
    Eng().Clock().SetTimeScale(0.5f);
    RunFrames(48); // 0.4 s of game time
    EXPECT_NEAR(animator->NormalizedTime(), 0.5, 1e-4);
    // The time ends right at the event's 0.5 s, and that already counts as reached.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AnimatorPlaybackTest, TheAnimatorSpeedAndTheStateSpeedMultiply) {
    GameObject* fast = Create("Fast");
    GameObject* slowed = Create("Slowed");
    Animator* fastAnimator = Spinner(fast, true, 2);
    Animator* slowedAnimator = Spinner(slowed, true);
    slowedAnimator->SetSpeed(0.5f);
    fastAnimator->SetSpeed(1.5f);
    RunFrames(12); // 0.2 s
    // State speed 2 times animator speed 1.5 gives 3, and 3 times 0.2 s is 0.6, or 54 degrees.
    EXPECT_NEAR(fastAnimator->NormalizedTime(), 0.6, 1e-4);
    EXPECT_NEAR(slowedAnimator->NormalizedTime(), 0.1, 1e-4);
    EXPECT_NEAR(Angle(fast), 54, 1e-3);

    slowedAnimator->SetSpeed(-1);
    // The old value is kept; the refused one is not clamped to zero.
    EXPECT_EQ(slowedAnimator->Speed(), 0.5f) << "a negative speed is refused";
}

TEST_F(AnimatorPlaybackTest, EachEngineRunsItsOwnAnimatorsOncePerFrame) {
    GameObject* rig = Create("Rig");
    Animator* animator = Spinner(rig, true);
    Animator* second = Spinner(Create("Other"), true);
    RunFrames(6);
    EXPECT_NEAR(animator->NormalizedTime(), 0.1, 1e-4);
    // Two animators share one engine here. If each were updated once for every animator present,
    // both would stand at 0.2.
    EXPECT_NEAR(second->NormalizedTime(), 0.1, 1e-4);
}
