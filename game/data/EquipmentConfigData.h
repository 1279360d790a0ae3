#pragma once

#include <array>
#include <string>

// One row of the weapon table.
struct WeaponConfigData {
    static constexpr int EffectLevels = 5;

    int Id = 0;
    std::string Name;
    int Attack = 0;
    int Weight = 0;
    std::array<int, EffectLevels> EffectPro{};
    int Rare = 1;
    std::string Effect;

    // The effect text with "{0}" replaced by the chance at that level and "%".
    std::string GetEffectDesc(int level) const;
};

// One row of the aiming table (Config/weaponaim): how the player's aim and throw treat a weapon. The
// defaults are those of a plain spear.
struct WeaponAimConfigData {
    // What a headshot charges the weapon's next throw with.
    enum class HeadshotCharge { None, StraightThrow, SpecialThrow };

    int Id = 0;
    // The force of the shortest drag past the dead zone; the dead zone and the drag beyond it at which the
    // force saturates, in the local units of the player's parent.
    int MinForce = 40000;
    float ForceMinPixel = 50;
    float ForceMaxPixel = 300;
    // The arm's angle limits, as CasterRole::SetMinMaxEulerAngle takes them.
    int ArmTag = 1;
    // Thrown by the other hero's model, always with the strongest force.
    bool UsesOtherModel = false;
    // Stays in the hand when thrown.
    bool KeptInHand = false;
    HeadshotCharge Charge = HeadshotCharge::None;
};

// One row of the helmet table.
struct HelmetConfigData {
    static constexpr int HeadshotCondition = 2;

    int Id = 0;
    std::string Name;
    int ConditionType = 0;
    int ConditionCount = 0;
    int Gold = 0;
    int ProtectCount = 0;
};

// One row of the shield table.
struct ShieldConfigData {
    int Id = 0;
    std::string Name;
    int BraveHits = 0;
    int Weight = 0;
    int Gold = 0;
    std::string Effect;
};
