/*
 * Describes the idle and break animations in code and joins them into one state machine. The
 * animators share that single controller through a const pointer, so a change made here reaches
 * each of them.
 */
#include "game/weapons/ProtectAnimator.h"

#include "engine/anim/AnimatorController.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimatorParameter;
using engine::AnimatorTransition;
using engine::Vec2;

constexpr const char* Picture = "Sprite";

engine::AnimatorController BuildProtectController() {
    AnimationClip idle("Idle");
    // The first and last keys are equal, so the loop starts again without a jump.
    idle.AnimateScale(Picture, {{0.0f, Vec2{1, 1}}, {0.6f, Vec2{1.03f, 0.98f}}, {1.2f, Vec2{1, 1}}});
    AnimationClip brk("Break");
    // With BreakSeconds at 0.4 the swell peaks at 0.12 s and the shrink takes the other 0.28 s.
    brk.AnimateScale(Picture, {{0.0f, Vec2{1, 1}},
                               {ProtectAnimator::BreakSeconds * 0.3f, Vec2{1.2f, 1.2f}},
                               {ProtectAnimator::BreakSeconds, Vec2{0, 0}}});

    engine::AnimatorController controller;
    controller.AddParameter(AnimatorParameter::Trigger("Break"));
    controller.AddClip(std::move(idle));
    controller.AddClip(std::move(brk));
    controller.AddState({"Idle", "Idle", 1, true}).AddState({"Break", "Break", 1, false});
    controller.SetEntryState("Idle");
    controller.AddTransition(
        AnimatorTransition::FromAnyState("Break").When(AnimatorCondition::TriggerSet("Break")));
    return controller;
}

} // namespace

ProtectAnimator::ProtectAnimator() : engine::Animator(Controller()) {}

std::shared_ptr<const engine::AnimatorController> ProtectAnimator::Controller() {
    // Built on the first call, then kept for later ones.
    static const auto controller =
        std::make_shared<const engine::AnimatorController>(BuildProtectController());
    return controller;
}
