#pragma once

#include <string>

#include "game/weapons/WeaponEffectBase.h"

// Weapon 7's effect, the triple split: shortly after the throw the spear, still in flight, becomes three
// with a flash: two copies fly on beside it, turned to either side.
class WeaponEffect7 : public WeaponEffectBase {
public:
    static constexpr double SplitDelay = 0.2;
    static constexpr double FlashLifetime = 1.1;
    static constexpr float SplitDegrees = 15;

    // The split flash's template.
    std::string EffectTemplate;

    void JudgeEffect() override;
    // A copy also drops a split it had scheduled.
    void SetNotEffect() override;

private:
    void Split();
};
