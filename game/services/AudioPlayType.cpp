/*
 * Turns a cue into its name through a table laid out in enum order, with an empty view for values
 * outside it.
 */
#include "game/services/AudioPlayType.h"

#include <array>

std::string_view AudioPlayTypeName(AudioPlayType type) {
    // Entries must stay in the order of the enum values: Buy is 5 and reads the sixth entry. A
    // missing entry would still compile and leave an empty name at the end. AudioManager finds
    // recipes by these names, so a changed spelling silences the cue unless its recipe is renamed
    // too.
    static constexpr std::array<std::string_view, AudioPlayTypeCount> Names{"EnemyBeHitDead",
                                                                            "PlayerBeHitDead",
                                                                            "PlayerBeHitNoDead",
                                                                            "WeaponHitBody",
                                                                            "WeaponHitHead",
                                                                            "Buy",
                                                                            "SwitchWeapon",
                                                                            "SkillHitBurn",
                                                                            "SkillHitGold",
                                                                            "SkillHitSuckBlood",
                                                                            "WeaponHitFloor",
                                                                            "WeaponHitWeapon",
                                                                            "WeaponHitSwordHitPlayer",
                                                                            "WolfmanBeHit",
                                                                            "Success",
                                                                            "Click"};
    // Kept signed so that a negative value fails the range test before the conversion to an
    // unsigned index.
    const auto index = static_cast<int>(type);
    return index >= 0 && index < AudioPlayTypeCount ? Names[static_cast<std::size_t>(index)]
                                                    : std::string_view();
}
