#include "game/roles/HumanoidAnimations.h"

#include <string>

#include "engine/anim/AnimatorController.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorParameter;
using engine::AnimatorTransition;

constexpr const char* HeadPath = "Body/Head";
constexpr const char* ArmF1Path = "Body/Upper/ArmF1";
constexpr const char* ArmF2Path = "Body/Upper/ArmF1/ArmF2";
constexpr const char* ArmB1Path = "Body/ArmB1";
constexpr const char* ArmB2Path = "Body/ArmB1/ArmB2";

// Local rotations, in degrees, of the parts the clips turn.
struct ArmPose {
    float upper;
    float fore;
};

// The throwing arm of each model at rest, as the templates pose it, and the back arm of every model.
constexpr ArmPose SpearArmRest{150.0f, -90.5f};
constexpr ArmPose OtherModelArmRest{90.0f, -90.0f};
constexpr ArmPose BackArmRest{-40.0f, 49.0f};
// The gunners hold the gun out at shoulder height, its barrel along the aiming part's x axis.
constexpr ArmPose ShoulderedGunArmRest{-15.0f, 45.7f};

// How the throwing arm moves in a throw: wind-up, release, follow-through, relative to its rest pose.
struct ThrowSwing {
    ArmPose windUp;
    ArmPose release;
    ArmPose followThrough;
};
constexpr ThrowSwing OverarmSwing{{25.0f, -12.5f}, {-40.0f, 30.5f}, {-70.0f, 65.5f}};
constexpr ThrowSwing SideArmSwing{{20.0f, -5.0f}, {-30.0f, 10.0f}, {-60.0f, 20.0f}};

constexpr float WindUpTime = 0.08f;
constexpr float FollowThroughTime = 0.24f;

void HoldArm(AnimationClip& clip, const char* upperPath, const char* forePath, ArmPose pose) {
    clip.AnimateRotation(upperPath, AnimationCurve<float>{{0.0f, pose.upper}});
    clip.AnimateRotation(forePath, AnimationCurve<float>{{0.0f, pose.fore}});
}

AnimationClip IdleClip(ArmPose throwingArm) {
    AnimationClip clip("Idle");
    clip.AnimateRotation(HeadPath, {{0.0f, 0.0f}, {1.0f, -4.0f}, {2.0f, 0.0f}});
    clip.AnimateRotation(
        ArmB1Path, {{0.0f, BackArmRest.upper}, {1.0f, BackArmRest.upper + 6}, {2.0f, BackArmRest.upper}});
    clip.AnimateRotation(ArmB2Path,
                         {{0.0f, BackArmRest.fore}, {1.0f, BackArmRest.fore + 6}, {2.0f, BackArmRest.fore}});
    HoldArm(clip, ArmF1Path, ArmF2Path, throwingArm);
    return clip;
}

// The player holds a press: the free arm points ahead and the head follows the aim.
AnimationClip AimClip(ArmPose throwingArm) {
    AnimationClip clip("Aim");
    clip.AnimateRotation(HeadPath, {{0.0f, -3.0f}});
    HoldArm(clip, ArmB1Path, ArmB2Path, {BackArmRest.upper + 15, BackArmRest.fore - 29});
    HoldArm(clip, ArmF1Path, ArmF2Path, throwingArm);
    clip.SetLength(1.0f);
    return clip;
}

AnimationClip AttackClip(ArmPose rest, const ThrowSwing& swing, bool withThrowEvents) {
    AnimationClip clip("Attack");
    const float end = HumanoidAnimations::AttackLength;
    const float release = HumanoidAnimations::ReleaseTime;
    clip.AnimateRotation(ArmF1Path, {{0.0f, rest.upper},
                                     {WindUpTime, rest.upper + swing.windUp.upper},
                                     {release, rest.upper + swing.release.upper},
                                     {FollowThroughTime, rest.upper + swing.followThrough.upper},
                                     {end, rest.upper}});
    clip.AnimateRotation(ArmF2Path, {{0.0f, rest.fore},
                                     {WindUpTime, rest.fore + swing.windUp.fore},
                                     {release, rest.fore + swing.release.fore},
                                     {FollowThroughTime, rest.fore + swing.followThrough.fore},
                                     {end, rest.fore}});
    clip.AnimateRotation(
        ArmB1Path, {{0.0f, BackArmRest.upper}, {release, BackArmRest.upper - 35}, {end, BackArmRest.upper}});
    clip.AnimateRotation(
        ArmB2Path, {{0.0f, BackArmRest.fore}, {release, BackArmRest.fore - 19}, {end, BackArmRest.fore}});
    if (withThrowEvents) {
        clip.AddEvent(release, "DelayAttack");
        clip.AddEvent(end, "CastAnimPlayEnd");
    }
    clip.SetLength(end);
    return clip;
}

// A flinch: the head snaps back and the free arm flies up; the face comes back at the end.
AnimationClip HitClip() {
    AnimationClip clip("Hit");
    clip.AnimateRotation(HeadPath, {{0.0f, 0.0f}, {0.08f, 14.0f}, {0.35f, 0.0f}});
    clip.AnimateRotation(
        ArmB1Path, {{0.0f, BackArmRest.upper}, {0.1f, BackArmRest.upper + 35}, {0.35f, BackArmRest.upper}});
    clip.AnimateRotation(
        ArmB2Path, {{0.0f, BackArmRest.fore}, {0.1f, BackArmRest.fore + 31}, {0.35f, BackArmRest.fore}});
    clip.AddEvent(0.35f, "RestoreFace");
    return clip;
}

// The player lost: both arms up, waving.
AnimationClip SuccessClip(ArmPose throwingArm) {
    AnimationClip clip("Success");
    clip.AnimateRotation(HeadPath, {{0.0f, 6.0f}, {0.3f, -6.0f}, {0.6f, 6.0f}});
    clip.AnimateRotation(ArmB1Path, {{0.0f, 60.0f}, {0.3f, 85.0f}, {0.6f, 60.0f}});
    clip.AnimateRotation(ArmB2Path, {{0.0f, 30.0f}, {0.3f, 60.0f}, {0.6f, 30.0f}});
    clip.AnimateRotation(
        ArmF1Path,
        {{0.0f, throwingArm.upper - 40}, {0.3f, throwingArm.upper - 20}, {0.6f, throwingArm.upper - 40}});
    clip.AnimateRotation(ArmF2Path, {{0.0f, throwingArm.fore + 40}});
    return clip;
}

void AddParameters(AnimatorController& controller) {
    controller.AddParameter(AnimatorParameter::Trigger("hit"))
        .AddParameter(AnimatorParameter::Int("success"))
        .AddParameter(AnimatorParameter::Trigger("attack"))
        .AddParameter(AnimatorParameter::Int("idle"))
        .AddParameter(AnimatorParameter::Int("attackend", 1))
        .AddParameter(AnimatorParameter::Trigger("moveend"))
        .AddParameter(AnimatorParameter::Trigger("getup"))
        .AddParameter(AnimatorParameter::Int("move"))
        .AddParameter(AnimatorParameter::Int("rider"));
}

AnimatorController Build(ArmPose throwingArm, const ThrowSwing& swing, bool isPlayer) {
    AnimatorController controller;
    AddParameters(controller);
    controller.AddClip(IdleClip(throwingArm))
        .AddClip(AttackClip(throwingArm, swing, isPlayer))
        .AddClip(HitClip())
        .AddClip(SuccessClip(throwingArm));
    controller.AddState({"Idle", "Idle", 1, true})
        .AddState({"Attack", "Attack", 1, false})
        .AddState({"Hit", "Hit", 1, false})
        .AddState({"Success", "Success", 1, true});
    controller.AddTransition(
        AnimatorTransition::FromAnyState("Success").When(AnimatorCondition::IntEquals("success", 1)));
    controller
        .AddTransition(
            AnimatorTransition::Between("Idle", "Attack").When(AnimatorCondition::TriggerSet("attack")))
        .AddTransition(AnimatorTransition::Between("Idle", "Hit").When(AnimatorCondition::TriggerSet("hit")))
        .AddTransition(AnimatorTransition::Between("Attack", "Idle").WithExitTime(1))
        .AddTransition(AnimatorTransition::Between("Hit", "Idle").WithExitTime(1));
    if (isPlayer) {
        controller.AddClip(AimClip(throwingArm)).AddState({"Aim", "Aim", 1, true});
        controller
            .AddTransition(
                AnimatorTransition::Between("Idle", "Aim").When(AnimatorCondition::IntEquals("idle", 1)))
            .AddTransition(
                AnimatorTransition::Between("Aim", "Idle").When(AnimatorCondition::IntEquals("idle", 0)))
            .AddTransition(
                AnimatorTransition::Between("Aim", "Attack").When(AnimatorCondition::TriggerSet("attack")))
            .AddTransition(
                AnimatorTransition::Between("Aim", "Hit").When(AnimatorCondition::TriggerSet("hit")));
    } else {
        controller.AddTransition(
            AnimatorTransition::Between("Attack", "Hit").When(AnimatorCondition::TriggerSet("hit")));
    }
    controller.SetEntryState("Idle");
    return controller;
}

} // namespace

std::shared_ptr<const engine::AnimatorController> HumanoidAnimations::Find(std::string_view name) {
    static const auto enemy =
        std::make_shared<const AnimatorController>(Build(SpearArmRest, OverarmSwing, false));
    static const auto player =
        std::make_shared<const AnimatorController>(Build(SpearArmRest, OverarmSwing, true));
    static const auto otherModel =
        std::make_shared<const AnimatorController>(Build(OtherModelArmRest, SideArmSwing, true));
    if (name == Enemy) {
        return enemy;
    }
    if (name == Player) {
        return player;
    }
    if (name == PlayerOtherModel) {
        return otherModel;
    }
    if (name == Gunner) {
        static const auto gunner =
            std::make_shared<const AnimatorController>(Build(ShoulderedGunArmRest, OverarmSwing, false));
        return gunner;
    }
    return nullptr;
}
