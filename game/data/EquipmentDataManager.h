#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/SceneService.h"
#include "game/data/EquipmentConfigData.h"
#include "game/data/EquipmentSaveData.h"

// The catalogue of weapons, helmets and shields from the three tables, and what the player owns of each.
// Every saved change is written at once.
class EquipmentDataManager : public engine::SceneService<EquipmentDataManager> {
public:
    static constexpr int WeaponLevelUpMax = 5;
    static constexpr std::array<int, 4> WeaponLevelUpNeedGold{50, 200, 400, 800};

    static constexpr const char* WeaponTable = "Config/weapon";
    static constexpr const char* HelmetTable = "Config/helmet";
    static constexpr const char* ShieldTable = "Config/shield";
    static constexpr const char* WeaponAimTable = "Config/weaponaim";
    // The rows each catalogue table must have at least: views, gifts and rewards name these ids.
    static constexpr std::size_t WeaponRows = 15;
    static constexpr std::size_t HelmetRows = 12;
    static constexpr std::size_t ShieldRows = 8;

    void Init();
    // Reads the tables (Init starts with it); the saved lists are left alone. A missing, short or damaged
    // weapon, helmet or shield table is a FatalError naming the file (and the line).
    void LoadTables();

    const WeaponConfigData* GetWeaponConfigData(int id) const;
    // Null for a weapon the aiming table has no row for.
    const WeaponAimConfigData* GetWeaponAimConfigData(int id) const;
    const HelmetConfigData* GetHelmetConfigData(int id) const;
    const ShieldConfigData* GetShieldConfigData(int id) const;

    ::WeaponSaveData WeaponSaveData;
    ::HelmetSaveData HelmetSaveData;
    ::ShieldSaveData ShieldSaveData;
    std::map<int, int> WeaponFirstUseDic;

    int TotalWeaponCount() const { return static_cast<int>(_weaponConfigDataList.size()); }
    int TotalHelmetCount() const { return static_cast<int>(_helmetConfigDataList.size()); }
    int TotalShieldCount() const { return static_cast<int>(_shieldConfigDataList.size()); }

    WeaponData* GetWeaponData(int id);
    HelmetData* GetHelmetData(int id);
    ShieldData* GetShieldData(int id);

    bool IsWeaponLevelUpGoldEnough(int level) const;
    // Levels a weapon up for pieces and gold; false, changing nothing, when it cannot.
    bool WeaponLevelUp(int id);
    // After each level-up tried, paid or refused: the equipment screen shows the gold again.
    engine::Event<> LevelUpTried;
    int GetOneWeaponDamage(int id, int level) const;
    int GetOneWeaponEffectProbability(int id, int level) const;
    engine::Color GetWeaponColor(int id) const;
    std::vector<int> GetWeaponOpenBox(int count, int addCount);

    void WeaponAddCount(int id, int count);
    void WeaponAddCount(const std::vector<int>& ids, int count);
    void HelmetAddCount(int id, int count);
    void ShieldAddCount(int id, int count);
    std::vector<int> ShieldNotGotIdList() const;
    bool IsAllShieldGot() const { return true; }

    bool IsShowCanLevelUpTag() const;
    bool IsShowNewTag() const { return IsShowNewTagWeapon() || IsShowNewTagHelmet(); }
    bool IsShowNewTagWeapon() const;
    bool IsShowNewTagHelmet() const;
    bool IsShowNewTagWeapon(int id) const;
    bool IsShowNewTagHelmet(int id) const;
    void ChangeWeaponTag(int id, int tag);
    void ChangeHelmetTag(int id, int tag);

    const std::vector<int>& NewWeaponTags() const { return _newWeaponTagList; }
    const std::vector<int>& NewHelmetTags() const { return _newHelmetTagList; }

private:
    void CheckWeaponAims() const;
    void InitWeaponData();
    void InitShieldData();
    void InitHelmetData();
    void LoadNewTags();
    void LoadWeaponFirstUse();
    int LevelOf(int id, int level) const;
    void SaveWeapons();
    void SaveHelmets();
    void SaveShields();

    std::vector<WeaponConfigData> _weaponConfigDataList;
    std::vector<WeaponAimConfigData> _weaponAimConfigDataList;
    std::vector<HelmetConfigData> _helmetConfigDataList;
    std::vector<ShieldConfigData> _shieldConfigDataList;
    int _totalWeaponWeight = 0;
    std::vector<int> _newWeaponTagList;
    std::vector<int> _newHelmetTagList;
    std::array<engine::Color, 4> _weaponColorArray{
        engine::Color::FromRgba(255, 255, 255, 255), engine::Color::FromRgba(170, 255, 39, 255),
        engine::Color::FromRgba(74, 39, 255, 255), engine::Color::FromRgba(255, 146, 39, 255)};
};
