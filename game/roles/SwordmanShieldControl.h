#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/roles/SwordmanControl.h"

// A swordsman behind a shield: it walks at half the speed while the shield holds (two hits), and at full
// speed once the shield has flown off.
class SwordmanShieldControl : public SwordmanControl {
public:
    static constexpr float _moveSpeedDefaultSlow = -180;
    static constexpr int ShieldHitCount = 2;

    // Where the template wears the shield; the item there is told its hit count and what to call once it
    // has flown off.
    engine::Ref<engine::GameObject> ShieldOwn;

    void OnStart() override;
    // The shield has flown off.
    virtual void ShieldFallDown();

protected:
    // Full speed and the unshielded walk.
    void WalkUnshielded();
};
