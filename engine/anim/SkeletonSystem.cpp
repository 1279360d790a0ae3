#include "engine/anim/SkeletonSystem.h"

#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"

namespace engine {

SkeletonSystem& SkeletonSystem::Of(Engine& engine) {
    // The stage handlers own the system, so it goes with its engine; the next engine gets a fresh one.
    static std::weak_ptr<SkeletonSystem> current;
    std::shared_ptr<SkeletonSystem> system = current.lock();
    if (!system) {
        system = std::make_shared<SkeletonSystem>();
        engine.AddStageHandler(FrameStage::Animation,
                               [system, &engine] { system->Tick(engine.Clock().DeltaTime()); });
        engine.AddStageHandler(FrameStage::EndOfFrame, [system] { system->EndFrame(); });
        current = system;
    }
    return *system;
}

void SkeletonSystem::Add(SkeletonAnimation& skeleton) {
    _skeletons.emplace_back(&skeleton);
}

void SkeletonSystem::AddFrameEnd(Component& owner, std::function<void()> work) {
    _frameEnd.push_back({Ref<Component>(&owner), std::move(work)});
}

void SkeletonSystem::Tick(float deltaSeconds) {
    if (deltaSeconds <= 0) {
        return;
    }
    // Skeletons created by a notification handler start with the next frame.
    const std::size_t count = _skeletons.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (SkeletonAnimation* skeleton = _skeletons[i].Get();
            skeleton != nullptr && skeleton->IsActiveAndEnabled()) {
            skeleton->Advance(deltaSeconds);
        }
    }
    std::erase_if(_skeletons, [](const Ref<SkeletonAnimation>& s) { return s.Get() == nullptr; });
}

void SkeletonSystem::EndFrame() {
    const std::size_t count = _frameEnd.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* owner = _frameEnd[i].owner.Get();
        if (owner != nullptr && owner->IsActiveAndEnabled()) {
            // A copy: the work may add more, which moves the list.
            const std::function<void()> work = _frameEnd[i].work;
            work();
        }
    }
    std::erase_if(_frameEnd, [](const FrameEndWork& w) { return w.owner.Get() == nullptr; });
}

} // namespace engine
