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
