/*
 * Reads saved equipment records from JSON, replacing unusable members with defaults, and decides
 * whether a weapon can be levelled up.
 */
#include "game/data/EquipmentSaveData.h"

#include <algorithm>
#include <cstdint>

#include "game/data/EquipmentDataManager.h"

namespace {

// Members are read by name; a missing or mistyped member takes its default.
int IntMember(const nlohmann::json& json, const char* name, int fallback) {
    auto it = json.find(name);
    if (it == json.end() || !it->is_number_integer()) {
        return fallback;
    }
    // Clamped while still 64 bits wide: 3000000000 becomes 2147483647 instead of wrapping
    // negative.
    return static_cast<int>(std::clamp<long long>(it->get<long long>(), INT32_MIN, INT32_MAX));
}

} // namespace

// At level 2 it takes 1 << 2 = 4 pieces; an unowned weapon, at -1, fails here before gold is
// looked at.
bool WeaponData::IsCanLevelUp() const {
    return !IsMaxLevel() && Count >= LevelUpNeedCount() &&
           EquipmentDataManager::Instance().IsWeaponLevelUpGoldEnough(Level);
}

WeaponData WeaponData::FromJson(const nlohmann::json& json, int defaultId) {
    WeaponData data;
    data.Id = IntMember(json, "Id", defaultId);
    // The clamp also keeps the shift in LevelUpNeedCount small: a saved 9 becomes 5.
    data.Level = std::clamp(IntMember(json, "Level", 1), 1, MaxLevel);
    data.Count = IntMember(json, "Count", -1);
    return data;
}

ItemData ItemData::FromJson(const nlohmann::json& json, int defaultId) {
    ItemData data;
    data.Id = IntMember(json, "Id", defaultId);
    data.Count = IntMember(json, "Count", -1);
    return data;
}
