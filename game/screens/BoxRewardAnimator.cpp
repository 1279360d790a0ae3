/*
 * Builds three animation controllers in code, each with a single clip and one state named after
 * it, and chooses between them by name. The first call to Find builds all three. The clips also
 * carry the events that move the reward box on, so the event names and times here belong to its
 * flow of control, not just to its looks.
 */
#include "game/screens/BoxRewardAnimator.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Vec2;

// Clip times, in seconds.
constexpr float OpenEventTime = 0.8f;
constexpr float CellMiddleTime = 1.1f;
constexpr float CellEndTime = 1.3f;

AnimatorController OneClip(AnimationClip clip, bool loop) {
    AnimatorController controller;
    // Copied before the clip is moved into the controller, because the state and the entry state
    // still need the name.
    const std::string name = clip.Name();
    controller.AddClip(std::move(clip));
    controller.AddState({name, name, 1, loop});
    controller.SetEntryState(name);
    return controller;
}

AnimationClip OpenClip() {
    AnimationClip clip("Open");
    clip.AnimateScale("", {{0.0f, Vec2{0.2f, 0.2f}},
                           {0.25f, Vec2{1.15f, 1.15f}},
                           {0.35f, Vec2{0.95f, 0.95f}},
                           {0.45f, Vec2{1, 1}}});
    // The lid turns about its left end, which stays on the chest's back edge.
    clip.AnimatePosition(
        "Lid",
        {{0.45f, Vec2{0, 0}}, {0.55f, Vec2{-28, 77}}, {0.65f, Vec2{-110, 120}}, {0.72f, Vec2{-89, 116}}});
    // The position offsets above follow from these angles for a left end 120 units from the lid's
    // origin: at 40 degrees, 120 * (cos 40 - 1) is about -28 and 120 * sin 40 about 77. A changed
    // angle needs a new offset, or the hinge slips.
    clip.AnimateRotation("Lid", {{0.45f, 0.0f}, {0.55f, 40.0f}, {0.65f, 85.0f}, {0.72f, 75.0f}});
    clip.AddEvent(OpenEventTime, "OpenAnimEnd");
    return clip;
}

// The flying weapon starts in the box's mouth (its parent's origin) and ends over the row of landed icons.
AnimationClip CellClip() {
    AnimationClip clip("Fly");
    const float middle = CellMiddleTime;
    // It rises by 0.3 s, hangs at 300 until 0.85 s, then drops 940 units in 0.25 s.
    clip.AnimatePosition(
        "", {{0.0f, Vec2{0, 0}}, {0.3f, Vec2{0, 300}}, {0.85f, Vec2{0, 300}}, {middle, Vec2{0, -640}}});
    clip.AnimateScale("", {{0.0f, Vec2{0.2f, 0.2f}},
                           {0.3f, Vec2{1.5f, 1.5f}},
                           {0.4f, Vec2{1.3f, 1.3f}},
                           {0.85f, Vec2{1.3f, 1.3f}},
                           {middle, Vec2{0.5f, 0.5f}}});
    clip.AnimateRotation("", {{0.0f, -40.0f}, {0.3f, 0.0f}});
    // The icon vanishes at the very time of the "PlayAnimMiddle" event, when the landed icon takes
    // its place in the row.
    clip.AnimateActive("CellIcon", {{0.0f, true}, {middle, false}});
    clip.AddEvent(middle, "PlayAnimMiddle");
    clip.AddEvent(CellEndTime, "PlayAnimEnd");
    return clip;
}

AnimationClip PulseClip() {
    AnimationClip clip("Pulse");
    // The first and last keys are equal, so the loop has no jump.
    clip.AnimateScale("", {{0.0f, Vec2{1, 1}}, {0.4f, Vec2{1.08f, 1.08f}}, {0.8f, Vec2{1, 1}}});
    return clip;
}

} // namespace

std::shared_ptr<const engine::AnimatorController> BoxRewardAnimator::Find(std::string_view name) {
    static const auto open = std::make_shared<const AnimatorController>(OneClip(OpenClip(), false));
    static const auto cell = std::make_shared<const AnimatorController>(OneClip(CellClip(), false));
    static const auto pulse = std::make_shared<const AnimatorController>(OneClip(PulseClip(), true));
    if (name == Open) {
        return open;
    }
    if (name == Cell) {
        return cell;
    }
    if (name == Pulse) {
        return pulse;
    }
    return nullptr;
}

void BoxRewardAnimator::SetControllerName(const std::string& name) {
    auto controller = Find(name);
    if (controller == nullptr) {
        engine::Log::Error("no reward box animation controller named {}", name);
    }
    // Kept for an unknown name too, so ControllerName can name a controller that was not found.
    _controllerName = name;
    SetController(std::move(controller));
}
