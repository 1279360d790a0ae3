/*
 * Looks a controller up by name; after a miss the name is still stored and a null controller is
 * set.
 */
#include "game/roles/RigAnimator.h"

#include "engine/core/Log.h"
#include "game/roles/HumanoidAnimations.h"

void RigAnimator::SetControllerName(const std::string& name) {
    auto controller = HumanoidAnimations::Find(name);
    if (controller == nullptr) {
        engine::Log::Error("no humanoid animation controller named {}", name);
    }
    _controllerName = name;
    SetController(std::move(controller));
}
