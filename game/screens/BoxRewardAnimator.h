#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"

namespace engine {
class AnimatorController;
}

// The animator of the reward box's parts, which its template sets up by naming one of the controllers
// below (templates cannot describe a controller themselves yet).
//   "BoxRewardOpen": state "Open", once: the box pops up and its "Lid" swings open; the event "OpenAnimEnd"
//                    at the end.
//   "BoxRewardCell": state "Fly", once: the weapon rises out of the box, shows large, and drops to the row;
//                    "PlayAnimMiddle" as it reaches the row, "PlayAnimEnd" once it has landed.
//   "BoxRewardPulse": state "Pulse", looping: a gentle throb that draws the eye to a button.
class BoxRewardAnimator : public engine::Animator {
public:
    static constexpr std::string_view Open = "BoxRewardOpen";
    static constexpr std::string_view Cell = "BoxRewardCell";
    static constexpr std::string_view Pulse = "BoxRewardPulse";

    // Null for an unknown name. Each controller is built once and shared.
    static std::shared_ptr<const engine::AnimatorController> Find(std::string_view name);

    // An unknown name leaves the animator without a controller, with a logged error.
    void SetControllerName(const std::string& name);
    const std::string& ControllerName() const { return _controllerName; }

private:
    std::string _controllerName;
};
