/*
 * Passes the chest animation's end event on to the BoxRewardControl found through its parents, or
 * drops it without one.
 */
#include "game/screens/BoxRewardOpen.h"

#include "engine/core/GameObject.h"
#include "game/screens/BoxRewardControl.h"

BoxRewardOpen::BoxRewardOpen() {
    RegisterAnimationEvent("OpenAnimEnd", [this] { OpenAnimEnd(); });
}

void BoxRewardOpen::OpenAnimEnd() {
    if (auto* box = GetGameObject().GetComponentInParent<BoxRewardControl>(true)) {
        box->OpenAnimEnd();
    }
}
