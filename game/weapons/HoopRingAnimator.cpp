/*
 * Builds the ring's state machine in code and shares one immutable controller among the rings.
 * Build makes the clips from scale keys and events, hands them to the controller, then adds states
 * that refer to them by name and the transitions between those states. The constructor passes the
 * shared controller to the base animator.
 */
#include "game/weapons/HoopRingAnimator.h"

#include "engine/anim/AnimatorController.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimatorParameter;
using engine::AnimatorTransition;
using engine::Vec2;

engine::AnimatorController Build() {
    AnimationClip open("Open");
    // Overshoots before settling: with OpenSeconds at 0.25 the scale reaches 1.1 at 0.175 s and
    // comes back to 1 at 0.25 s.
    open.AnimateScale("", {{0.0f, Vec2{0, 0}},
                           {HoopRingAnimator::OpenSeconds * 0.7f, Vec2{1.1f, 1.1f}},
                           {HoopRingAnimator::OpenSeconds, Vec2{1, 1}}});
    AnimationClip idle("Idle");
    // The first and last keys are equal, so the loop restarts without a jump.
    idle.AnimateScale("", {{0.0f, Vec2{1, 1}}, {0.4f, Vec2{1.04f, 1.04f}}, {0.8f, Vec2{1, 1}}});
    AnimationClip end("End");
    end.AnimateScale("", {{0.0f, Vec2{1, 1}}, {HoopRingAnimator::EndSeconds, Vec2{0, 0}}});
    end.AddEvent(0, "StartEnd");
    end.AddEvent(HoopRingAnimator::EndSeconds, "RestoreEnd");
    AnimationClip brk("Break");
    brk.AnimateScale("", {{0.0f, Vec2{1, 1}}, {HoopRingAnimator::BreakSeconds, Vec2{1.15f, 0.9f}}});
    brk.AddEvent(HoopRingAnimator::BreakSeconds, "BreakEnd");

    engine::AnimatorController controller;
    controller.AddParameter(AnimatorParameter::Trigger("End"))
        .AddParameter(AnimatorParameter::Trigger("Break"));
    // The clips are moved into the controller, so the local ones must not be used after this loop;
    // the states below find them by name.
    for (AnimationClip* clip : {&open, &idle, &end, &brk}) {
        controller.AddClip(std::move(*clip));
    }
    controller.AddState({"Open", "Open", 1, false})
        .AddState({"Idle", "Idle", 1, true})
        .AddState({"End", "End", 1, false})
        .AddState({"Break", "Break", 1, false});
    controller.SetEntryState("Open");
    // Exit time 1 is the full length of the Open clip, so Idle needs no trigger.
    controller.AddTransition(AnimatorTransition::Between("Open", "Idle").WithExitTime(1))
        .AddTransition(AnimatorTransition::FromAnyState("End").When(AnimatorCondition::TriggerSet("End")))
        .AddTransition(
            AnimatorTransition::FromAnyState("Break").When(AnimatorCondition::TriggerSet("Break")));
    return controller;
}

} // namespace

HoopRingAnimator::HoopRingAnimator() : engine::Animator(Controller()) {}

std::shared_ptr<const engine::AnimatorController> HoopRingAnimator::Controller() {
    // Built on the first call and kept for the program's life; a local static is initialised once
    // even when several threads arrive together.
    static const auto controller = std::make_shared<const engine::AnimatorController>(Build());
    return controller;
}
