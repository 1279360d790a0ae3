#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"

// On the reward box's chest: its opening animation's event tells the box that the chest is open.
class BoxRewardOpen : public engine::Component, public engine::AnimationEventReceiver {
public:
    BoxRewardOpen();

    void OpenAnimEnd();
};
