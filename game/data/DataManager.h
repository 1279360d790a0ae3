#pragma once

#include "engine/core/Singleton.h"
#include "game/data/EnemyType.h"

// The player's progress: level, gold, best score, equipped items and kill counters. Read once from the
// settings store at start; every change is written back at once, so there is no save step.
class DataManager : public engine::Singleton<DataManager> {
public:
    static constexpr int DebugStartGold = 143820;

    void Init();

    int Level() const { return _level; }
    int Gold() const { return _gold; }
    int MaxScore() const { return _maxScore; }
    int CurScore() const { return _curScore; }
    int WeaponId() const { return _weaponId; }
    int ShieldId() const { return _shieldId; }
    int HelmetId() const { return _helmetId; }
    int EnemyCountDefeat() const { return _enemyCountDefeat; }
    int EnemyCountHeatshot() const { return _enemyCountHeatshot; }

    // Level rules shared by several subsystems.
    int TotalEnemyCountByLevel() const;
    int GetCurThemeIndex() const;
    bool IsSuperBossLevel() const;
    bool IsWeaponUseOtherModel() const { return IsWeaponUseOtherModel(_weaponId); }
    // The aiming table's weapon of the other hero's model; the equipment guide introduces it.
    static bool IsWeaponUseOtherModel(int weaponId);
    static bool IsWeaponGuideEquip(int weaponId) { return IsWeaponUseOtherModel(weaponId); }
    float GetHitRate(EnemyType enemyType) const;
    float AttackHitRateAdd(EnemyType enemyType, float& hitRate) const;

    void ChangeGold(int gold);
    void ChangeLevel();
    void ChangeWeapon(int id);
    void ChangeHelmet(int id);
    void ChangeShield(int id);
    void AddEnemyCountDefeat();
    void AddEnemyCountEnemyCountHeatshot();
    void HitDeadAddGold(int type, int rate);

private:
    void InitCatalogues();
    void ReadEquipment();

    int _level = 1;
    int _gold = 0;
    int _maxScore = 0;
    int _curScore = 0;
    int _weaponId = 1;
    int _shieldId = 0;
    int _helmetId = 0;
    int _enemyCountDefeat = 0;
    int _enemyCountHeatshot = 0;
};
