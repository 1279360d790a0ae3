#pragma once

#include <vector>

#include <nlohmann/json.hpp>

// Saved ownership of one weapon. Count -1 means not owned; 0 or more is owned with that many spare pieces.
struct WeaponData {
    static constexpr int MaxLevel = 5;

    int Id = 0;
    int Level = 1;
    int Count = -1;

    int LevelUpNeedCount() const { return 1 << Level; }
    bool IsSpecial() const { return Id == 13 || Id == 14; }
    bool IsMaxLevel() const { return Level >= MaxLevel || IsSpecial(); }
    bool IsOwned() const { return Count >= 0; }
    // Not at the top, enough pieces, and enough gold for the step.
    bool IsCanLevelUp() const;

    nlohmann::ordered_json ToJson() const { return {{"Id", Id}, {"Level", Level}, {"Count", Count}}; }
    static WeaponData FromJson(const nlohmann::json& json, int defaultId);
};

// Saved ownership of one helmet or shield: Count -1 means not owned.
struct ItemData {
    int Id = 0;
    int Count = -1;

    bool IsOwned() const { return Count >= 0; }
    nlohmann::ordered_json ToJson() const { return {{"Id", Id}, {"Count", Count}}; }
    static ItemData FromJson(const nlohmann::json& json, int defaultId);
};

using HelmetData = ItemData;
using ShieldData = ItemData;

// One record per catalogue entry, in id order, saved as {"DataList":[...]}.
template <typename Record> struct SaveDataList { std::vector<Record> DataList; };

using WeaponSaveData = SaveDataList<WeaponData>;
using HelmetSaveData = SaveDataList<HelmetData>;
using ShieldSaveData = SaveDataList<ShieldData>;
