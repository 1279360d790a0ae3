#pragma once

#include "game/weapons/WeaponEffectBase.h"

// Weapon 9 pierces on its share of throws: it flies on through every body it strikes.
class WeaponEffect9 : public WeaponEffectBase {
public:
    void JudgeEffect() override;
};
