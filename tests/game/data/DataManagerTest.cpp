/*
 * Checks the player's stored progress and the rules worked out from the level: enemy counts,
 * themes, hit rates and the gold paid for kills. Data() makes the shared DataManager read Prefs
 * again, so a test stores its values first and then calls Data or AtLevel. Changes made through
 * the manager must show both in its getters and in Prefs. The gold for a kill also depends on the
 * player's helmet, which a stub registered with the scene's services stands in for.
 */
#include <climits>

#include "game/battle/EnemyManager.h"
#include "game/data/DataManager.h"
#include "game/data/HelmetWearer.h"
#include "game/support/GameFixture.h"

using engine::Prefs;

namespace {

// The player's character as the store sees it: only whether it wears the gold helmet.
class WearerStub : public engine::Component, public HelmetWearer {
public:
    bool IsGoldHelmet() const override { return Gold; }
    // Public, so a test can switch the helmet between cases without registering the stub again.
    bool Gold = false;
};

} // namespace

class DataManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartEngine();
    }
    // The instance is shared: another call reloads it, and references obtained earlier show the
    // new values too.
    DataManager& Data() {
        DataManager::Instance().Init();
        return DataManager::Instance();
    }
    DataManager& AtLevel(int level) {
        Prefs::SetInt("Level", level);
        return Data();
    }
};

TEST_F(DataManagerTest, FreshStoreGivesDefaults) {
    DataManager& data = Data();
    EXPECT_EQ(data.Level(), 1);
    EXPECT_EQ(data.Gold(), 0);
    EXPECT_EQ(data.MaxScore(), 0);
    EXPECT_EQ(data.CurScore(), 0);
    // A weapon is always equipped, hence 1; for the shield and the helmet 0 means none.
    EXPECT_EQ(data.WeaponId(), 1);
    EXPECT_EQ(data.ShieldId(), 0);
    EXPECT_EQ(data.HelmetId(), 0);
    EXPECT_EQ(data.EnemyCountDefeat(), 0);
    EXPECT_EQ(data.EnemyCountHeatshot(), 0);
}

TEST_F(DataManagerTest, ReadsStoredValuesUnderTheirKeys) {
    Prefs::SetInt("Level", 7);
    Prefs::SetInt("Gold", 120);
    Prefs::SetInt("MaxScore", 40);
    Prefs::SetInt("EquipedWeaponId", 3);
    Prefs::SetInt("EnemyCountDefeat", 9);
    Prefs::SetInt("EnemyCountHeatshot", 4);
    DataManager& data = Data();
    EXPECT_EQ(data.Level(), 7);
    EXPECT_EQ(data.Gold(), 120);
    // Only MaxScore was stored: the current score starts out from the best one.
    EXPECT_EQ(data.CurScore(), 40);
    EXPECT_EQ(data.WeaponId(), 3);
    EXPECT_EQ(data.EnemyCountDefeat(), 9);
    EXPECT_EQ(data.EnemyCountHeatshot(), 4);
}

TEST_F(DataManagerTest, EquippedIdsOutsideTheCatalogueAreResetAndWritten) {
    struct Case {
        int weapon, shield, helmet;
        int wantWeapon, wantShield, wantHelmet;
    };
    // The highest ids are 15, 8 and 12, so the second case lies one above each. Weapon 0 is reset
    // to 1 while shield 0 and helmet 0 stand, and in the last case the bad weapon leaves the other
    // two alone.
    const Case cases[] = {
        {3, 8, 12, 3, 8, 12}, {16, 9, 13, 1, 0, 0}, {0, 0, 0, 1, 0, 0}, {-2, 2, 1, 1, 2, 1}};
    for (const Case& c : cases) {
        Prefs::SetInt("EquipedWeaponId", c.weapon);
        Prefs::SetInt("EquipedShieldId", c.shield);
        Prefs::SetInt("EquipedHelmetId", c.helmet);
        DataManager& data = Data();
        EXPECT_EQ(data.WeaponId(), c.wantWeapon) << c.weapon;
        EXPECT_EQ(data.ShieldId(), c.wantShield) << c.shield;
        EXPECT_EQ(data.HelmetId(), c.wantHelmet) << c.helmet;
        // The fallback -9 equals no wanted id, so a key that was never written fails the check.
        EXPECT_EQ(Prefs::GetInt("EquipedWeaponId", -9), c.wantWeapon);
        EXPECT_EQ(Prefs::GetInt("EquipedShieldId", -9), c.wantShield);
        EXPECT_EQ(Prefs::GetInt("EquipedHelmetId", -9), c.wantHelmet);
    }
}

TEST_F(DataManagerTest, GoldIsClampedAtZeroAndSaturatesAtTheTop) {
    DataManager& data = Data();
    data.ChangeGold(30);
    // 30 - 50 would be -20, and the balance stops at 0.
    data.ChangeGold(-50);
    EXPECT_EQ(data.Gold(), 0);
    EXPECT_EQ(Prefs::GetInt("Gold", -1), 0);

    data.ChangeGold(INT_MAX - 5);
    // The plain sum would pass INT_MAX by 95.
    data.ChangeGold(100);
    EXPECT_EQ(data.Gold(), INT_MAX);
    // The largest balance plus INT_MIN is -1, which again ends at 0.
    data.ChangeGold(INT_MIN);
    EXPECT_EQ(data.Gold(), 0);
}

TEST_F(DataManagerTest, LevelRules) {
    struct Case {
        int level;
        int enemies;
        int theme;
        bool superBoss;
    };
    // Themes change every five levels and repeat after three: level 81 gives (80 / 5) modulo 3 + 1
    // = 2. Super boss levels are the multiples of five from 80 on, so 75 and 81 are not among
    // them.
    const Case cases[] = {{1, 3, 1, false},   {2, 3, 1, false},   {3, 4, 1, false},   {5, 5, 1, false},
                          {6, 6, 2, false},   {10, 8, 2, false},  {11, 8, 3, false},  {15, 10, 3, false},
                          {16, 11, 1, false}, {20, 12, 1, false}, {75, 33, 3, false}, {79, 34, 1, false},
                          {80, 35, 1, true},  {81, 35, 2, false}, {85, 36, 2, true},  {90, 38, 3, true},
                          {100, 41, 2, true}};
    for (const Case& c : cases) {
        DataManager& data = AtLevel(c.level);
        EXPECT_EQ(data.TotalEnemyCountByLevel(), c.enemies) << "level " << c.level;
        EXPECT_EQ(data.GetCurThemeIndex(), c.theme) << "level " << c.level;
        EXPECT_EQ(data.IsSuperBossLevel(), c.superBoss) << "level " << c.level;
    }
}

TEST_F(DataManagerTest, HitRates) {
    // The rate is 10 plus 0.4 per level, up to 30: level 20 gives 18, level 50 just reaches the
    // cap and level 400 stays there. Archer and gunner follow the same rule here.
    EXPECT_FLOAT_EQ(AtLevel(1).GetHitRate(EnemyType::Archer), 10.4f);
    EXPECT_FLOAT_EQ(AtLevel(20).GetHitRate(EnemyType::Gunner), 18.0f);
    EXPECT_FLOAT_EQ(AtLevel(50).GetHitRate(EnemyType::Archer), 30.0f);
    EXPECT_FLOAT_EQ(AtLevel(400).GetHitRate(EnemyType::Archer), 30.0f);

    float rate = 57;
    // Adds 5 but stops at 60, so 57 gives 60 and 20 gives 25. The result is also written back to
    // the variable passed in, which is why the next call starts from 60.
    EXPECT_FLOAT_EQ(Data().AttackHitRateAdd(EnemyType::Archer, rate), 60.0f);
    EXPECT_FLOAT_EQ(rate, 60.0f);
    EXPECT_FLOAT_EQ(Data().AttackHitRateAdd(EnemyType::Archer, rate), 60.0f);
    rate = 20;
    EXPECT_FLOAT_EQ(Data().AttackHitRateAdd(EnemyType::Archer, rate), 25.0f);
}

TEST_F(DataManagerTest, KillGold) {
    struct Case {
        int type;
        int rate;
        int gold;
    };
    // Type 3 pays 5 times the rate, with a rate of 0 counted as 1; types 1 and 2 pay 2 whatever
    // the rate.
    const Case cases[] = {{3, 3, 15}, {3, 1, 5}, {3, 0, 5}, {2, 3, 2}, {1, 5, 2}};
    for (const Case& c : cases) {
        // Must come before AtLevel, which reads the balance; otherwise the gold of the last case
        // would be added in.
        Prefs::SetInt("Gold", 0);
        DataManager& data = AtLevel(2);
        data.HitDeadAddGold(c.type, c.rate);
        EXPECT_EQ(data.Gold(), c.gold) << "type " << c.type << " rate " << c.rate;
    }
}

TEST_F(DataManagerTest, TheGoldHelmetDoublesKillGoldAndAnotherHelmetDoesNot) {
    engine::GameObject* player = engine::Engine::Get().GetScene().CreateObject("Player");
    auto* wearer = player->AddComponent<WearerStub>();
    // Registered under the interface, so the store can find the wearer without knowing the
    // player's class.
    engine::Engine::Get().GetScene().Services().Register<HelmetWearer>(*wearer);
    struct Case {
        bool gold;
        int type;
        int rate;
        int paid;
    };
    // Doubling applies to the finished amount: 5 * 3 = 15 becomes 30, and the flat 2 becomes 4.
    const Case cases[] = {{true, 3, 3, 30}, {true, 2, 3, 4}, {false, 3, 3, 15}, {false, 2, 1, 2}};
    for (const Case& c : cases) {
        wearer->Gold = c.gold;
        Prefs::SetInt("Gold", 0);
        DataManager& data = AtLevel(2);
        data.HitDeadAddGold(c.type, c.rate);
        EXPECT_EQ(data.Gold(), c.paid) << "gold helmet " << c.gold << " type " << c.type;
    }
}

TEST_F(DataManagerTest, NoKillGoldOnAGoldLevel) {
    DataManager& data = AtLevel(6);
    // Makes sure that level 6 is a gold level; on another level these kills would pay 15 and 2.
    ASSERT_TRUE(EnemyManager::Instance().IsGoldLevel());
    data.HitDeadAddGold(3, 3);
    data.HitDeadAddGold(2, 1);
    EXPECT_EQ(data.Gold(), 0);
}

TEST_F(DataManagerTest, HeadshotKillCountsInBothCounters) {
    DataManager& data = Data();
    // This one call raises both counters, so a headshot and a plain kill make 1 headshot and 2
    // defeats.
    data.AddEnemyCountEnemyCountHeatshot();
    data.AddEnemyCountDefeat();
    EXPECT_EQ(data.EnemyCountHeatshot(), 1);
    EXPECT_EQ(data.EnemyCountDefeat(), 2);
    EXPECT_EQ(Prefs::GetInt("EnemyCountHeatshot", 0), 1);
    EXPECT_EQ(Prefs::GetInt("EnemyCountDefeat", 0), 2);
}

TEST_F(DataManagerTest, CountersSaturateInsteadOfWrapping) {
    // Both counters start at the top, where one more step would overflow an int.
    Prefs::SetInt("EnemyCountDefeat", INT_MAX);
    Prefs::SetInt("Level", INT_MAX);
    DataManager& data = Data();
    data.AddEnemyCountDefeat();
    data.ChangeLevel();
    EXPECT_EQ(data.EnemyCountDefeat(), INT_MAX);
    EXPECT_EQ(data.Level(), INT_MAX);
}

TEST_F(DataManagerTest, ChangeLevelWritesAndReportsThePaddedLevel) {
    DataManager& data = Data();
    data.ChangeLevel();
    EXPECT_EQ(data.Level(), 2);
    EXPECT_EQ(Prefs::GetInt("Level", 0), 2);
    auto tally = Events("tally");
    ASSERT_EQ(tally.size(), 1u);
    // The label is padded to three digits, so level 2 is sent as 002.
    EXPECT_NE(tally[0].find("\"event\":\"Level_Archive\",\"params\":{\"label\":\"002\"}"), std::string::npos);
    EXPECT_EQ(CountEvent("stats", "Level002"), 1);
    EXPECT_EQ(CountEvent("stats", "level_complete"), 1);

    // Without this the first tally line below would still be the one for level 2.
    engine::AnalyticsLog::ClearLines();
    DataManager& far = AtLevel(999);
    far.ChangeLevel();
    // Three digits are a minimum, not a limit: 1000 is sent whole.
    EXPECT_NE(Events("tally").at(0).find("\"label\":\"1000\""), std::string::npos);
    EXPECT_EQ(CountEvent("stats", "Level1000"), 1);
}

TEST_F(DataManagerTest, EquipmentChangesAreWritten) {
    DataManager& data = Data();
    data.ChangeWeapon(15);
    data.ChangeHelmet(4);
    data.ChangeShield(2);
    EXPECT_EQ(Prefs::GetInt("EquipedWeaponId", 0), 15);
    EXPECT_EQ(Prefs::GetInt("EquipedHelmetId", 0), 4);
    EXPECT_EQ(Prefs::GetInt("EquipedShieldId", 0), 2);
    // Without an argument the question is about the equipped weapon, now 15; the static form takes
    // any id.
    EXPECT_TRUE(data.IsWeaponUseOtherModel());
    EXPECT_TRUE(DataManager::IsWeaponGuideEquip(15));
    EXPECT_FALSE(DataManager::IsWeaponUseOtherModel(14));
}
