/*
 * Holds the player's progress in memory and writes each change to the settings store as it
 * happens. Init loads the catalogues first, because the equipped ids are then checked against
 * their sizes. Methods that raise an event set the field and save it first, so a subscriber finds
 * the new value in both places. The level rules are computed from the level alone, while kills add
 * gold and drive the counters behind the helmets' new marks.
 */
#include "game/data/DataManager.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/prefs/Prefs.h"
#include "game/data/BlackMarketManager.h"
#include "game/data/BossDataManager.h"
#include "game/data/DailyGiftManager.h"
#include "game/data/DailyTaskManager.h"
#include "game/data/EquipmentDataManager.h"
#include "game/data/GuideManager.h"
#include "game/data/HelmetWearer.h"
#include "game/data/ShopDataManager.h"
#include "game/data/StarterGiftManager.h"
#include "game/services/AudioManager.h"
#include "game/services/DebugSwitch.h"
#include "game/services/StatsManager.h"
#include "game/services/TallyManager.h"

using engine::NumberText;
using engine::Prefs;

namespace {

constexpr int HeadHitType = 3;

void PlaySwitchSound() {
    if (AudioManager::Instance() != nullptr) {
        AudioManager::Instance()->PlayAudio(AudioPlayType::SwitchWeapon);
    }
}

} // namespace

void DataManager::Init() {
    InitCatalogues();
    _level = Prefs::GetInt("Level", 1);
    _gold = Prefs::GetInt("Gold", DebugSwitch::IsDebug ? DebugStartGold : 0);
    _maxScore = Prefs::GetInt("MaxScore", 0);
    // No separate current score is stored, so it starts equal to the best one.
    _curScore = _maxScore;
    ReadEquipment();
    _enemyCountDefeat = Prefs::GetInt("EnemyCountDefeat", 0);
    _enemyCountHeatshot = Prefs::GetInt("EnemyCountHeatshot", 0);
}

void DataManager::InitCatalogues() {
    EquipmentDataManager::Instance().Init();
    BossDataManager::Instance().Init();
    ShopDataManager::Instance().Init();
    DailyGiftManager::Instance().Init();
    BlackMarketManager::Instance().Init();
    StarterGiftManager::Instance().Init();
    DailyTaskManager::Instance().Init();
}

// An id beyond the catalogue (after the catalogue shrank) is reset and written back: no helmet or shield,
// and the first weapon. A catalogue that did not load says nothing about the saved ids, so they stay.
void DataManager::ReadEquipment() {
    _weaponId = Prefs::GetInt("EquipedWeaponId", 1);
    _shieldId = Prefs::GetInt("EquipedShieldId", 0);
    _helmetId = Prefs::GetInt("EquipedHelmetId", 0);

    const EquipmentDataManager& catalogue = EquipmentDataManager::Instance();
    auto resetOutside = [](int& id, int total, bool inside, int reset, const char* key) {
        if (total <= 0) {
            engine::Log::Warning("equipment table not loaded: {} left as saved ({})", key, id);
        } else if (!inside) {
            id = reset;
            Prefs::SetInt(key, reset);
        }
    };
    int shields = catalogue.TotalShieldCount();
    int helmets = catalogue.TotalHelmetCount();
    int weapons = catalogue.TotalWeaponCount();
    resetOutside(_shieldId, shields, _shieldId <= shields, 0, "EquipedShieldId");
    resetOutside(_helmetId, helmets, _helmetId <= helmets, 0, "EquipedHelmetId");
    // A weapon is required, so 0 is out of range here although it means none for shields and
    // helmets: with 10 weapons, a saved 0 or 12 becomes 1.
    resetOutside(_weaponId, weapons, _weaponId >= 1 && _weaponId <= weapons, 1, "EquipedWeaponId");
}

int DataManager::TotalEnemyCountByLevel() const {
    // The count grows more slowly than the level: level 1 gives 1 + 2 = 3, and level 10 gives 6.3
    // cut to 6, plus 2 = 8.
    float power = std::pow(static_cast<float>(_level), 0.8f);
    return static_cast<int>(power) + 2;
}

int DataManager::GetCurThemeIndex() const {
    // Five levels to a theme and three themes in turn: levels 1 to 5 give 1, 6 to 10 give 2, 11 to
    // 15 give 3, and 16 gives 1 again.
    return ((_level - 1) % 15) / 5 + 1;
}

bool DataManager::IsSuperBossLevel() const {
    // Levels 80, 85, 90 and so on; a gold level is one past a multiple of 5, so no level is both.
    return _level >= 80 && _level % 5 == 0;
}

bool DataManager::IsGoldLevel() const {
    return _level > 1 && (_level - 1) % 5 == 0;
}

float DataManager::GetHitRate(EnemyType /*enemyType*/) const {
    // Level 1 gives 10.4, and the limit of 30 is reached at level 50.
    return std::min(static_cast<float>(_level) * 0.4f + 10.0f, 30.0f);
}

float DataManager::AttackHitRateAdd(EnemyType /*enemyType*/, float& hitRate) const {
    // The caller's rate is raised in place as well as returned: 40 becomes 45, and 58 stops at 60.
    hitRate = std::min(hitRate + 5.0f, 60.0f);
    return hitRate;
}

void DataManager::ChangeGold(int gold) {
    int oldGold = _gold;
    // Spending passes a negative amount; the balance stops at 0 and at the int limit instead of
    // wrapping.
    _gold = std::max(0, NumberText::SaturatingAdd(_gold, gold));
    Prefs::SetInt("Gold", _gold);
    GoldChanged.Raise(oldGold, gold);
}

void DataManager::ChangeLevel() {
    _level = NumberText::SaturatingAdd(_level, 1);
    Prefs::SetInt("Level", _level);
    DailyTaskManager::Instance().ChangeTaskStats(DailyTaskTypeEnum::LevelComplete, -1);

    // The level has already gone up here, so the events carry the level just reached: finishing
    // level 6 logs Level007.
    std::string padded = NumberText::PadNumber(_level, 3);
    StatsManager::Instance().LogEvent("Level" + padded);
    StatsManager::Instance().LogEventFacebook("level_complete", {{"level", std::to_string(_level)}});
    TallyManager::LogEvent("Level_Archive", padded);
}

bool DataManager::IsWeaponUseOtherModel(int weaponId) {
    const WeaponAimConfigData* aim = EquipmentDataManager::Instance().GetWeaponAimConfigData(weaponId);
    return aim != nullptr && aim->UsesOtherModel;
}

void DataManager::ChangeWeapon(int id) {
    int previous = _weaponId;
    _weaponId = id;
    Prefs::SetInt("EquipedWeaponId", _weaponId);
    WeaponChanged.Raise(_weaponId, previous);
    PlaySwitchSound();
}

void DataManager::ChangeHelmet(int id) {
    _helmetId = id;
    Prefs::SetInt("EquipedHelmetId", _helmetId);
    HelmetChanged.Raise(_helmetId);
    GuideManager::Instance().DoEquipHelmetOrShield();
    // Id 0 takes the helmet off, which is saved and announced but makes no sound.
    if (id > 0) {
        PlaySwitchSound();
    }
}

void DataManager::ChangeShield(int id) {
    _shieldId = id;
    Prefs::SetInt("EquipedShieldId", _shieldId);
    ShieldChanged.Raise(_shieldId);
    GuideManager::Instance().DoEquipHelmetOrShield();
    if (id > 0) {
        PlaySwitchSound();
    }
}

void DataManager::AddEnemyCountDefeat() {
    _enemyCountDefeat = NumberText::SaturatingAdd(_enemyCountDefeat, 1);
    Prefs::SetInt("EnemyCountDefeat", _enemyCountDefeat);
}

void DataManager::AddEnemyCountEnemyCountHeatshot() {
    _enemyCountHeatshot = NumberText::SaturatingAdd(_enemyCountHeatshot, 1);
    Prefs::SetInt("EnemyCountHeatshot", _enemyCountHeatshot);
    // A headshot kill counts as a defeat too, so a caller must not also call AddEnemyCountDefeat
    // for it.
    AddEnemyCountDefeat();
}

void DataManager::HitDeadAddGold(int type, int rate) {
    if (IsGoldLevel()) {
        return;
    }
    // A head hit is worth 5 times the rate, any other hit 2, and a gold helmet doubles either: a
    // head hit at rate 3 with the helmet pays 5 x 3 x 2 = 30. The product is 64 bits wide, so a
    // huge rate cannot overflow before the clamp.
    long long base = type == HeadHitType ? 5 : 2;
    long long multiplier = type == HeadHitType && rate >= 1 ? rate : 1;
    const auto* wearer = engine::Engine::Get().GetScene().Services().Find<HelmetWearer>();
    const bool goldHelmet = wearer != nullptr && wearer->IsGoldHelmet();
    ChangeGold(NumberText::ClampToInt(base * multiplier * (goldHelmet ? 2 : 1)));
}
