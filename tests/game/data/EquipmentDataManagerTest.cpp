/*
 * Checks the equipment catalogue: the shipped tables, the player's saved records laid over them,
 * and the rules for damage, levelling, pieces, new marks and box draws. Catalogue() hands out the
 * loaded data, so a test puts its tables and Prefs in place before calling it. In the records a
 * Count of -1 means not owned, and 0 means owned with no spare pieces. A fault in the weapon,
 * helmet or shield table throws a FatalError, while a faulty aiming row is logged and skipped.
 */
#include <climits>
#include <fmt/format.h>
#include <set>
#include <tuple>

#include "engine/core/ErrorReporter.h"
#include "engine/core/Random.h"
#include "game/data/CatalogueFixture.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"

using engine::Prefs;

class EquipmentDataManagerTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        StartEngine();
    }
    EquipmentDataManager& Catalogue() {
        // DataManager must hold the stored progress first, since levelling pays from its gold and
        // helmet marks look at its counters.
        DataManager::Instance().Init();
        return EquipmentDataManager::Instance();
    }
    // A weapon table of these first rows, filled up to the fifteen the game needs with rows of weight 0.
    static std::string Weapons(const std::string& firstRows, int rowsGiven) {
        std::string text = firstRows;
        // Rows given as 3 add ids 4 to 15. The caller counts only real rows, not comment lines, or
        // the ids would have a gap.
        for (int id = rowsGiven + 1; id <= 15; ++id) {
            text += std::to_string(id) + ",W,1,0,0|0|0|0|0,1,\n";
        }
        return text;
    }
    // The form in which new marks are saved: three give 0,0,0 with no comma at the end, and none
    // give an empty text.
    static std::string Zeros(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += i == 0 ? "0" : ",0";
        }
        return text;
    }
};

TEST_F(EquipmentDataManagerTest, ShippedTablesListEveryId) {
    EquipmentDataManager& catalogue = Catalogue();
    ASSERT_EQ(catalogue.TotalWeaponCount(), 15);
    ASSERT_EQ(catalogue.TotalHelmetCount(), 12);
    ASSERT_EQ(catalogue.TotalShieldCount(), 8);
    // An id is also the place of its row, counted from 1, so each lookup must return the row that
    // carries the id asked for.
    for (int id = 1; id <= 15; ++id) {
        EXPECT_EQ(catalogue.GetWeaponConfigData(id)->Id, id);
    }
    for (int id = 1; id <= 12; ++id) {
        EXPECT_EQ(catalogue.GetHelmetConfigData(id)->Id, id);
    }
    for (int id = 1; id <= 8; ++id) {
        EXPECT_EQ(catalogue.GetShieldConfigData(id)->Id, id);
    }
    // Ids just outside the table give null rather than a neighbouring row.
    EXPECT_EQ(catalogue.GetWeaponConfigData(16), nullptr);
    EXPECT_EQ(catalogue.GetWeaponConfigData(0), nullptr);
    EXPECT_TRUE(catalogue.GetWeaponConfigData(1)->Effect.empty());
}

// The aiming table keeps each weapon's aim as the player's controller had it: the light pair starts strong
// and saturates early, four weapons turn within the raised-arm limits, the other hero's weapon keeps to its
// model and its hand, and headshots charge weapons 13 and 14.
TEST_F(EquipmentDataManagerTest, TheAimingTableGivesEveryWeaponItsAim) {
    using Charge = WeaponAimConfigData::HeadshotCharge;
    EquipmentDataManager& catalogue = Catalogue();
    for (int id = 1; id <= 15; ++id) {
        SCOPED_TRACE(testing::Message() << "weapon " << id);
        const WeaponAimConfigData* aim = catalogue.GetWeaponAimConfigData(id);
        // Stops here on a missing row, as the checks below read through the pointer.
        ASSERT_NE(aim, nullptr);
        const bool lightPair = id == 1 || id == 2;
        EXPECT_EQ(aim->MinForce, lightPair ? 70000 : 40000);
        EXPECT_EQ(aim->ForceMinPixel, lightPair ? 25 : 50);
        EXPECT_EQ(aim->ForceMaxPixel, lightPair ? 150 : 300);
        // Four weapons have arm tag 0, weapon 15 has 2 and the other ten have 1.
        const bool raisedArm = id == 3 || id == 4 || id == 5 || id == 11;
        EXPECT_EQ(aim->ArmTag, raisedArm ? 0 : id == 15 ? 2 : 1);
        EXPECT_EQ(aim->UsesOtherModel, id == 15);
        EXPECT_EQ(aim->KeptInHand, id == 15);
        EXPECT_EQ(aim->Charge, id == 13   ? Charge::StraightThrow
                               : id == 14 ? Charge::SpecialThrow
                                          : Charge::None);
    }
    EXPECT_EQ(catalogue.GetWeaponAimConfigData(16), nullptr);
}

TEST_F(EquipmentDataManagerTest, ABadAimingRowIsSkippedAndAWeaponWithoutOneIsNamed) {
    UseOwnTables();
    // The weapon table has to be complete even here, since a short one would stop the load before
    // the aiming table mattered.
    WriteTable("Config/weapon",
               Weapons("1,A,1,1,0|0|0|0|0,1,\n2,B,1,1,0|0|0|0|0,1,\n3,C,1,1,0|0|0|0|0,1,\n", 3));
    WriteTable("Config/weaponaim", "-- Id,...\n"
                                   "1,40000,50,300,1,0,0,0\n"
                                   "2,40000,50,300,7,0,0,0\n"
                                   "1,70000,25,150,1,0,0,0\n"
                                   "3,40000,50,300,1,2,0,0\n");
    EquipmentDataManager& catalogue = Catalogue();
    ASSERT_NE(catalogue.GetWeaponAimConfigData(1), nullptr);
    EXPECT_EQ(catalogue.GetWeaponAimConfigData(1)->MinForce, 40000) << "the first row of a weapon counts";
    EXPECT_EQ(catalogue.GetWeaponAimConfigData(2), nullptr);
    // A rejected row leaves its weapon with no aim at all, not with a partly filled one.
    EXPECT_EQ(catalogue.GetWeaponAimConfigData(3), nullptr);
    EXPECT_TRUE(Logged("table Config/weaponaim line 3: the arm tag must be 0, 1 or 2"));
    EXPECT_TRUE(Logged("table Config/weaponaim line 4: weapon 1 has a row already"));
    EXPECT_TRUE(Logged("table Config/weaponaim line 5: field 6 must be 0 or 1"));
    EXPECT_TRUE(Logged("table Config/weaponaim: no row for weapon 2"));
    EXPECT_TRUE(Logged("table Config/weaponaim: no row for weapon 3"));
    // The semicolon matters: weapons 10 to 15 have no row either, and without it their messages
    // would match as well.
    EXPECT_FALSE(Logged("no row for weapon 1;"));
}

TEST_F(EquipmentDataManagerTest, FirstStartOwnsTheFirstOfEachKind) {
    Catalogue();
    std::string weapons = Prefs::GetString("WeaponData");
    // A reverse search from position 0 can match only at the very start, so this tests the
    // beginning of the text. Weapon 1 is owned with Count 0 and weapon 2 is not, with -1.
    EXPECT_EQ(weapons.rfind(R"({"DataList":[{"Id":1,"Level":1,"Count":0},{"Id":2,"Level":1,"Count":-1},)", 0),
              0u)
        << weapons;
    EXPECT_EQ(EquipmentDataManager::Instance().WeaponSaveData.DataList.size(), 15u);
    // Helmet and shield records carry no Level, unlike those of weapons.
    EXPECT_EQ(
        Prefs::GetString("HelmetData").rfind(R"({"DataList":[{"Id":1,"Count":0},{"Id":2,"Count":-1},)", 0),
        0u);
    EXPECT_EQ(
        Prefs::GetString("ShieldData").rfind(R"({"DataList":[{"Id":1,"Count":0},{"Id":2,"Count":-1},)", 0),
        0u);
    EXPECT_EQ(Prefs::GetString("NewWeaponTag"), Zeros(15));
    EXPECT_EQ(Prefs::GetString("NewHelmetTag"), Zeros(12));
}

TEST_F(EquipmentDataManagerTest, FirstHelmetAndShieldAreAlwaysOwned) {
    // Shield 1 is saved as not owned, which loading has to correct, while the 2 of shield 8 must
    // come through unchanged.
    Prefs::SetString("ShieldData",
                     R"({"DataList":[{"Id":1,"Count":-1},{"Id":2,"Count":-1},{"Id":3,"Count":-1},)"
                     R"({"Id":4,"Count":-1},{"Id":5,"Count":-1},{"Id":6,"Count":-1},)"
                     R"({"Id":7,"Count":-1},{"Id":8,"Count":2}]})");
    EquipmentDataManager& catalogue = Catalogue();
    EXPECT_EQ(catalogue.GetShieldData(1)->Count, 0);
    EXPECT_EQ(catalogue.GetShieldData(8)->Count, 2);
}

TEST_F(EquipmentDataManagerTest, SavedListsFollowTheTableLength) {
    // Two saved records against a table of fifteen: these two keep their values, and the others
    // are added as level 1, not owned.
    Prefs::SetString("WeaponData",
                     R"({"DataList":[{"Id":1,"Level":3,"Count":5},{"Id":2,"Level":1,"Count":0}]})");
    Prefs::SetString("NewWeaponTag", Zeros(15) + ",1,1");
    // Two marks for twelve helmets: both stay, and ten zeros are added behind them.
    Prefs::SetString("NewHelmetTag", "2,1");
    EquipmentDataManager& catalogue = Catalogue();
    ASSERT_EQ(catalogue.WeaponSaveData.DataList.size(), 15u);
    EXPECT_EQ(catalogue.GetWeaponData(1)->Level, 3);
    EXPECT_EQ(catalogue.GetWeaponData(1)->Count, 5);
    EXPECT_EQ(catalogue.GetWeaponData(2)->Count, 0);
    EXPECT_EQ(catalogue.GetWeaponData(3)->Count, -1);
    EXPECT_EQ(catalogue.GetWeaponData(15)->Id, 15);
    // The lengthened list is written back at once, not only held in memory.
    EXPECT_NE(Prefs::GetString("WeaponData").find(R"({"Id":15,"Level":1,"Count":-1}]})"), std::string::npos);
    EXPECT_EQ(Prefs::GetString("NewWeaponTag"), Zeros(15) + ",1,1") << "marks beyond the table are kept";
    EXPECT_FALSE(catalogue.IsShowNewTagWeapon()) << "and never shown";
    EXPECT_EQ(Prefs::GetString("NewHelmetTag"), "2,1," + Zeros(10));
}

TEST_F(EquipmentDataManagerTest, SavedEntriesBeyondTheTableAreNeverOffered) {
    std::string shields = R"({"DataList":[)";
    // Ten records for a table of eight: odd ids are owned, even ones are not. Shield 10 is
    // therefore unowned too, yet must not turn up in the list below.
    for (int id = 1; id <= 10; ++id) {
        shields += (id == 1 ? "" : ",") + std::string(R"({"Id":)") + std::to_string(id) +
                   (id % 2 == 0 ? R"(,"Count":-1})" : R"(,"Count":0})");
    }
    Prefs::SetString("ShieldData", shields + "]}");
    EquipmentDataManager& catalogue = Catalogue();
    ASSERT_EQ(catalogue.TotalShieldCount(), 8);
    EXPECT_EQ(catalogue.ShieldNotGotIdList(), (std::vector<int>{2, 4, 6, 8}))
        << "shields 9 and 10 are in no table: no box may give them";
}

TEST_F(EquipmentDataManagerTest, RecordsAreReadMemberByMemberWithDefaults) {
    // The first record has its members in another order and no Level, the second has text for its
    // Level and no Count, and the third is a bare number.
    Prefs::SetString("WeaponData", R"({"DataList":[{"Count":3,"Id":1},{"Id":2,"Level":"high"},7]})");
    EquipmentDataManager& catalogue = Catalogue();
    EXPECT_EQ(catalogue.GetWeaponData(1)->Count, 3);
    // A member that is missing or of the wrong kind falls back to its default, level 1 or Count
    // -1, without spoiling the rest of its record.
    EXPECT_EQ(catalogue.GetWeaponData(1)->Level, 1);
    EXPECT_EQ(catalogue.GetWeaponData(2)->Level, 1);
    EXPECT_EQ(catalogue.GetWeaponData(2)->Count, -1);
    // An entry that is no object at all still gets a full record, with its place as the id.
    EXPECT_EQ(catalogue.GetWeaponData(3)->Id, 3);
}

TEST_F(EquipmentDataManagerTest, ASavedIdThatIsNotItsPlaceIsTakenAsItsPlace) {
    // Entry 1 claims Id 0 and entry 2 claims Id 7. Place decides, so they belong to weapons 1 and
    // 2.
    Prefs::SetString("WeaponData", R"({"DataList":[{"Id":0,"Level":3,"Count":5},{"Id":7,"Count":2}]})");
    EquipmentDataManager& catalogue = Catalogue();
    // Packs a record into a tuple, so that one comparison covers all three members.
    auto weapon = [&catalogue](int id) {
        const WeaponData& found = *catalogue.GetWeaponData(id);
        return std::tuple(found.Id, found.Level, found.Count);
    };
    EXPECT_EQ(weapon(1), std::tuple(1, 3, 5));
    EXPECT_EQ(weapon(2), std::tuple(2, 1, 2));
    EXPECT_EQ(weapon(7), std::tuple(7, 1, -1)) << "weapon 7 keeps its own record";
    EXPECT_TRUE(Logged("saved WeaponData: entry 1 says Id 0; it is item 1"));
}

TEST_F(EquipmentDataManagerTest, DamagedSaveIsKeptAsBackupAndRebuilt) {
    // The text breaks off inside a member name, so no record can be read from it.
    Prefs::SetString("HelmetData", "{\"DataList\":[{\"Id\":1,\"Cou");
    EquipmentDataManager& catalogue = Catalogue();
    // The damaged text is kept word for word under a second key, because the rebuilt list takes
    // its place under the first.
    EXPECT_EQ(Prefs::GetString("HelmetDataBackup"), "{\"DataList\":[{\"Id\":1,\"Cou");
    EXPECT_EQ(catalogue.HelmetSaveData.DataList.size(), 12u);
    EXPECT_EQ(catalogue.GetHelmetData(1)->Count, 0);
    EXPECT_TRUE(Logged("HelmetData is damaged"));
}

TEST_F(EquipmentDataManagerTest, AMissingOrEmptyTableStopsStartUpAndLeavesEverySavedListAlone) {
    const struct {
        const char* table;
        const char* text; // nullptr: the file is removed
        const char* logged;
        const char* fault;
    } cases[] = {
        {"Config/weapon", nullptr, "武器数据为空", "is missing"},
        {"Config/helmet", "-- Id,Name\r\n\r\n", "头盔数据为空", "has no rows"},
        {"Config/shield", "", "盾牌数据为空", "has no rows"},
    };
    const std::string weapons = R"({"DataList":[{"Id":1,"Level":4,"Count":9}]})";
    for (const auto& c : cases) {
        // Brings back whole tables, so that each case has exactly one fault.
        UseOwnTables();
        // A list of one record, which a normal load would fill up to fifteen and write back.
        Prefs::SetString("WeaponData", weapons);
        Prefs::SetString("NewWeaponTag", "1,2");
        if (c.text == nullptr) {
            RemoveTable(c.table);
        } else {
            WriteTable(c.table, c.text);
        }
        engine::Log::ClearRecent();
        try {
            // Called directly, so that the exception reaches the catch below.
            EquipmentDataManager::Instance().Init();
            ADD_FAILURE() << c.table << ": the game cannot start without it";
        } catch (const engine::FatalError& error) {
            const std::string file = (engine::TextResources::Root() / c.table).string() + ".txt";
            EXPECT_EQ(std::string(error.what()), fmt::format("table {} ({}) {}", c.table, file, c.fault));
        }
        EXPECT_TRUE(Logged(c.logged)) << c.table;
        // In the helmet and shield cases the weapon table is whole, so an unchanged list shows
        // that nothing is saved before all three tables have been accepted.
        EXPECT_EQ(Prefs::GetString("WeaponData"), weapons);
        EXPECT_EQ(Prefs::GetString("NewWeaponTag"), "1,2");
        // A first start would create this key, so its absence shows that no new list was written
        // either.
        EXPECT_FALSE(Prefs::HasKey("HelmetData"));
    }
}

TEST_F(EquipmentDataManagerTest, ADamagedCatalogueTableStopsStartUpAtItsLine) {
    const std::string good = "1,A,1,1,0|0|0|0|0,1,\n";
    const struct {
        const char* table;
        std::string text;
        const char* fault;
    } cases[] = {
        {"Config/weapon", Weapons(good, 1).substr(0, Weapons(good, 1).rfind("15,")),
         "has 14 of the 15 rows the game needs"},
        {"Config/weapon", good + "3,B,1,1,0|0|0|0|0,1,\n",
         "line 2: id 3 in row 2: ids count up from 1 in row order"},
        {"Config/weapon", Weapons("1,A,1,x,0|0|0|0|0,1,\n", 1), "line 1: field 4 \"x\" is not an integer"},
        {"Config/weapon", Weapons("1,A,1,-1,0|0|0|0|0,1,\n", 1),
         "line 1: field 4: the weight -1 is negative"},
        {"Config/weapon", Weapons("-- big\n1,A,1,2147483647,0|0|0|0|0,1,\n2,B,1,1,0|0|0|0|0,1,\n", 2),
         "line 3: field 4: the weights add up past 2147483647"},
        {"Config/weapon", Weapons("1,A,one,1,0|0|0|0|0,1,\n", 1),
         "line 1: field 3 \"one\" is not an integer"},
        {"Config/helmet", "1,a,1,0,0,1\n2,b,1,0,0,1\n", "has 2 of the 12 rows the game needs"},
        {"Config/shield", "1,a,1,100,0,x\n2,b,2,-5,0,y\n", "line 2: field 4: the weight -5 is negative"},
    };
    for (const auto& c : cases) {
        UseOwnTables();
        WriteTable(c.table, c.text);
        try {
            EquipmentDataManager::Instance().Init();
            // Reached only when Init accepts the damaged table; without it a missing exception
            // would pass unnoticed.
            ADD_FAILURE() << c.fault;
        } catch (const engine::FatalError& error) {
            const std::string file = (engine::TextResources::Root() / c.table).string() + ".txt";
            EXPECT_EQ(std::string(error.what()), fmt::format("table {} ({}) {}", c.table, file, c.fault));
        }
    }
}

TEST_F(EquipmentDataManagerTest, SavedEntriesBeyondTheTableAreKeptUntouched) {
    std::string saved = R"({"DataList":[)";
    for (int id = 1; id <= 17; ++id) {
        // Doubled braces print as single ones. The Count is ten times the id, so each record can
        // be told apart: weapon 3 has 30 and weapon 16 has 160.
        saved += fmt::format(R"({}{{"Id":{},"Level":2,"Count":{}}})", id == 1 ? "" : ",", id, id * 10);
    }
    saved += "]}";
    Prefs::SetString("WeaponData", saved);
    Prefs::SetString("NewWeaponTag", Zeros(17));
    EquipmentDataManager& catalogue = Catalogue();
    EXPECT_EQ(Prefs::GetString("WeaponData"), saved) << "nothing is cut on load";
    EXPECT_EQ(Prefs::GetString("NewWeaponTag"), Zeros(17));
    EXPECT_EQ(catalogue.GetWeaponData(16), nullptr) << "the table has no weapon 16";
    // This call has the list written out again, which is when records 16 and 17 could get lost.
    catalogue.WeaponAddCount(3, 1);
    // Weapon 16 is in no table, so the call must change nothing: its Count stays 160, not 165.
    catalogue.WeaponAddCount(16, 5);
    const std::string written = Prefs::GetString("WeaponData");
    EXPECT_NE(written.find(R"({"Id":3,"Level":2,"Count":31})"), std::string::npos);
    EXPECT_NE(written.find(R"({"Id":16,"Level":2,"Count":160},{"Id":17,"Level":2,"Count":170}]})"),
              std::string::npos)
        << written;
}

TEST_F(EquipmentDataManagerTest, DamageAndEffectChanceByLevel) {
    UseOwnTables();
    // The five chances are 1 to 5, so the chance at a level equals the level and a slip by one
    // place would show.
    WriteTable("Config/weapon", Weapons("1,A,15,10,1|2|3|4|5,1,x {0}\r\n2,B,90,10,0|0|0|0|0,2,\n", 2));
    EquipmentDataManager& catalogue = Catalogue();
    // Each level above the first adds a tenth of the base attack and the fraction is cut off: 15
    // gives 16.5 at level 2, so 16, and 19.5 at level 4, so 19.
    const int want[] = {15, 16, 18, 19, 21};
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(catalogue.GetOneWeaponDamage(1, level), want[level - 1]) << level;
        EXPECT_EQ(catalogue.GetOneWeaponEffectProbability(1, level), level);
    }
    // Exact arithmetic would give 90 * 1.3 = 117; the expected value is the 116 that the
    // calculation yields, so a change in how it rounds shows up here.
    EXPECT_EQ(catalogue.GetOneWeaponDamage(2, 4), 116);
    catalogue.GetWeaponData(1)->Level = 3;
    // A level of -1 asks for the weapon's saved level, set to 3 just above.
    EXPECT_EQ(catalogue.GetOneWeaponDamage(1, -1), 18);
    EXPECT_EQ(catalogue.GetOneWeaponEffectProbability(1, -1), 3);
    // The chance for level 3 takes the place of {0} in the table's text and brings its percent
    // sign along.
    EXPECT_EQ(catalogue.GetWeaponConfigData(1)->GetEffectDesc(3), "x 3%");
    EXPECT_EQ(catalogue.GetWeaponColor(2), engine::Color::FromRgba(170, 255, 39, 255));
}

// Saved levels and table attacks may hold anything a hand edit puts there: the damage saturates.
TEST_F(EquipmentDataManagerTest, DamageSaturatesAtTheEdgesOfSavedAndTableValues) {
    UseOwnTables();
    // The two attacks are the largest and the smallest int, so the tenth added at level 2 already
    // goes past either end.
    WriteTable("Config/weapon",
               Weapons("1,A,2147483647,10,1|2|3|4|5,1,\n2,B,-2147483648,10,0|0|0|0|0,2,\n", 2));
    EquipmentDataManager& catalogue = Catalogue();
    EXPECT_EQ(catalogue.GetOneWeaponDamage(1, 2), INT_MAX);
    EXPECT_EQ(catalogue.GetOneWeaponDamage(2, 2), INT_MIN);
    EXPECT_EQ(catalogue.GetOneWeaponDamage(1, INT_MAX), INT_MAX);
    // A level this far below 1 turns the growth negative, so the positive attack ends at the lower
    // limit.
    catalogue.GetWeaponData(1)->Level = INT_MIN;
    EXPECT_EQ(catalogue.GetOneWeaponDamage(1, -1), INT_MIN);
}

TEST_F(EquipmentDataManagerTest, LevelUpPaysPiecesAndGold) {
    Prefs::SetInt("Gold", 200);
    EquipmentDataManager& catalogue = Catalogue();
    WeaponData& weapon = *catalogue.GetWeaponData(3);
    // Assigns through the reference, so the catalogue's own record becomes id 3, level 2, with 4
    // pieces.
    weapon = {3, 2, 4};
    EXPECT_TRUE(weapon.IsCanLevelUp());
    EXPECT_TRUE(catalogue.IsShowCanLevelUpTag());
    // The step from level 2 to 3 takes all 4 pieces and all 200 gold, so both must end at exactly
    // 0.
    EXPECT_TRUE(catalogue.WeaponLevelUp(3));
    EXPECT_EQ(weapon.Level, 3);
    EXPECT_EQ(weapon.Count, 0);
    EXPECT_EQ(DataManager::Instance().Gold(), 0);
    EXPECT_NE(Prefs::GetString("WeaponData").find(R"({"Id":3,"Level":3,"Count":0})"), std::string::npos);
    EXPECT_EQ(CountEvent("stats", "af_spent_credits"), 1);

    // The refusal must leave the level as it was.
    EXPECT_FALSE(catalogue.WeaponLevelUp(3)) << "no pieces, no gold";
    EXPECT_EQ(weapon.Level, 3);
}

TEST_F(EquipmentDataManagerTest, TopLevelAndSpecialWeaponsNeverLevelUp) {
    // Gold and pieces are plentiful throughout, so only the level rule can refuse.
    Prefs::SetInt("Gold", 100000);
    EquipmentDataManager& catalogue = Catalogue();
    WeaponData& top = *catalogue.GetWeaponData(4);
    // Level 5 is the top, and a refused step must cost neither pieces nor gold.
    top = {4, 5, 100};
    EXPECT_TRUE(top.IsMaxLevel());
    EXPECT_FALSE(top.IsCanLevelUp());
    EXPECT_FALSE(catalogue.WeaponLevelUp(4));
    EXPECT_EQ(top.Level, 5);
    EXPECT_EQ(top.Count, 100);
    EXPECT_EQ(DataManager::Instance().Gold(), 100000);
    // These two count as fully levelled at level 1 already.
    for (int id : {13, 14}) {
        WeaponData& special = *catalogue.GetWeaponData(id);
        special = {id, 1, 50};
        EXPECT_TRUE(special.IsMaxLevel());
        EXPECT_FALSE(catalogue.WeaponLevelUp(id));
    }
}

TEST_F(EquipmentDataManagerTest, GrantingPieces) {
    EquipmentDataManager& catalogue = Catalogue();
    catalogue.WeaponAddCount(5, 1);
    // The first piece only makes the weapon owned, taking the Count from -1 to 0; it also sets the
    // new mark.
    EXPECT_EQ(catalogue.GetWeaponData(5)->Count, 0);
    EXPECT_TRUE(catalogue.IsShowNewTagWeapon(5));
    catalogue.WeaponAddCount(6, 2);
    // Of two pieces one goes into owning the weapon and one is left over.
    EXPECT_EQ(catalogue.GetWeaponData(6)->Count, 1);
    // Each entry counts by itself: weapon 7 appears twice and goes from -1 to 1, weapon 5 goes
    // from 0 to 1.
    catalogue.WeaponAddCount(std::vector<int>{7, 7, 5}, 1);
    EXPECT_EQ(catalogue.GetWeaponData(7)->Count, 1);
    EXPECT_EQ(catalogue.GetWeaponData(5)->Count, 1);
    // A mark of 2 is no longer shown, whereas 1 is.
    catalogue.ChangeWeaponTag(5, 2);
    EXPECT_FALSE(catalogue.IsShowNewTagWeapon(5));
    // Fourteen characters cover the first seven marks: weapon 5 has its 2, and weapons 6 and 7
    // have the 1 from their first piece.
    EXPECT_EQ(Prefs::GetString("NewWeaponTag").substr(0, 14), "0,0,0,0,2,1,1,");

    catalogue.ShieldAddCount(3, 1);
    EXPECT_EQ(catalogue.GetShieldData(3)->Count, 0);
    // Shield 1 is missing from the list because it is owned from the start, shield 3 because of
    // the piece just granted.
    EXPECT_EQ(catalogue.ShieldNotGotIdList(), (std::vector<int>{2, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(catalogue.IsAllShieldGot());
}

TEST_F(EquipmentDataManagerTest, HelmetMarks) {
    EquipmentDataManager& catalogue = Catalogue();
    // Helmet 10 gets its mark from being obtained, helmet 2 from its unlock counter, so the two
    // are followed separately.
    EXPECT_FALSE(catalogue.IsShowNewTagHelmet(10));
    EXPECT_TRUE(catalogue.IsShowNewTagHelmet(1)) << "its counter of 0 is reached from the start";
    catalogue.HelmetAddCount(10, 1);
    EXPECT_TRUE(catalogue.IsShowNewTagHelmet(10));
    catalogue.HelmetAddCount(2, 1);
    EXPECT_FALSE(catalogue.IsShowNewTagHelmet(2)) << "only gift helmets are marked when obtained";

    const HelmetConfigData& second = *catalogue.GetHelmetConfigData(2);
    // Takes the number from the table and starts from a fresh counter of 0, so the counter ends
    // exactly on the condition, which must be enough.
    for (int i = 0; i < second.ConditionCount; ++i) {
        DataManager::Instance().AddEnemyCountDefeat();
    }
    EXPECT_TRUE(catalogue.IsShowNewTagHelmet(2)) << "its unlock counter has been reached";
    // The counter remains reached, so it is the stored 2 that has to hide the mark.
    catalogue.ChangeHelmetTag(2, 2);
    EXPECT_FALSE(catalogue.IsShowNewTagHelmet(2));
}

TEST_F(EquipmentDataManagerTest, BoxDrawsFollowTheWeightsAndGrantPieces) {
    EquipmentDataManager& catalogue = Catalogue();
    // A fixed seed makes the draws the same in each run, so the test cannot fail by chance now and
    // then.
    engine::Random::Shared().Seed(7);
    std::vector<int> drawn = catalogue.GetWeaponOpenBox(400, 1);
    ASSERT_EQ(drawn.size(), 400u);
    std::set<int> seen(drawn.begin(), drawn.end());
    for (int id = 1; id <= 15; ++id) {
        bool weighted = catalogue.GetWeaponConfigData(id)->Weight > 0;
        // Checks both directions: each weapon with a weight turns up within the 400 draws, and
        // none without a weight does.
        EXPECT_EQ(seen.count(id) == 1, weighted) << "weapon " << id;
    }
    int granted = 0;
    for (int id : seen) {
        // Counts start at -1, so three draws of a weapon leave 2, and adding 1 gives back the
        // three. The sum holds only while weapon 1, owned from the start with 0, is not among
        // those drawn.
        granted += catalogue.GetWeaponData(id)->Count + 1;
    }
    EXPECT_EQ(granted, 400) << "one piece per draw, the first of each making it owned";
}

TEST_F(EquipmentDataManagerTest, DrawWalksRunningRangesInIdOrder) {
    UseOwnTables();
    // Of a total weight of 4, weapon 1 has 1 and weapon 3 has 3. Weapon 2 lies between them with
    // an empty range, where a range ending one place too late would let it be drawn.
    WriteTable("Config/weapon",
               Weapons("1,A,1,1,0|0|0|0|0,1,\n2,B,1,0,0|0|0|0|0,1,\n3,C,1,3,0|0|0|0|0,1,\n", 3));
    EquipmentDataManager& catalogue = Catalogue();
    engine::Random::Shared().Seed(11);
    std::vector<int> drawn = catalogue.GetWeaponOpenBox(2000, 0);
    long ones = std::count(drawn.begin(), drawn.end(), 1);
    long threes = std::count(drawn.begin(), drawn.end(), 3);
    // The two add up to all the draws, so neither weapon 2 nor a filler row of weight 0 was drawn.
    EXPECT_EQ(ones + threes, 2000);
    // A quarter of 2000 is 500 draws; the tolerance allows 80 either way, about four standard
    // deviations.
    EXPECT_NEAR(static_cast<double>(ones) / 2000, 0.25, 0.04);
}
