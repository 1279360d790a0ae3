/*
 * Checks when an animator calls the events placed along a clip, how often it calls them, and what
 * a handler may do to the animator from inside such a call. The tests build a controller, hand it
 * to Animate on a new object, step frames, and compare the fixture's call log, the engine log or
 * the animator's state with worked-out values. Recorders made by Record fill the call log, and a
 * recorder's `hook` runs in the middle of the animator's frame. RunFrames steps 1/60 s, which the
 * animator's speed multiplies, so a high speed puts several events into one frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "tests/engine/anim/AnimFixture.h"
#include "tests/engine/core/EngineFixture.h"

using animtest::AddStateOf;
using animtest::AnimFixture;
using animtest::EventCall;
using animtest::LogContains;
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

class AnimatorEventTest : public AnimFixture {
protected:
    // A one-shot throw of 0.5 s with a release frame at 0.25 s and an end event, going back to a looping
    // idle.
    Animator* Thrower(GameObject* object) {
        // The state added first is the one that plays at the start, so the object stands in Idle
        // until "attack" is set.
        AnimatorController controller;
        controller.AddParameter(AnimatorParameter::Trigger("attack"));
        AddStateOf(controller, TimedClip("Idle", 1), true);
        // The end event lies exactly on the clip's length, the same point at which the exit
        // transition leaves the state. Tests can therefore tell whether the event still comes
        // before the exit.
        AddStateOf(controller, TimedClip("Throw", 0.5f, {{0.25f, "DelayAttack"}, {0.5f, "CastAnimPlayEnd"}}),
                   false);
        controller.AddTransition(
            AnimatorTransition::Between("Idle", "Throw").When(AnimatorCondition::TriggerSet("attack")));
        controller.AddTransition(AnimatorTransition::Between("Throw", "Idle").WithExitTime(1));
        return Animate(object, std::move(controller));
    }

    // A loop of the given length with events along it.
    Animator* Looper(GameObject* object, float length, std::vector<std::pair<float, std::string>> events) {
        AnimatorController controller;
        AddStateOf(controller, TimedClip("Swing", length, std::move(events)), true);
        return Animate(object, std::move(controller));
    }

    // Gives the frame numbers of the calls with this name in logged order. An event called twice
    // in one frame appears twice, so matching the whole list checks the moment and the count
    // together.
    std::vector<std::uint64_t> FramesOf(const std::string& name) const {
        std::vector<std::uint64_t> frames;
        for (const EventCall& call : calls) {
            if (call.name == name) {
                frames.push_back(call.frame);
            }
        }
        return frames;
    }

    // Lifecycle calls of probes, which outlive a test's body.
    std::vector<std::string> lifecycle;
};

} // namespace

TEST_F(AnimatorEventTest, AnEventIsCalledOnceTheFrameItsTimeIsReached) {
    GameObject* player = Create("Player");
    Record(player, {"DelayAttack", "CastAnimPlayEnd"});
    Animator* animator = Thrower(player);
    animator->SetTrigger("attack");
    // The trigger is taken in this frame and the throw already plays the frame's 1/60 s, so the
    // number read next is that of the throw's first frame.
    RunFrames(1);
    const std::uint64_t start = Frame();
    RunFrames(40);
    // The throw started on frame `start` with 1/60 s played; 0.25 s is reached 14 frames later, 0.5 s 29.
    EXPECT_THAT(FramesOf("DelayAttack"), ElementsAre(start + 14));
    EXPECT_THAT(FramesOf("CastAnimPlayEnd"), ElementsAre(start + 29));
    EXPECT_EQ(calls.back().state, "Throw") << "the end event belongs to the throw, before the exit";
}

TEST_F(AnimatorEventTest, FramesWhoseTimesAddUpToAnEventsTimeReachIt) {
    GameObject* mage = Create("Mage");
    Record(mage, {"Cast"});
    // Three frames of 0.1f s add up to a little less than 0.3f.
    Looper(mage, 1, {{0.3f, "Cast"}});
    Eng().Frame(0.1);
    Eng().Frame(0.1);
    EXPECT_TRUE(calls.empty());
    // 0.3f is about 0.300000012, and three steps fall short of it by around 1e-8 s. An exact
    // comparison would put the event off to the fourth frame.
    Eng().Frame(0.1);
    EXPECT_THAT(FramesOf("Cast"), ElementsAre(3));
}

TEST_F(AnimatorEventTest, EventsAFrameStepsOverAreAllCalledInTimeOrder) {
    GameObject* player = Create("Player");
    Record(player, {"DelayAttack", "CastAnimPlayEnd"});
    Animator* animator = Thrower(player);
    animator->SetSpeed(60); // one frame plays a whole second
    animator->SetTrigger("attack");
    // The frame's 1 s is split: 0.5 s of throw with both events, the exit, then 0.5 s of Idle,
    // which is half of its 1 s clip.
    RunFrames(1);
    EXPECT_THAT(CallNames(), ElementsAre("DelayAttack", "CastAnimPlayEnd"));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_NEAR(animator->NormalizedTime(), 0.5, 1e-4) << "the second played on into idle";
    RunFrames(3);
    EXPECT_EQ(calls.size(), 2u) << "never twice";
}

TEST_F(AnimatorEventTest, ALoopCallsItsEventsOnEveryLapEvenWhenAFrameSpansSeveralLaps) {
    GameObject* swordman = Create("Swordman");
    Record(swordman, {"StartAttack"});
    Animator* animator = Looper(swordman, 0.5f, {{0.1f, "StartAttack"}});
    RunFrames(120); // 2 s, 4 laps
    EXPECT_EQ(calls.size(), 4u);
    // The event falls at 0.1, 0.6, 1.1 and 1.6 s; times 60 frames a second, that gives these
    // numbers.
    EXPECT_THAT(FramesOf("StartAttack"), ElementsAre(6, 36, 66, 96));

    calls.clear();
    animator->SetSpeed(75); // 1.25 s a frame: 2.5 laps
    // The first frame goes from 2 s to 3.25 s and passes 2.1, 2.6 and 3.1 s; the second goes on to
    // 4.5 s and passes 3.6 and 4.1 s. Looking only at a frame's last lap would lose calls.
    RunFrames(2);
    EXPECT_EQ(calls.size(), 5u) << "from 2 s to 4.5 s the loop passes 0.1 s of laps 4 to 8";
}

TEST_F(AnimatorEventTest, EventsAtTheStartAndTheEndOfALapAreBothCalledEveryLap) {
    GameObject* mage = Create("Mage");
    Record(mage, {"Begin", "End"});
    Looper(mage, 0.25f, {{0, "Begin"}, {0.25f, "End"}});
    // Play starts at time 0 itself, so an event at 0 has to count as reached in the first frame.
    RunFrames(1);
    EXPECT_THAT(CallNames(), ElementsAre("Begin"));
    RunFrames(30); // to 31/60 s: past the ends of laps 0 and 1
    // Begin comes at 0, End and Begin at 0.25 s, End and Begin at 0.5 s. Where two laps meet, the
    // old lap's End goes before the new lap's Begin.
    EXPECT_THAT(CallNames(), ElementsAre("Begin", "End", "Begin", "End", "Begin"));
}

TEST_F(AnimatorEventTest, TheNextStateCallsItsEarlyEventsInTheFrameOfTheTransition) {
    AnimatorController controller;
    AddStateOf(controller, TimedClip("Jump", 0.11f), false);
    AddStateOf(controller, TimedClip("Fall", 1, {{0, "FallStart"}, {0.005f, "Falling"}}), true);
    controller.AddTransition(AnimatorTransition::Between("Jump", "Fall").WithExitTime(1));
    GameObject* zombie = Create("Zombie");
    Record(zombie, {"FallStart", "Falling"});
    Animate(zombie, std::move(controller));
    RunFrames(6);
    EXPECT_TRUE(calls.empty()) << "0.1 s of the jump played";
    // The seventh frame brings the total to about 0.1167 s, past the jump's 0.11 s. What is left
    // covers Fall's events at 0 and at 0.005 s.
    RunFrames(1);
    EXPECT_THAT(CallNames(), ElementsAre("FallStart", "Falling")) << "0.0067 s left over for the fall";
    EXPECT_THAT(FramesOf("Falling"), ElementsAre(7));
}

TEST_F(AnimatorEventTest, AnEventWithoutAReceiverIsAWarningLoggedOnce) {
    GameObject* swordman = Create("Swordman");
    Looper(swordman, 0.1f, {{0.05f, "StartAttack"}});
    RunFrames(30);
    const std::string& log = engine::Log::Recent();
    const std::string warning = "animation event 'StartAttack' of state 'Swing' has no receiver";
    // Must come before the comparison below: with no warning in the log, find and rfind would both
    // return npos and pass as equal.
    ASSERT_NE(log.find(warning), std::string::npos);
    EXPECT_EQ(log.find(warning), log.rfind(warning)) << "once, not on every lap";
}

TEST_F(AnimatorEventTest, EveryComponentThatRegisteredTheEventIsCalled) {
    GameObject* mage = Create("Mage");
    Record(mage, {"DelayAttack"});
    Record(mage, {"DelayAttack", "Other"});
    Looper(mage, 1, {{0.01f, "DelayAttack"}});
    RunFrames(1);
    EXPECT_THAT(CallNames(), ElementsAre("DelayAttack", "DelayAttack"));
}

TEST_F(AnimatorEventTest, AHandlerThatDestroysTheObjectEndsThePassSafely) {
    GameObject* archer = Create("Archer");
    GameObject* arm = Create("Arm", archer);
    animtest::EventRecorder* recorder = Record(archer, {"Vanish", "After"});
    recorder->hook = [archer](const std::string& name) {
        if (name == "Vanish") {
            engine::Destroy(archer);
        }
    };
    AnimatorController controller;
    engine::AnimationClip clip("Fade");
    clip.AnimateRotation("Arm", {{0, 0}, {1, 60}});
    // One "After" shares the time of "Vanish" and the other comes later, so the test covers the
    // rest of the same moment as well as the rest of the frame.
    clip.AddEvent(0.1f, "Vanish").AddEvent(0.1f, "After").AddEvent(0.2f, "After");
    AddStateOf(controller, std::move(clip), false);
    Animate(archer, std::move(controller));

    // The Ref can be asked after the arm is gone, while the raw `arm` pointer would dangle. The
    // recorder and the animator go with the archer, so after the next frame only this Ref and the
    // fixture's own log may be read.
    engine::Ref<GameObject> armRef(arm);
    Animator* animator = archer->GetComponent<Animator>();
    animator->SetSpeed(30); // the first frame passes all three events
    RunFrames(1);
    EXPECT_THAT(CallNames(), ElementsAre("Vanish")) << "nothing runs after the destroy";
    EXPECT_EQ(armRef.Get(), nullptr) << "gone at the end of the frame";
    RunFrames(2);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AnimatorEventTest, AHandlerMayChangeParametersOrPlayAnotherState) {
    AnimatorController controller;
    controller.AddParameter(AnimatorParameter::Trigger("moveend"));
    AddStateOf(controller, TimedClip("Walk", 1, {{0.1f, "Arrive"}, {0.2f, "Late"}}), true);
    AddStateOf(controller, TimedClip("Attack", 1, {{0, "AttackStart"}}), true);
    AddStateOf(controller, TimedClip("Idle", 1, {{0, "IdleStart"}}), true);
    controller.AddTransition(
        AnimatorTransition::Between("Walk", "Attack").When(AnimatorCondition::TriggerSet("moveend")));
    GameObject* axeman = Create("Axeman");
    animtest::EventRecorder* recorder = Record(axeman, {"Arrive", "Late", "AttackStart", "IdleStart"});
    Animator* animator = Animate(axeman, std::move(controller));
    recorder->hook = [animator](const std::string& name) {
        if (name == "Arrive") {
            animator->SetTrigger("moveend");
        }
    };
    animator->SetSpeed(18); // 0.3 s a frame
    // The frame's 0.3 s is 0.1 s of Walk up to "Arrive", then the cut, then 0.2 s of Attack, whose
    // clip lasts 1 s.
    RunFrames(1);
    EXPECT_THAT(CallNames(), ElementsAre("Arrive", "AttackStart"))
        << "the trigger is taken at the event's point; Walk's later event never comes";
    EXPECT_EQ(animator->CurrentStateName(), "Attack");
    EXPECT_NEAR(animator->NormalizedTime(), 0.2, 1e-4);

    calls.clear();
    recorder->hook = [animator](const std::string& name) {
        if (name == "Arrive") {
            animator->Play("Idle");
        }
    };
    animator->Play("Walk");
    RunFrames(1);
    EXPECT_THAT(CallNames(), ElementsAre("Arrive")) << "Play ends the pass; Late is not called";
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // Idle's event at time 0 comes only now. After Play the rest of the running frame is dropped,
    // whereas a transition hands it to the next state.
    RunFrames(1);
    EXPECT_THAT(CallNames(), ElementsAre("Arrive", "IdleStart"));
}

TEST_F(AnimatorEventTest, AHandlerThatDisablesTheAnimatorFreezesItWhereItStands) {
    GameObject* archer = Create("Archer");
    animtest::EventRecorder* recorder = Record(archer, {"Draw", "Loose"});
    Animator* animator = Looper(archer, 1, {{0.1f, "Draw"}, {0.2f, "Loose"}});
    recorder->hook = [animator](const std::string& name) {
        if (name == "Draw") {
            animator->SetEnabled(false);
        }
    };
    animator->SetSpeed(18);
    RunFrames(3);
    EXPECT_THAT(CallNames(), ElementsAre("Draw"));
    recorder->hook = nullptr;
    animator->SetEnabled(true);
    // Time goes from 0.1 s to 0.4 s and passes "Loose" at 0.2 s. "Draw" lies on the very point of
    // resumption and must not be called a second time.
    RunFrames(1);
    EXPECT_THAT(CallNames(), ElementsAre("Draw", "Loose")) << "it goes on from the disabling event";
}

TEST_F(AnimatorEventTest, AnExceptionInAHandlerIsReportedAndTheAnimatorGoesOn) {
    GameObject* mage = Create("Mage");
    animtest::EventRecorder* recorder = Record(mage, {"DelayAttack", "AttackAnimEnd"});
    // The recorder logs a call even when its hook throws, which is why DelayAttack still stands in
    // the names checked below.
    recorder->hook = [](const std::string& name) {
        if (name == "DelayAttack") {
            throw std::runtime_error("no staff");
        }
    };
    Looper(mage, 1, {{0.1f, "DelayAttack"}, {0.2f, "AttackAnimEnd"}});
    RunFrames(15);
    EXPECT_TRUE(LogContains("exception in animation event DelayAttack"));
    EXPECT_TRUE(LogContains("no staff"));
    EXPECT_THAT(CallNames(), ElementsAre("DelayAttack", "AttackAnimEnd"));
}

TEST_F(AnimatorEventTest, ComponentsThatThePoseSwitchesOnMayChangeTheAnimator) {
    GameObject* player = Create("Player");
    GameObject* weapon = Create("Weapon", player);
    // Off from the start, so that adding the probe does not fire onEnable yet; the swap has to
    // come from the animator's own writing of the pose.
    weapon->SetActive(false);
    AnimatorController controller;
    AnimationClip throwClip("Throw");
    throwClip.AnimateActive("Weapon", {{0, false}, {0.5f, true}});
    AddStateOf(controller, std::move(throwClip), false);
    AddStateOf(controller, TimedClip("Idle", 1), true);
    controller.AddTransition(AnimatorTransition::Between("Throw", "Idle").WithExitTime(1));
    Animator* animator = Animate(player, std::move(controller));

    // Switched on by the throw's last pose, as the throw ends, the weapon swaps the player's controller.
    AnimatorController swapped;
    AddStateOf(swapped, TimedClip("Hold", 1), true);
    auto swappedController = std::make_shared<const AnimatorController>(std::move(swapped));
    enginetest::ProbeHooks hooks;
    // The probe may be called when the animator is already gone, so the hook keeps a Ref and tests
    // it. It also shares ownership of the controller, which outlives this scope with it.
    hooks.onEnable = [ref = engine::Ref<Animator>(animator), swappedController] {
        if (ref) {
            ref->SetController(swappedController);
        }
    };
    weapon->AddComponent<enginetest::Probe>(lifecycle, "Weapon", hooks);
    animator->SetSpeed(60);
    // One frame plays 1 s, so the throw's end, the swap and the exit to Idle all fall into the
    // same pass.
    RunFrames(1);
    EXPECT_TRUE(weapon->ActiveSelf());
    EXPECT_EQ(animator->CurrentStateName(), "Hold") << "not the Idle of the old controller";
    RunFrames(1);
    EXPECT_TRUE(animator->IsInState("Hold"));
}

TEST_F(AnimatorEventTest, AComponentThatThePoseSwitchesMayRebindTheAnimatorWhileThePoseIsWritten) {
    GameObject* player = Create("Player");
    GameObject* weapon = Create("Weapon", player);
    GameObject* shield = Create("Shield", player);
    AnimatorController controller;
    AnimationClip blink("Blink");
    blink.AnimateActive("Weapon", {{0, false}, {0.5f, true}});
    blink.AnimateActive("Shield", {{0, true}, {0.5f, false}});
    blink.AnimateRotation("", {{0, 0}, {1, 90}});
    AddStateOf(controller, std::move(blink), true);
    Animator* animator = Animate(player, std::move(controller));
    enginetest::ProbeHooks hooks;
    hooks.onEnable = [ref = engine::Ref<Animator>(animator)] {
        if (ref) {
            ref->Rebind();
        }
    };
    // Switching off rebinds too, which happens on the first frame and again when the loop starts
    // over at 1 s.
    hooks.onDisable = hooks.onEnable;
    weapon->AddComponent<enginetest::Probe>(lifecycle, "Weapon", hooks);
    RunFrames(30);
    EXPECT_TRUE(weapon->ActiveSelf());
    EXPECT_FALSE(shield->ActiveSelf()) << "the pose is written on after the rebind";
    // Half of the 90 degrees after 0.5 s. A rebind that reset the playback time would leave the
    // angle behind.
    EXPECT_NEAR(player->GetTransform().LocalEulerZ(), 45, 1e-3);
    RunFrames(45);
    EXPECT_FALSE(weapon->ActiveSelf());
    EXPECT_NEAR(player->GetTransform().LocalEulerZ(), 22.5, 1e-3);
    // One call comes from adding the probe to the active weapon and one from the key at 0.5 s. The
    // run ends at 1.25 s, before that key comes round again at 1.5 s.
    EXPECT_EQ(std::count(lifecycle.begin(), lifecycle.end(), "Weapon.OnEnable"), 2);
}
