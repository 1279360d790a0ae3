/*
 * Checks which enemy kind the factory draws for a spawn index and how start-up reacts to faulty
 * tables. A limit row says how high a draw may reach for enemies up to and including its index,
 * and the weight rows divide that range among the kinds in file order. Most tests write such
 * tables first and then call Factory, which sets the level and loads everything anew, so tables
 * written later have no effect until it is called again. Draws turns repeated draws into counts
 * that can be held against the weights.
 */
#include <map>

#include "engine/core/ErrorReporter.h"
#include "engine/core/Random.h"
#include "game/battle/EnemyFactory.h"
#include "game/data/CatalogueFixture.h"
#include "game/data/DataManager.h"
#include "game/data/EnemyKindTable.h"

using engine::Prefs;

class EnemyFactoryTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        StartEngine();
    }
    // Tables of the test's own, with the shipped kinds table.
    void UseOwnTablesAndShippedKinds() {
        // The shipped table has to be read before UseOwnTables switches to the test's own folder;
        // it is then written back there.
        const std::optional<std::string> kinds = engine::TextResources::Load(EnemyKindTable::TableName);
        ASSERT_TRUE(kinds);
        UseOwnTables();
        std::filesystem::create_directories(engine::TextResources::Root() / "Config/Enemy");
        WriteTable(std::string(EnemyKindTable::TableName), *kinds);
    }
    // The same two tables for every theme.
    void WriteThemes(const std::string& limits, const std::string& weights) {
        UseOwnTablesAndShippedKinds();
        // With the same tables in all three themes, the result does not depend on which theme the
        // level selects.
        for (int theme = 1; theme <= 3; ++theme) {
            std::filesystem::create_directories(engine::TextResources::Root() / "Config/Enemy" /
                                                std::to_string(theme));
            WriteTable("Config/Enemy/" + std::to_string(theme) + "/enemymaxrate", limits);
            WriteTable("Config/Enemy/" + std::to_string(theme) + "/enemygenerate", weights);
        }
    }
    EnemyFactory& Factory(int level) {
        Prefs::SetInt("Level", level);
        // A value of 1 marks the attack tutorial as done; with 0 the draw would be overridden by
        // archers.
        Prefs::SetInt("GuideAttack", 1);
        // The level must be in the prefs before this, and the data loaded before the factory is
        // set up from it.
        DataManager::Instance().Init();
        EnemyFactory& factory = EnemyFactory::Instance();
        factory.Init(nullptr);
        factory.ConfirmGenerate();
        return factory;
    }
    std::map<EnemyType, int> Draws(EnemyFactory& factory, int index, int draws) {
        std::map<EnemyType, int> counts;
        for (int i = 0; i < draws; ++i) {
            // A kind that was not drawn has no entry, and reading it with [] in a test then gives
            // 0.
            ++counts[factory.GetEnemyCreateType(index)];
        }
        return counts;
    }
};

TEST_F(EnemyFactoryTest, EarlyEnemiesDrawOnlyFromTheHeadOfTheTable) {
    // The weights give archers 0 to 30, casters 30 to 60 and gunners 60 to 100. Index 0 is limited
    // to 30, so archers only; index 2 to 60, so half archers and half casters; index 3 lies past
    // both rows and uses all 100.
    WriteThemes("-- limits\n0,30\n2,60\n", "30,1\n-- casters\n30,2\n40,11\n");
    EnemyFactory& factory = Factory(2);
    // A fixed seed makes the shares the same on each run.
    engine::Random::Shared().Seed(3);
    auto first = Draws(factory, 0, 500);
    EXPECT_EQ(first[EnemyType::Archer], 500);

    auto early = Draws(factory, 2, 4000);
    EXPECT_EQ(early[EnemyType::Gunner], 0);
    EXPECT_NEAR(early[EnemyType::Archer] / 4000.0, 0.5, 0.03);

    auto later = Draws(factory, 3, 10000);
    EXPECT_NEAR(later[EnemyType::Archer] / 10000.0, 0.3, 0.02);
    EXPECT_NEAR(later[EnemyType::Caster] / 10000.0, 0.3, 0.02);
    EXPECT_NEAR(later[EnemyType::Gunner] / 10000.0, 0.4, 0.02);
    // The table has two limit rows, so this closing one comes from the factory; its rate is the
    // sum of the weights, 30 + 30 + 40.
    ASSERT_EQ(factory.MapRateList().back().Index, EnemyFactory::LastIndexLimit);
    EXPECT_EQ(factory.MapRateList().back().Rate, 100);
}

TEST_F(EnemyFactoryTest, LimitsAreSortedAndALimitBeyondTheWeightsFallsBackToArchers) {
    // The rows are out of order on purpose: index 0 must find the limit 10, which leaves kind 4
    // alone. Index 4 falls under the row for 5, whose limit is 1000 while the weights cover just
    // 20, so 980 of 1000 draws hit no kind and become archers.
    WriteThemes("5,1000\n0,10\n", "10,4\n10,2\n");
    EnemyFactory& factory = Factory(2);
    EXPECT_EQ(factory.MapRateList().front().Index, 0);
    engine::Random::Shared().Seed(9);
    auto first = Draws(factory, 0, 300);
    EXPECT_EQ(first[EnemyType::Swordman], 300);
    auto wide = Draws(factory, 4, 3000);
    EXPECT_NEAR(wide[EnemyType::Archer] / 3000.0, 0.98, 0.02);
}

TEST_F(EnemyFactoryTest, GoldLevelsAndTheAttackTutorialOverrideTheDraw) {
    EnemyFactory& gold = Factory(11);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(gold.GetEnemyCreateType(i), EnemyType::SwordmanGold);
    }
    // This sets up the same shared factory again, so the gold checks have to be finished by now.
    EnemyFactory& tutorial = Factory(1);
    // Set after Factory, which writes 1 to this pref itself.
    Prefs::SetInt("GuideAttack", 0);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(tutorial.GetEnemyCreateType(i), EnemyType::Archer);
    }
}

TEST_F(EnemyFactoryTest, ThemesFollowTheLevel) {
    UseOwnTablesAndShippedKinds();
    for (int theme = 1; theme <= 3; ++theme) {
        std::string dir = "Config/Enemy/" + std::to_string(theme);
        std::filesystem::create_directories(engine::TextResources::Root() / dir);
        WriteTable(dir + "/enemymaxrate", "0,10\n");
        // One kind per theme makes the draw certain: 21 for theme 1, 22 for theme 2 and 23 for
        // theme 3.
        WriteTable(dir + "/enemygenerate", "10," + std::to_string(theme + 20) + "\n");
    }
    // Levels 2 and 5 use theme 1, 7 and 10 theme 2, and 12 theme 3; level 17 is back at theme 1.
    const std::pair<int, EnemyType> cases[] = {{2, EnemyType::Paraboy},    {5, EnemyType::Paraboy},
                                               {7, EnemyType::Axeman},     {10, EnemyType::Axeman},
                                               {12, EnemyType::Fisherman}, {17, EnemyType::Paraboy}};
    for (auto [level, kind] : cases) {
        EXPECT_EQ(Factory(level).GetEnemyCreateType(5), kind) << "level " << level;
    }
}

TEST_F(EnemyFactoryTest, EmptyTablesStopStartUp) {
    // A comment line is no row, so this limits table counts as empty.
    WriteThemes("-- nothing\n", "10,1\n");
    try {
        Factory(2);
        FAIL() << "an empty table must stop the start-up";
    } catch (const engine::FatalError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "table Config/Enemy/1/enemymaxrate (" +
                      (engine::TextResources::Root() / "Config/Enemy/1/enemymaxrate.txt").string() +
                      ") has no rows");
    }
    EXPECT_TRUE(Logged("敌人波数映射最大概率数据为空"));
    // Now the limits are good and the weights hold just a blank line, which is no row either.
    WriteThemes("0,10\n", "\n");
    EXPECT_THROW(Factory(2), engine::FatalError);
    EXPECT_TRUE(Logged("敌人生成概率数据为空"));
}

TEST_F(EnemyFactoryTest, BadWeightsStopStartUpAtTheirLine) {
    const struct {
        const char* limits;
        const char* weights;
        const char* fault;
    } cases[] = {
        {"0,10\n", "10,1\n-1,4\n", "enemygenerate.txt) line 2: field 1: the weight -1 is negative"},
        {"0,10\n", "10,1\nmany,4\n", "enemygenerate.txt) line 2: field 1 \"many\" is not an integer"},
        {"0,10\n", "2147483000,1\n1000,4\n",
         "enemygenerate.txt) line 2: field 1: the weights add up past 2147483647"},
        {"0,10\n1,-3\n", "10,1\n", "enemymaxrate.txt) line 2: field 2: the rate -3 is negative"},
        {"0,ten\n", "10,1\n", "enemymaxrate.txt) line 1: field 2 \"ten\" is not an integer"},
    };
    for (const auto& c : cases) {
        WriteThemes(c.limits, c.weights);
        try {
            Factory(2);
            // ADD_FAILURE does not return, so the remaining cases still run.
            ADD_FAILURE() << c.fault;
        } catch (const engine::FatalError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

TEST_F(EnemyFactoryTest, KindsTableWithoutTheArchersRowStopsStartUp) {
    WriteThemes("0,10\n", "10,1\n");
    // Must come after WriteThemes, which writes the full kinds table; this replaces it with a
    // single row for kind 2.
    WriteTable(std::string(EnemyKindTable::TableName), "2,Caster,EnemyCaster,CasterRole,EnemyStandControl,"
                                                       "SpearEnemy,-40,48,0,Column,Loose,HelmetShield,1,-\n");
    try {
        Factory(2);
        FAIL() << "every kind the table lacks is made as an archer, so the archer's row must be there";
    } catch (const engine::FatalError& e) {
        EXPECT_STREQ(e.what(), "enemy kinds table Config/Enemy/kinds has no row for the fallback kind 1");
    }
}

TEST_F(EnemyFactoryTest, ShippedTablesOfferEveryKindAndStartEasy) {
    std::map<int, bool> offered;
    // One level from each of the three themes; the kinds they offer are gathered in one map.
    for (int level : {2, 7, 12}) {
        EnemyFactory& factory = Factory(level);
        for (const EnemyGenerateRate& kind : factory.GenerateRateList()) {
            offered[kind.Type] = true;
        }
        engine::Random::Shared().Seed(1);
        auto first = Draws(factory, 0, 200);
        EXPECT_EQ(first[EnemyType::Archer], 200) << "the first enemy of a level is an archer";
    }
    for (int kind = 1; kind <= 23; ++kind) {
        // A kind found in no theme has no entry, and [] then yields false.
        EXPECT_TRUE(offered[kind]) << "kind " << kind << " appears in no theme";
    }
}
