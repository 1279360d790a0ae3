#pragma once

#include <string_view>

// The game's sound cues. The values index the cue tables and must not change.
enum class AudioPlayType {
    EnemyBeHitDead = 0,
    PlayerBeHitDead = 1,
    PlayerBeHitNoDead = 2,
    WeaponHitBody = 3,
    WeaponHitHead = 4,
    Buy = 5,
    SwitchWeapon = 6,
    SkillHitBurn = 7,
    SkillHitGold = 8,
    SkillHitSuckBlood = 9,
    WeaponHitFloor = 10,
    WeaponHitWeapon = 11,
    WeaponHitSwordHitPlayer = 12,
    WolfmanBeHit = 13,
    Success = 14,
    Click = 15,
};

inline constexpr int AudioPlayTypeCount = 16;

// The cue's name, which is also the name of its sound recipe; empty for a value that is no cue.
std::string_view AudioPlayTypeName(AudioPlayType type);
