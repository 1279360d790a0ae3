#pragma once

#include "game/weapons/WeaponEffectBase.h"

// Weapon 6's effect: the thrown spear flies three times its size.
class WeaponEffect6 : public WeaponEffectBase {
public:
    static constexpr float GiantFactor = 3;

    void JudgeEffect() override;
};
