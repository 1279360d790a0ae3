/*
 * Measures what eight animated ragdolls add to an engine frame by timing the same scene with and
 * without animators. Both benchmarks build an equal hierarchy (root, Body, parts) and step it at
 * 1/60 s; the first also gives each root an Animator that plays the two-state controller. Clip
 * paths and object names both come from PartName, which is what ties the tracks to the objects.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

constexpr int RagdollCount = 8;
// At least 2, since the clips move parts 0 and 1 by position. The scene comes to 8 * (root + Body
// + 11 parts) = 104 objects.
constexpr int PartCount = 11;

std::string PartName(int part) {
    return "Part" + std::to_string(part);
}

// A walk that turns every part of a rig and moves two, with an event per lap, and a throw one-shot that the
// walk triggers back and forth.
std::shared_ptr<const engine::AnimatorController> RagdollController() {
    engine::AnimatorController controller;
    controller.AddParameter(engine::AnimatorParameter::Trigger("attack"));
    for (const char* name : {"Walk", "Throw"}) {
        engine::AnimationClip clip(name);
        for (int part = 0; part < PartCount; ++part) {
            // Both ends of the track hold 0, so a repeated lap joins without a jump. Paths start
            // below the object that holds the Animator, so part 3 is "Body/Part3".
            clip.AnimateRotation("Body/" + PartName(part), {{0, 0}, {0.25f, 20}, {0.5f, -20}, {1, 0}});
        }
        clip.AnimatePosition("Body/" + PartName(0), {{0, {0, 0}}, {0.5f, {0, 10}}, {1, {0, 0}}});
        clip.AnimatePosition("Body/" + PartName(1), {{0, {0, 0}}, {0.5f, {5, 0}}, {1, {0, 0}}});
        clip.AddEvent(0.5f, "Step");
        controller.AddClip(std::move(clip));
    }
    controller.AddState({"Walk", "Walk", 1, true}).AddState({"Throw", "Throw", 2, false});
    controller.AddTransition(engine::AnimatorTransition::Between("Walk", "Throw")
                                 .When(engine::AnimatorCondition::TriggerSet("attack")));
    // No condition is set here, so the throw goes back to the walk by its exit time alone.
    controller.AddTransition(engine::AnimatorTransition::Between("Throw", "Walk").WithExitTime(1));
    return std::make_shared<const engine::AnimatorController>(std::move(controller));
}

class StepCounter : public engine::Component, public engine::AnimationEventReceiver {
public:
    StepCounter() {
        RegisterAnimationEvent("Step", [this] { ++steps; });
    }
    int steps = 0;
};

// One engine frame with 8 animated ragdolls of 11 parts (a frame with nothing else to do).
void BM_FrameWithEightAnimatedRagdolls(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine engine;
    const auto controller = RagdollController();
    std::vector<engine::Animator*> animators;
    for (int r = 0; r < RagdollCount; ++r) {
        engine::GameObject* root = engine.GetScene().CreateObject("Ragdoll");
        engine::GameObject* body = engine.GetScene().CreateObject("Body", root);
        for (int part = 0; part < PartCount; ++part) {
            engine.GetScene().CreateObject(PartName(part), body);
        }
        // Added in the still benchmark too, so the two scenes differ by the Animator alone.
        root->AddComponent<StepCounter>();
        animators.push_back(root->AddComponent<engine::Animator>(controller));
    }
    // One frame outside the loop keeps first-frame work out of the timing.
    engine.Frame(1.0 / 60);
    std::uint64_t frame = 0;
    for (auto _ : state) {
        // The count starts at 1, so the first trigger comes on timed frame 90 and then every 1.5 s
        // of game time. Setting the triggers is part of the measured time.
        if (++frame % 90 == 0) {
            for (engine::Animator* animator : animators) {
                animator->SetTrigger("attack");
            }
        }
        engine.Frame(1.0 / 60);
    }
}
BENCHMARK(BM_FrameWithEightAnimatedRagdolls)->Unit(benchmark::kMicrosecond);

// The same frame without animators, the cost of the loop itself.
void BM_FrameWithEightStillRagdolls(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Engine engine;
    for (int r = 0; r < RagdollCount; ++r) {
        engine::GameObject* root = engine.GetScene().CreateObject("Ragdoll");
        engine::GameObject* body = engine.GetScene().CreateObject("Body", root);
        for (int part = 0; part < PartCount; ++part) {
            engine.GetScene().CreateObject(PartName(part), body);
        }
        root->AddComponent<StepCounter>();
    }
    engine.Frame(1.0 / 60);
    for (auto _ : state) {
        engine.Frame(1.0 / 60);
    }
}
BENCHMARK(BM_FrameWithEightStillRagdolls)->Unit(benchmark::kMicrosecond);

} // namespace
