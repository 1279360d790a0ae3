#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class Engine;
class SkeletonAnimation;

// Advances every skeleton of an engine in its animation stage, in the order they were first enabled, on the
// frame's game time; then, at the end of the frame, runs the work that reads the drawn pose (hit zones), so
// that the next physics step sees it.
class SkeletonSystem {
public:
    // The system of this engine, hooked into its stages on first use; it lives as long as the engine.
    static SkeletonSystem& Of(Engine& engine);

    void Add(SkeletonAnimation& skeleton);
    // Work called at the end of every frame while its component is active and enabled, until it goes.
    void AddFrameEnd(Component& owner, std::function<void()> work);

    void Tick(float deltaSeconds);
    void EndFrame();

private:
    struct FrameEndWork {
        Ref<Component> owner;
        std::function<void()> work;
    };

    std::vector<Ref<SkeletonAnimation>> _skeletons;
    std::vector<FrameEndWork> _frameEnd;
};

} // namespace engine
