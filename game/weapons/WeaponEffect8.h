#pragma once

#include "game/weapons/WeaponEffectBase.h"

// Weapon 8's effect: the throw raises the protective cover around its thrower.
class WeaponEffect8 : public WeaponEffectBase {
public:
    void JudgeEffect() override;
};
