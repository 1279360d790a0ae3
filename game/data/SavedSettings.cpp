/*
 * Declares the saved settings by name, with the default and allowed range of each number, as one
 * schema shared by all callers.
 */
#include "game/data/SavedSettings.h"

#include <limits>

#include "game/data/DataManager.h"
#include "game/services/AudioManager.h"
#include "game/services/DebugSwitch.h"

namespace {

// Upper bound for values that have no limit of their own beyond what an int holds.
constexpr int Largest = std::numeric_limits<int>::max();

// The numbers after each name are default, lowest and highest. The starting weapon is 1, while
// helmet and shield start at 0, an id for which EquipmentResManager returns null. Gold's default
// depends on the debug switch.
engine::PrefSchema MakeSchema() {
    engine::PrefSchema schema;
    // Progress: counters never go below zero, a level never below the first.
    schema.Int("Level", 1, 1, Largest)
        .Int("Gold", DebugSwitch::IsDebug ? DataManager::DebugStartGold : 0, 0, Largest)
        .Int("MaxScore", 0, 0, Largest)
        .Int("EnemyCountDefeat", 0, 0, Largest)
        .Int("EnemyCountHeatshot", 0, 0, Largest)
        .Int("EquipedWeaponId", 1, 1, Largest)
        .Int("EquipedHelmetId", 0, 0, Largest)
        .Int("EquipedShieldId", 0, 0, Largest)
        // Saved lists and launch dates.
        .String("WeaponData")
        .String("HelmetData")
        .String("ShieldData")
        .String("NewWeaponTag")
        .String("NewHelmetTag")
        .String("FirstLoginDateTime")
        .String("LastLoginDateTime")
        // Markers of what was shown or logged once.
        .Int("IsRecordLevelOne", 0, 0, 1)
        .Int("LogOffsetHour6", 0, 0, 1)
        .Int("LogOffsetHour24", 0, 0, 1)
        .Int("GuideAttack", 0, 0, 1)
        .Int(std::string(AudioManager::IsPlaySoundKey), 1, 0, 1);
    return schema;
}

} // namespace

const engine::PrefSchema& SavedSettings::Schema() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static const engine::PrefSchema schema = MakeSchema();
    return schema;
}
