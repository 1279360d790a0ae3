#include "engine/anim/AnimatorSystem.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Of(Engine& engine) {
    // The stage handler owns the system, so it goes with its engine; the next engine gets a fresh one.
    static std::weak_ptr<AnimatorSystem> current;
    std::shared_ptr<AnimatorSystem> system = current.lock();
    if (!system) {
        system = std::make_shared<AnimatorSystem>();
        engine.AddStageHandler(FrameStage::Animation,
                               [system, &engine] { system->Tick(engine.Clock().DeltaTime()); });
        current = system;
    }
    return *system;
}

void AnimatorSystem::Add(Animator& animator) {
    _animators.emplace_back(&animator);
}

void AnimatorSystem::Tick(float deltaSeconds) {
    if (deltaSeconds <= 0) {
        return;
    }
    // Animators created by an event handler start with the next frame.
    const std::size_t count = _animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* animator = _animators[i].Get(); animator != nullptr && animator->IsActiveAndEnabled()) {
            animator->Advance(deltaSeconds);
        }
    }
    std::erase_if(_animators, [](const Ref<Animator>& animator) { return animator.Get() == nullptr; });
}

} // namespace engine
