#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Animator;
class Engine;

// Runs every animator of an engine in its animation stage, in the order they were first enabled, on the
// frame's game time: at time scale 0 nothing advances.
class AnimatorSystem {
public:
    // The system of this engine, hooked into its animation stage on first use; it lives as long as the
    // engine.
    static AnimatorSystem& Of(Engine& engine);

    void Add(Animator& animator);
    void Tick(float deltaSeconds);

private:
    std::vector<Ref<Animator>> _animators;
};

} // namespace engine
