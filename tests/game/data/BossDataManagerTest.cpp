/*
 * Checks which boss a level gets and how a bad boss table stops start-up. BossAtLevel stores a
 * level, has DataManager read it back and asks BossDataManager for the boss. Tests use the shipped
 * table or first write a small one of their own.
 */
#include "game/data/BossDataManager.h"
#include "engine/core/ErrorReporter.h"
#include "game/data/CatalogueFixture.h"
#include "game/data/DataManager.h"

using engine::Prefs;

class BossDataManagerTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        StartEngine();
    }
    int BossAtLevel(int level) {
        Prefs::SetInt("Level", level);
        // Init reads the level from Prefs, so it has to come after the write.
        DataManager::Instance().Init();
        const BossConfigData* boss = BossDataManager::Instance().GetCurLevelBossData();
        // No boss becomes -1, which fails the comparison instead of crashing on null.
        return boss != nullptr ? boss->Id : -1;
    }
};

TEST_F(BossDataManagerTest, LevelsCycleThroughAllButTheGoldBoss) {
    UseOwnTables();
    WriteTable("Config/boss", "-- Id,Name,Hp,Type\r\n1,a,100,1\r\n2,b,200,4\r\n3,c,300,4\r\n4,d,400,4\r\n"
                              "5,e,500,4\r\n6,gold,600,4\r\n");
    // The ordinary bosses take turns by (level - 2) modulo 5: level 13 gives 11 modulo 5 = 1, the
    // second row. Levels 6 and 11 would fall on row five but get the last row, the gold boss.
    const std::pair<int, int> cases[] = {{2, 1}, {3, 2}, {5, 4}, {6, 6}, {7, 1}, {11, 6}, {12, 1}, {13, 2}};
    for (auto [level, boss] : cases) {
        EXPECT_EQ(BossAtLevel(level), boss) << "level " << level;
    }
    ASSERT_EQ(BossDataManager::Instance().ConfigDataList().size(), 6u);
    EXPECT_EQ(BossDataManager::Instance().ConfigDataList()[1].Name, "b");
    EXPECT_EQ(BossDataManager::Instance().ConfigDataList()[1].Hp, 200);
}

TEST_F(BossDataManagerTest, ShippedTableEndsWithTheGoldBoss) {
    EXPECT_EQ(BossAtLevel(6), 999);
    EXPECT_EQ(BossAtLevel(2), 1);
    // Thirteen ordinary bosses come before the gold one, so level 14 gets the thirteenth and level
    // 15 starts over.
    EXPECT_EQ(BossAtLevel(14), 13);
    EXPECT_EQ(BossAtLevel(15), 1);
}

TEST_F(BossDataManagerTest, AOneRowTableGivesItsBossOnEveryLevel) {
    UseOwnTables();
    WriteTable("Config/boss", "-- Id,Name,Hp,Type\n7,only,100,1\n");
    // With one row no ordinary boss is left to take turns, so that row must serve every level,
    // level 1 and the gold level 6 included.
    for (int level : {1, 2, 3, 6, 7, 100}) {
        EXPECT_EQ(BossAtLevel(level), 7) << "level " << level;
    }
}

TEST_F(BossDataManagerTest, AnEmptyOrDamagedTableStopsStartUp) {
    const std::pair<const char*, const char*> cases[] = {
        {"-- nothing here\n", "has no rows"},
        {"1,a,100,1\n2,b,lots,4\n", "line 2: field 3 \"lots\" is not an integer"},
        {"1,a,100\n", "line 1: 3 fields, at least 4 needed"},
    };
    for (auto [text, fault] : cases) {
        UseOwnTables();
        WriteTable("Config/boss", text);
        engine::Log::ClearRecent();
        try {
            BossDataManager::Instance().Init();
            ADD_FAILURE() << fault;
        } catch (const engine::FatalError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "table Config/boss (" + (engine::TextResources::Root() / "Config/boss.txt").string() +
                          ") " + fault);
        }
    }
    // A file of no bytes is refused like one holding only a comment line, and the reason is logged
    // too.
    UseOwnTables();
    WriteTable("Config/boss", "");
    EXPECT_THROW(BossDataManager::Instance().Init(), engine::FatalError);
    EXPECT_TRUE(Logged("BOSS数据为空"));
}
