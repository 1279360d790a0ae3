#pragma once

#include <memory>

#include "engine/anim/Animator.h"

// The animator of the large hoop ring, with its own state machine (templates cannot describe one):
//   "Open" (once): the ring grows from nothing to its size, then "Idle" (looping): a slow throb.
//   trigger "End" from any state: "End", the ring shrinks away; events "StartEnd" as it starts and
//   "RestoreEnd" once it is gone.
//   trigger "Break" from any state: "Break", the ring jolts; event "BreakEnd" as it gives way.
class HoopRingAnimator : public engine::Animator {
public:
    static constexpr float OpenSeconds = 0.25f;
    static constexpr float EndSeconds = 0.3f;
    static constexpr float BreakSeconds = 0.15f;

    HoopRingAnimator();

    static std::shared_ptr<const engine::AnimatorController> Controller();
};
