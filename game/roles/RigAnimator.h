#pragma once

#include <string>

#include "engine/anim/Animator.h"

// The animator of a humanoid rig, which a template can set up by naming one of the HumanoidAnimations
// controllers (templates cannot describe a controller themselves yet).
class RigAnimator : public engine::Animator {
public:
    // An unknown name leaves the animator without a controller, with a logged error.
    void SetControllerName(const std::string& name);
    const std::string& ControllerName() const { return _controllerName; }

private:
    std::string _controllerName;
};
