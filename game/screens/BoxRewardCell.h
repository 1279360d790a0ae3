#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"

// On the reward box's flying weapon: its flight's events tell the box that the weapon is half-way (over
// the row) and that it has landed.
class BoxRewardCell : public engine::Component, public engine::AnimationEventReceiver {
public:
    BoxRewardCell();

    void PlayAnimMiddle();
    void PlayAnimEnd();
};
