/*
 * Passes the flying weapon's two animation events to the reward box found among its parents,
 * looked up anew at each event. Without such a parent the event does nothing.
 */
#include "game/screens/BoxRewardCell.h"

#include "engine/core/GameObject.h"
#include "game/screens/BoxRewardControl.h"

BoxRewardCell::BoxRewardCell() {
    RegisterAnimationEvent("PlayAnimMiddle", [this] { PlayAnimMiddle(); });
    RegisterAnimationEvent("PlayAnimEnd", [this] { PlayAnimEnd(); });
}

void BoxRewardCell::PlayAnimMiddle() {
    if (auto* box = GetGameObject().GetComponentInParent<BoxRewardControl>(true)) {
        box->PlayAnimMiddle();
    }
}

void BoxRewardCell::PlayAnimEnd() {
    if (auto* box = GetGameObject().GetComponentInParent<BoxRewardControl>(true)) {
        box->PlayAnimEnd();
    }
}
