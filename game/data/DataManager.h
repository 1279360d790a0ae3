#pragma once

#include "engine/core/Event.h"
#include "engine/core/SceneService.h"
#include "game/data/EnemyType.h"

// The player's progress: level, gold, best score, equipped items and kill counters. Read once from the
// settings store at start; every change is written back at once, so there is no save step. Changes that
// other parts show or act on are announced: views and the player's character subscribe.
class DataManager : public engine::SceneService<DataManager> {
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
    // Every fifth level from level 6 on.
    bool IsGoldLevel() const;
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

    // (gold before, amount added): after the gold is saved.
    engine::Event<int, int> GoldChanged;
    // (new id, previous id), (new id): after the equipped item is saved, before the switch sound.
    engine::Event<int, int> WeaponChanged;
    engine::Event<int> HelmetChanged;
    engine::Event<int> ShieldChanged;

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
