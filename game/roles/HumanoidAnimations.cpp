/*
 * Builds in code the animator controllers for the humanoid figures: rotation curves per body part,
 * timed events, and the states and transitions that choose between clips. Rest poses and swing
 * offsets feed the clip functions, whose clips Build (throwers and gunners) and BuildSwordman
 * (sword bearers) join into a controller. Find is the way in from outside; it builds a controller
 * once and hands the same read-only object to every caller. Clips and states are tied together by
 * name strings, and game code drives the result through parameters and hears back through events.
 */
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

// The front arm hangs under Body/Upper, while the head, the back arm and the legs hang directly
// under Body. A turn of Upper therefore carries the front arm and none of the other parts listed
// here.
constexpr const char* HeadPath = "Body/Head";
constexpr const char* ArmF1Path = "Body/Upper/ArmF1";
constexpr const char* ArmF2Path = "Body/Upper/ArmF1/ArmF2";
constexpr const char* ArmB1Path = "Body/ArmB1";
constexpr const char* ArmB2Path = "Body/ArmB1/ArmB2";
constexpr const char* LegF1Path = "Body/LegF1";
constexpr const char* LegB1Path = "Body/LegB1";
// These two repeat the thigh angles of LegsRest further down (20 and -18); change both places
// together, or the arrival crouch starts and ends in another stance than the sword bearers' rest.
constexpr float LegF1Rest = 20.0f;
constexpr float LegB1Rest = -18.0f;

// Local rotations, in degrees, of the parts the clips turn.
struct ArmPose {
    // The forearm is a child of the upper arm, so its angle adds to the upper one: 150 and -90.5
    // put the forearm at 59.5 degrees in the axes of the upper arm's parent.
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
    // Offsets in degrees that AttackClip adds to the rest pose, so one swing can serve several
    // rest poses.
    ArmPose windUp;
    ArmPose release;
    ArmPose followThrough;
};
// On the spear arm's rest of 150 and -90.5 this gives 175 and -103 at the wind-up, 110 and -60 at
// the release, 80 and -25 at the follow-through: the arm comes down while the elbow opens.
constexpr ThrowSwing OverarmSwing{{25.0f, -12.5f}, {-40.0f, 30.5f}, {-70.0f, 65.5f}};
// On the other model's rest of 90 and -90 the upper arm goes 110, 60, 30 and the forearm -95, -80,
// -70, so the elbow opens far less than in the overarm throw.
constexpr ThrowSwing SideArmSwing{{20.0f, -5.0f}, {-30.0f, 10.0f}, {-60.0f, 20.0f}};

// Seconds from the start of the throw. AttackClip lists its keys in time order, so ReleaseTime
// must stay between these two values and AttackLength must come after the second.
constexpr float WindUpTime = 0.08f;
constexpr float FollowThroughTime = 0.24f;

// A single key at time 0 keeps the arm in one pose for the whole clip.
void HoldArm(AnimationClip& clip, const char* upperPath, const char* forePath, ArmPose pose) {
    clip.AnimateRotation(upperPath, AnimationCurve<float>{{0.0f, pose.upper}});
    clip.AnimateRotation(forePath, AnimationCurve<float>{{0.0f, pose.fore}});
}

// The first and last keys of each moving curve are equal, so the looping state repeats without a
// jump. The throwing arm is a parameter because each model rests it differently; the sword bearers
// pass their ready pose.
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
    // From the back arm's rest of -40 and 49 this comes to -25 and 20, a straighter elbow than at
    // rest.
    HoldArm(clip, ArmB1Path, ArmB2Path, {BackArmRest.upper + 15, BackArmRest.fore - 29});
    HoldArm(clip, ArmF1Path, ArmF2Path, throwingArm);
    // Each curve here has just its key at 0, so the keys give the loop no duration and it has to
    // be set.
    clip.SetLength(1.0f);
    return clip;
}

// The throw starts and ends at the rest pose, so it joins on to Idle, which holds the same arm
// pose. Without the events the clip is motion alone, and nothing in it reports the release or the
// end.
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
    // The back arm swings against the throw, from -40 to -75 at the release, and is back at rest
    // by the end.
    clip.AnimateRotation(
        ArmB1Path, {{0.0f, BackArmRest.upper}, {release, BackArmRest.upper - 35}, {end, BackArmRest.upper}});
    clip.AnimateRotation(
        ArmB2Path, {{0.0f, BackArmRest.fore}, {release, BackArmRest.fore - 19}, {end, BackArmRest.fore}});
    // The first event falls on the release key, so it comes when the arm is in its release pose.
    // Moving ReleaseTime moves the pose and the event together.
    if (withThrowEvents) {
        clip.AddEvent(release, "DelayAttack");
        clip.AddEvent(end, "CastAnimPlayEnd");
    }
    clip.SetLength(end);
    return clip;
}

// A flinch: the head snaps back and the free arm flies up; the face comes back at the end.
AnimationClip HitClip() {
    // The curves leave out the legs and the front arm, which lets SwordHitClip add its own for
    // them.
    AnimationClip clip("Hit");
    clip.AnimateRotation(HeadPath, {{0.0f, 0.0f}, {0.08f, 14.0f}, {0.35f, 0.0f}});
    clip.AnimateRotation(
        ArmB1Path, {{0.0f, BackArmRest.upper}, {0.1f, BackArmRest.upper + 35}, {0.35f, BackArmRest.upper}});
    clip.AnimateRotation(
        ArmB2Path, {{0.0f, BackArmRest.fore}, {0.1f, BackArmRest.fore + 31}, {0.35f, BackArmRest.fore}});
    // Both events share the time of the last pose key, when head and arm are back at rest. A
    // flinch cut short by Success does not reach that point.
    clip.AddEvent(0.35f, "RestoreFace");
    clip.AddEvent(0.35f, "HitAnimEnd");
    return clip;
}

// An enemy lands after its arrival (walking in, rising or dropping): a short crouch with the legs, then the
// fight may start.
AnimationClip ArriveClip() {
    AnimationClip clip("Arrive");
    // The front thigh goes from 20 to 38 and back, the rear one from -18 to -32 and back, so the
    // legs spread and close again by 0.3 s, when the event reports the landing.
    clip.AnimateRotation(LegF1Path, {{0.0f, LegF1Rest}, {0.12f, LegF1Rest + 18}, {0.3f, LegF1Rest}});
    clip.AnimateRotation(LegB1Path, {{0.0f, LegB1Rest}, {0.12f, LegB1Rest - 14}, {0.3f, LegB1Rest}});
    clip.AddEvent(0.3f, "MoveEndHandler");
    clip.SetLength(0.3f);
    return clip;
}

// The player lost: both arms up, waving.
AnimationClip SuccessClip(ArmPose throwingArm) {
    // The back arm gets fixed angles, but the front arm moves relative to the rest pose passed in:
    // a spear arm at 150 waves between 110 and 130, a sword arm at 70 between 30 and 50.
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

// Triggers mark single happenings, while the ints that transitions read act as flags compared with
// 0 or 1.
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

// The isPlayer flag decides two things: whether the throw carries its events, and whether the
// controller gets the Aim state or the Arrive state.
AnimatorController Build(ArmPose throwingArm, const ThrowSwing& swing, bool isPlayer) {
    AnimatorController controller;
    AddParameters(controller);
    controller.AddClip(IdleClip(throwingArm))
        .AddClip(AttackClip(throwingArm, swing, isPlayer))
        .AddClip(HitClip())
        .AddClip(SuccessClip(throwingArm));
    // The first string names the state and the second the clip it plays; the final flag makes it
    // loop.
    controller.AddState({"Idle", "Idle", 1, true})
        .AddState({"Attack", "Attack", 1, false})
        .AddState({"Hit", "Hit", 1, false})
        .AddState({"Success", "Success", 1, true});
    // No transition leads out of Success, so once this flag is 1 the figure goes on waving.
    controller.AddTransition(
        AnimatorTransition::FromAnyState("Success").When(AnimatorCondition::IntEquals("success", 1)));
    // Attack and Hit carry no condition on their way back: they return to Idle by themselves once
    // the clip has played through.
    controller
        .AddTransition(
            AnimatorTransition::Between("Idle", "Attack").When(AnimatorCondition::TriggerSet("attack")))
        .AddTransition(AnimatorTransition::Between("Idle", "Hit").When(AnimatorCondition::TriggerSet("hit")))
        .AddTransition(AnimatorTransition::Between("Attack", "Idle").WithExitTime(1))
        .AddTransition(AnimatorTransition::Between("Hit", "Idle").WithExitTime(1));
    // Aim lasts as long as "idle" is 1. A throw or flinch out of Aim returns to Idle first, and
    // goes on to Aim from there if the flag is still 1. There is no way from Attack to Hit here,
    // so a hit does not cut the player's throw short and its events still come.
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
        // Unlike the player's, this attack can be broken off by a hit. Its clip has no throw
        // events that could be lost.
        controller.AddTransition(
            AnimatorTransition::Between("Attack", "Hit").When(AnimatorCondition::TriggerSet("hit")));
        controller.AddClip(ArriveClip()).AddState({"Arrive", "Arrive", 1, false});
        // Either trigger plays the same landing, so "MoveEndHandler" follows both kinds of
        // arrival.
        controller
            .AddTransition(
                AnimatorTransition::Between("Idle", "Arrive").When(AnimatorCondition::TriggerSet("moveend")))
            .AddTransition(
                AnimatorTransition::Between("Idle", "Arrive").When(AnimatorCondition::TriggerSet("getup")))
            .AddTransition(AnimatorTransition::Between("Arrive", "Idle").WithExitTime(1));
    }
    controller.SetEntryState("Idle");
    return controller;
}

// ---- the sword-bearing enemies ----

constexpr const char* LegF2Path = "Body/LegF1/LegF2";
// Each shin is a child of its thigh, so shin angles are relative to the thigh.
constexpr const char* LegB2Path = "Body/LegB1/LegB2";

// The sword arm: held forward with the blade pointing ahead, raised behind the head, and chopping down with
// the elbow bent, so that the blade crosses the head and then the trunk of a body a shoulder's width ahead
// (the striking line stands that far in front of the player).
constexpr ArmPose SwordReady{70.0f, -70.0f};
// Adding upper arm and forearm gives 0 when ready, 100 when raised and -40 at the cut: the upper
// arm drops 80 degrees during the chop while the forearm turns through 140.
constexpr ArmPose SwordRaised{140.0f, -40.0f};
constexpr ArmPose SwordCut{60.0f, -100.0f};

struct LegPose {
    float frontThigh;
    float frontShin;
    float backThigh;
    float backShin;
};
// The front shin cancels its thigh (20 - 20 = 0), and the rear one ends at -18 + 12 = -6. Clips
// that start or finish standing share this pose so that they join without a jump.
constexpr LegPose LegsRest{20.0f, -20.0f, -18.0f, 12.0f};
constexpr LegPose LegsCrouch{55.0f, -75.0f, 30.0f, -60.0f};
constexpr LegPose LegsTucked{70.0f, -100.0f, 45.0f, -90.0f};

void HoldLegs(AnimationClip& clip, LegPose pose) {
    clip.AnimateRotation(LegF1Path, AnimationCurve<float>{{0.0f, pose.frontThigh}});
    clip.AnimateRotation(LegF2Path, AnimationCurve<float>{{0.0f, pose.frontShin}});
    clip.AnimateRotation(LegB1Path, AnimationCurve<float>{{0.0f, pose.backThigh}});
    clip.AnimateRotation(LegB2Path, AnimationCurve<float>{{0.0f, pose.backShin}});
}

// Legs swing in turn, each shin bending as its leg comes forward; the head bobs with the steps.
AnimationClip WalkClip() {
    // One loop is two steps. The rear shin has the front shin's keys shifted by half a loop: the
    // front one bends to -55 at one and a half steps, the rear one at half a step, each while its
    // thigh swings forward. All times derive from StepLength, so changing it alters the pace and
    // keeps the legs in time.
    AnimationClip clip("Walk");
    const float half = HumanoidAnimations::StepLength;
    const float end = 2 * half;
    clip.AnimateRotation(LegF1Path, {{0.0f, 35.0f}, {half, -20.0f}, {end, 35.0f}});
    clip.AnimateRotation(
        LegF2Path,
        {{0.0f, -10.0f}, {half * 0.5f, -5.0f}, {half, -10.0f}, {half * 1.5f, -55.0f}, {end, -10.0f}});
    clip.AnimateRotation(LegB1Path, {{0.0f, -30.0f}, {half, 25.0f}, {end, -30.0f}});
    clip.AnimateRotation(
        LegB2Path,
        {{0.0f, -10.0f}, {half * 0.5f, -55.0f}, {half, -10.0f}, {half * 1.5f, -5.0f}, {end, -10.0f}});
    clip.AnimateRotation(
        HeadPath, {{0.0f, 0.0f}, {half * 0.5f, -3.0f}, {half, 0.0f}, {half * 1.5f, -3.0f}, {end, 0.0f}});
    HoldArm(clip, ArmF1Path, ArmF2Path, SwordReady);
    HoldArm(clip, ArmB1Path, ArmB2Path, BackArmRest);
    clip.SetLength(end);
    return clip;
}

// Raise the blade behind the head and cut down in front; the cut can hit from "StartAttack" on. Repeats.
AnimationClip SwingClip() {
    // The clip is called "Attack" because the sword bearers' state of that name looks it up so. It
    // begins and ends in the ready pose, which lets the looping state run one swing into the next;
    // SwingLength must exceed CutTime plus CutLength to keep the keys in order.
    AnimationClip clip("Attack");
    const float cut = HumanoidAnimations::CutTime;
    const float end = HumanoidAnimations::SwingLength;
    const float cutEnd = cut + HumanoidAnimations::CutLength;
    clip.AnimateRotation(ArmF1Path, {{0.0f, SwordReady.upper},
                                     {cut, SwordRaised.upper},
                                     {cutEnd, SwordCut.upper},
                                     {end, SwordReady.upper}});
    clip.AnimateRotation(
        ArmF2Path,
        {{0.0f, SwordReady.fore}, {cut, SwordRaised.fore}, {cutEnd, SwordCut.fore}, {end, SwordReady.fore}});
    clip.AnimateRotation(
        ArmB1Path, {{0.0f, BackArmRest.upper}, {cut, BackArmRest.upper + 25}, {end, BackArmRest.upper}});
    clip.AnimateRotation(HeadPath, {{0.0f, 0.0f}, {cut, 5.0f}, {cutEnd, -6.0f}, {end, 0.0f}});
    // Holding the legs here gives a swing that starts in mid-stride a standing pose of its own.
    HoldLegs(clip, LegsRest);
    // The event falls on the raised pose, so the whole downward stroke, from 140 to 60 degrees,
    // comes after it.
    clip.AddEvent(cut, "StartAttack");
    clip.SetLength(end);
    return clip;
}

// The zombie crouches and leaps: it leaves the ledge ("JumpStart") as the legs straighten.
AnimationClip JumpClip() {
    // The crouch is deepest exactly at TakeOffTime, when the event fires, and the legs are
    // straight again 0.1 s later. The clip does not lead on by itself: the controller stays in
    // Jump until "fall" is triggered.
    AnimationClip clip("Jump");
    const float takeOff = HumanoidAnimations::TakeOffTime;
    clip.AnimateRotation(LegF1Path, {{0.0f, LegsRest.frontThigh},
                                     {takeOff, LegsCrouch.frontThigh},
                                     {takeOff + 0.1f, LegsRest.frontThigh}});
    clip.AnimateRotation(
        LegF2Path,
        {{0.0f, LegsRest.frontShin}, {takeOff, LegsCrouch.frontShin}, {takeOff + 0.1f, LegsRest.frontShin}});
    clip.AnimateRotation(
        LegB1Path,
        {{0.0f, LegsRest.backThigh}, {takeOff, LegsCrouch.backThigh}, {takeOff + 0.1f, LegsRest.backThigh}});
    clip.AnimateRotation(
        LegB2Path,
        {{0.0f, LegsRest.backShin}, {takeOff, LegsCrouch.backShin}, {takeOff + 0.1f, LegsRest.backShin}});
    HoldArm(clip, ArmF1Path, ArmF2Path, SwordRaised);
    HoldArm(clip, ArmB1Path, ArmB2Path, {80.0f, 20.0f});
    clip.AddEvent(takeOff, "JumpStart");
    clip.SetLength(takeOff + 0.1f);
    return clip;
}

// In the air: knees tucked, arms up.
AnimationClip FallClip() {
    // A still pose in a looping state, so it lasts for a drop of any length until "getup" is
    // triggered. The length must be set because its keys are all at time 0.
    AnimationClip clip("Fall");
    HoldLegs(clip, LegsTucked);
    HoldArm(clip, ArmF1Path, ArmF2Path, SwordRaised);
    HoldArm(clip, ArmB1Path, ArmB2Path, {80.0f, 20.0f});
    clip.SetLength(0.5f);
    return clip;
}

// Landed: from a crouch back onto its feet.
AnimationClip GetUpClip() {
    // The legs rise from the crouch to rest, while the arms take their ready and rest poses from
    // the first moment.
    AnimationClip clip("GetUp");
    const float end = HumanoidAnimations::GetUpLength;
    clip.AnimateRotation(LegF1Path, {{0.0f, LegsCrouch.frontThigh}, {end, LegsRest.frontThigh}});
    clip.AnimateRotation(LegF2Path, {{0.0f, LegsCrouch.frontShin}, {end, LegsRest.frontShin}});
    clip.AnimateRotation(LegB1Path, {{0.0f, LegsCrouch.backThigh}, {end, LegsRest.backThigh}});
    clip.AnimateRotation(LegB2Path, {{0.0f, LegsCrouch.backShin}, {end, LegsRest.backShin}});
    HoldArm(clip, ArmF1Path, ArmF2Path, SwordReady);
    HoldArm(clip, ArmB1Path, ArmB2Path, BackArmRest);
    clip.SetLength(end);
    return clip;
}

// A hit flinch with the legs and the sword arm held, so that it reads the same from a walk or a swing.
AnimationClip SwordHitClip() {
    // The copy keeps the clip name "Hit" and both closing events, so a sword bearer's flinch
    // reports its end as the others' does.
    AnimationClip clip = HitClip();
    HoldLegs(clip, LegsRest);
    HoldArm(clip, ArmF1Path, ArmF2Path, SwordReady);
    return clip;
}

// The sword bearers share one controller, so it holds the walk and swing as well as the jump, fall
// and landing.
AnimatorController BuildSwordman() {
    AnimatorController controller;
    controller.AddParameter(AnimatorParameter::Trigger("hit"))
        .AddParameter(AnimatorParameter::Int("success"))
        .AddParameter(AnimatorParameter::Trigger("attack"))
        .AddParameter(AnimatorParameter::Int("move"))
        .AddParameter(AnimatorParameter::Trigger("jump"))
        .AddParameter(AnimatorParameter::Trigger("fall"))
        .AddParameter(AnimatorParameter::Trigger("getup"))
        .AddParameter(AnimatorParameter::Int("shield"))
        .AddParameter(AnimatorParameter::Int("status"));
    // IdleClip sets no leg curves, but Walk, Jump and Fall move the legs, so the standing pose is
    // added here.
    AnimationClip idle = IdleClip(SwordReady);
    HoldLegs(idle, LegsRest);
    controller.AddClip(std::move(idle))
        .AddClip(WalkClip())
        .AddClip(SwingClip())
        .AddClip(SwordHitClip())
        .AddClip(SuccessClip(SwordReady))
        .AddClip(JumpClip())
        .AddClip(FallClip())
        .AddClip(GetUpClip());
    // Hit and AttackHit play the same clip. They are separate states because the way back differs:
    // one returns to Idle, the other to Attack.
    controller.AddState({"Idle", "Idle", 1, true})
        .AddState({"Walk", "Walk", 1, true})
        .AddState({"Attack", "Attack", 1, true})
        .AddState({"Hit", "Hit", 1, false})
        .AddState({"AttackHit", "Hit", 1, false})
        .AddState({"Success", "Success", 1, true})
        .AddState({"Jump", "Jump", 1, false})
        .AddState({"Fall", "Fall", 1, true})
        .AddState({"GetUp", "GetUp", 1, false});
    controller.AddTransition(
        AnimatorTransition::FromAnyState("Success").When(AnimatorCondition::IntEquals("success", 1)));
    for (const char* from : {"Idle", "Walk"}) {
        controller
            .AddTransition(
                AnimatorTransition::Between(from, "Attack").When(AnimatorCondition::TriggerSet("attack")))
            .AddTransition(
                AnimatorTransition::Between(from, "Hit").When(AnimatorCondition::TriggerSet("hit")));
    }
    // Attack repeats until a hit, "move" at 1 or success ends it. "move" must therefore be 0 when
    // a swing begins: if it is still 1 from walking, the swing gives way to Walk at once. The drop
    // runs Jump, Fall, GetUp on one trigger each and then enters Attack unasked, so the same holds
    // there.
    controller
        .AddTransition(
            AnimatorTransition::Between("Idle", "Walk").When(AnimatorCondition::IntEquals("move", 1)))
        .AddTransition(
            AnimatorTransition::Between("Walk", "Idle").When(AnimatorCondition::IntEquals("move", 0)))
        .AddTransition(AnimatorTransition::Between("Hit", "Idle").WithExitTime(1))
        // A flinch at the line goes back to swinging; a wolfman that recoiled walks back first.
        .AddTransition(
            AnimatorTransition::Between("Attack", "AttackHit").When(AnimatorCondition::TriggerSet("hit")))
        .AddTransition(AnimatorTransition::Between("AttackHit", "Attack").WithExitTime(1))
        .AddTransition(
            AnimatorTransition::Between("Attack", "Walk").When(AnimatorCondition::IntEquals("move", 1)))
        // The zombie's drop from its ledge.
        .AddTransition(
            AnimatorTransition::Between("Walk", "Jump").When(AnimatorCondition::TriggerSet("jump")))
        .AddTransition(
            AnimatorTransition::Between("Idle", "Jump").When(AnimatorCondition::TriggerSet("jump")))
        .AddTransition(
            AnimatorTransition::Between("Jump", "Fall").When(AnimatorCondition::TriggerSet("fall")))
        .AddTransition(
            AnimatorTransition::Between("Fall", "GetUp").When(AnimatorCondition::TriggerSet("getup")))
        .AddTransition(AnimatorTransition::Between("GetUp", "Attack").WithExitTime(1));
    controller.SetEntryState("Idle");
    return controller;
}

} // namespace

// The first call builds these three controllers whatever name is asked for; later calls return the
// same objects. Since figures share them, they are const, and nothing belonging to a single figure
// can be kept in them.
std::shared_ptr<const engine::AnimatorController> HumanoidAnimations::Find(std::string_view name) {
    static const auto enemy =
        std::make_shared<const AnimatorController>(Build(SpearArmRest, OverarmSwing, false));
    static const auto player =
        std::make_shared<const AnimatorController>(Build(SpearArmRest, OverarmSwing, true));
    // Also a player controller, with Aim and the throw events; only the arm's rest pose and the
    // swing differ.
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
    // Built at the first request for this name, not at the first call of Find.
    if (name == Swordman) {
        static const auto swordman = std::make_shared<const AnimatorController>(BuildSwordman());
        return swordman;
    }
    // The gunner uses the enemies' layout, Arrive included, with the overarm offsets applied to
    // the shouldered pose.
    if (name == Gunner) {
        static const auto gunner =
            std::make_shared<const AnimatorController>(Build(ShoulderedGunArmRest, OverarmSwing, false));
        return gunner;
    }
    // An unknown name gives null, so a caller has to check before using the result.
    return nullptr;
}
