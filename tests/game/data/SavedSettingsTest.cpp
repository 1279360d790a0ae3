/*
 * Puts damaged or hand-edited values into the preferences store, runs the schema-driven repair and
 * checks what the game data then reads. Each test writes its bad values first and then calls
 * LoadRepaired, so the data is loaded from a store that has already been repaired. Some tests also
 * look at the store itself, to show that the repair is written back.
 */
#include <climits>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsRepair.h"
#include "game/data/DataManager.h"
#include "game/data/SavedSettings.h"
#include "game/support/GameFixture.h"

using engine::Prefs;

class SavedSettingsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartEngine();
    }
    DataManager& LoadRepaired() {
        // Repair has to precede Init, or the game data would load the raw values.
        engine::PrefsRepair::Apply(Prefs::Store(), SavedSettings::Schema());
        DataManager::Instance().Init();
        return DataManager::Instance();
    }
};

TEST_F(SavedSettingsTest, HandEditedProgressIsReadAsTheNumbersItMeans) {
    Prefs::SetFloat("Level", 37.0f);
    Prefs::SetString("Gold", "5000");
    Prefs::SetString("MaxScore", "12.0");
    DataManager& data = LoadRepaired();
    EXPECT_EQ(data.Level(), 37);
    EXPECT_EQ(data.Gold(), 5000);
    EXPECT_EQ(data.MaxScore(), 12);
    // The float 37.0 is rewritten in the store as an int, and since nothing was lost no backup key
    // appears.
    EXPECT_EQ(Prefs::Store().FindEntry("Level")->Type, engine::PrefType::Int);
    EXPECT_FALSE(Prefs::HasKey("LevelBackup"));
}

TEST_F(SavedSettingsTest, ProgressOutOfRangeIsRepairedBeforeAnyRuleUsesIt) {
    Prefs::SetInt("Level", -7);
    Prefs::SetInt("Gold", -50);
    Prefs::SetInt("EquipedHelmetId", -3);
    Prefs::SetInt("EquipedShieldId", -1);
    Prefs::SetInt("EnemyCountDefeat", INT_MIN);
    DataManager& data = LoadRepaired();
    EXPECT_EQ(data.Level(), 1);
    // Counted from the repaired level 1, not from -7.
    EXPECT_EQ(data.TotalEnemyCountByLevel(), 3);
    EXPECT_EQ(data.Gold(), 0);
    EXPECT_EQ(data.HelmetId(), 0);
    EXPECT_EQ(data.ShieldId(), 0);
    EXPECT_EQ(data.EnemyCountDefeat(), 0);
    EXPECT_EQ(Prefs::GetInt("Level"), 1);
}

TEST_F(SavedSettingsTest, AValueThatMeansNoNumberIsKeptBesideItsKey) {
    Prefs::SetString("Gold", "a lot");
    Prefs::SetInt("WeaponData", 7);
    DataManager& data = LoadRepaired();
    EXPECT_EQ(data.Gold(), 0);
    // Text that can't be read as a number is saved under the key plus "Backup" before gold falls
    // back to 0.
    EXPECT_EQ(Prefs::GetString("GoldBackup"), "a lot");
    EXPECT_EQ(Prefs::Store().FindEntry("WeaponData")->Type, engine::PrefType::String);
}

TEST_F(SavedSettingsTest, TheLastLevelStaysTheLastWhenWon) {
    Prefs::SetInt("Level", INT_MAX);
    DataManager& data = LoadRepaired();
    // INT_MAX is a valid level, so the repair leaves it alone. Adding one would overflow a signed
    // int, so winning must keep the level where it is.
    data.ChangeLevel();
    EXPECT_EQ(data.Level(), INT_MAX);
    EXPECT_EQ(Prefs::GetInt("Level"), INT_MAX);
    EXPECT_GT(data.TotalEnemyCountByLevel(), 2);
}
