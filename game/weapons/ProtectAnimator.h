#pragma once

#include <memory>

#include "engine/anim/Animator.h"

// The animator of a bubble or a tomb around a character (templates cannot describe a state machine):
//   "Idle" (looping): its "Sprite" child throbs gently.
//   trigger "Break" from any state: "Break", the picture swells and shrinks away to nothing.
class ProtectAnimator : public engine::Animator {
public:
    static constexpr float BreakSeconds = 0.4f;

    ProtectAnimator();

    static std::shared_ptr<const engine::AnimatorController> Controller();
};
