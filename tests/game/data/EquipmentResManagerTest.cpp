/*
 * Checks that equipment ids, counted from 1, resolve to the right weapon, helmet and shield
 * templates and to the right weapon icons, and that ids outside the lists resolve to null. The
 * fixture brings up the resource archive first and the game data after it. The tests then work on
 * the saved record lists, because Init builds its lookups from the records present when it runs. A
 * test that resizes those lists therefore does so before calling Init.
 */
#include "game/data/EquipmentResManager.h"

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/render/VectorSprite.h"
#include "game/data/DataManager.h"
#include "game/data/EquipmentDataManager.h"
#include "game/services/ResArchiveManager.h"
#include "game/support/GameFixture.h"
#include "game/weapons/CachedPackageLoader.h"

namespace {

class EquipmentResManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartEngine();
        auto* archive = _engine->GetScene().CreateObject("ResArchive")->AddComponent<ResArchiveManager>();
        archive->SetLoader(std::make_unique<CachedPackageLoader>());
        archive->Init();
        // Loading may take some frames, so up to five are run, stopping as soon as the archive
        // reports ready. If it never does, the fatal assertion ends SetUp and the test body is not
        // run.
        for (int i = 0; i < 5 && !archive->IsLoaded(); ++i) {
            RunFrames(1);
        }
        ASSERT_TRUE(archive->IsLoaded());
        DataManager::Instance().Init();
    }

    static EquipmentResManager& Res() { return EquipmentResManager::Instance(); }
    static const ResArchiveManager& Archive() { return *ResArchiveManager::Instance(); }
};

TEST_F(EquipmentResManagerTest, EveryCatalogueIdMapsToItsTemplatesAndIcon) {
    Res().Init();
    const EquipmentDataManager& catalogue = EquipmentDataManager::Instance();
    // Ids are the record index plus one, so the loop includes size() itself. Id 3, for example,
    // must give the archive's WeaponPlayer3 and WeaponPlayerShow3, and an icon named Weapon3_1.
    for (int id = 1; id <= static_cast<int>(catalogue.WeaponSaveData.DataList.size()); ++id) {
        std::string n = std::to_string(id);
        EXPECT_EQ(Res().GetWeapon(id), Archive().GetTemplate("WeaponPlayer" + n)) << id;
        EXPECT_EQ(Res().GetWeaponShow(id), Archive().GetTemplate("WeaponPlayerShow" + n)) << id;
        // Fatal, because the next check dereferences the icon.
        ASSERT_NE(Res().GetWeaponIcon(id), nullptr) << id;
        EXPECT_EQ(Res().GetWeaponIcon(id)->Name(), "Weapon" + n + "_1");
    }
    for (int id = 1; id <= static_cast<int>(catalogue.HelmetSaveData.DataList.size()); ++id) {
        EXPECT_EQ(Res().GetHelmet(id), Archive().GetTemplate("Helmet" + std::to_string(id))) << id;
        // Equality alone would also hold if both lookups gave null, so this proves that the
        // template exists.
        EXPECT_NE(Res().GetHelmet(id), nullptr) << id;
    }
    for (int id = 1; id <= static_cast<int>(catalogue.ShieldSaveData.DataList.size()); ++id) {
        EXPECT_EQ(Res().GetShield(id), Archive().GetTemplate("Shield" + std::to_string(id))) << id;
        EXPECT_NE(Res().GetShield(id), nullptr) << id;
    }
}

TEST_F(EquipmentResManagerTest, IdsOutsideTheListsGiveNothing) {
    Res().Init();
    int weapons = static_cast<int>(EquipmentDataManager::Instance().WeaponSaveData.DataList.size());
    // Zero and minus one lie below the first id; weapons + 1 is the first id past the end.
    for (int id : {0, -1, weapons + 1}) {
        EXPECT_EQ(Res().GetWeapon(id), nullptr) << id;
        EXPECT_EQ(Res().GetWeaponShow(id), nullptr) << id;
        EXPECT_EQ(Res().GetWeaponIcon(id), nullptr) << id;
    }
    EXPECT_EQ(Res().GetHelmet(0), nullptr);
    EXPECT_EQ(Res().GetShield(9), nullptr);
}

TEST_F(EquipmentResManagerTest, ListsFollowTheSavedRecords) {
    EquipmentDataManager& catalogue = EquipmentDataManager::Instance();
    // Must come before Init. Three records leave ids 1 to 3 valid, so 4 is the first to give null.
    catalogue.WeaponSaveData.DataList.resize(3);
    catalogue.ShieldSaveData.DataList.resize(2);

    Res().Init();

    EXPECT_NE(Res().GetWeapon(3), nullptr);
    EXPECT_EQ(Res().GetWeapon(4), nullptr);
    EXPECT_NE(Res().GetShield(2), nullptr);
    EXPECT_EQ(Res().GetShield(3), nullptr);
    // The helmet list was not resized, so its higher ids still resolve.
    EXPECT_NE(Res().GetHelmet(12), nullptr);
}

// Saved records beyond the table stay with the player but are never handed out as a null thing to show or
// equip; the warning comes once for each kind, naming the records.
TEST_F(EquipmentResManagerTest, SavedRecordsBeyondTheTableAreKeptButGiveNothing) {
    EquipmentDataManager& catalogue = EquipmentDataManager::Instance();
    const int weapons = catalogue.TotalWeaponCount();
    const int shields = catalogue.TotalShieldCount();
    // Adds three weapon records and one shield record past the table, so the ids from weapons + 1
    // to weapons + 3 are saved but have no table entry.
    catalogue.WeaponSaveData.DataList.resize(static_cast<std::size_t>(weapons + 3));
    catalogue.ShieldSaveData.DataList.resize(static_cast<std::size_t>(shields + 1));
    // The checks for a single warning and for no helmet warning only mean something if the log
    // holds nothing from before Init.
    engine::Log::ClearRecent();

    Res().Init();

    EXPECT_NE(Res().GetWeapon(weapons), nullptr);
    for (int id = weapons + 1; id <= weapons + 3; ++id) {
        EXPECT_EQ(Res().GetWeapon(id), nullptr) << id;
        EXPECT_EQ(Res().GetWeaponShow(id), nullptr) << id;
        EXPECT_EQ(Res().GetWeaponIcon(id), nullptr) << id;
    }
    EXPECT_EQ(Res().GetShield(shields + 1), nullptr);
    // Init must not trim the player's records to fit the table.
    EXPECT_EQ(catalogue.WeaponSaveData.DataList.size(), static_cast<std::size_t>(weapons + 3));
    const std::string& log = engine::Log::Recent();
    const std::string weaponLine =
        fmt::format("saved weapons {} to {} are beyond the table of {}", weapons + 1, weapons + 3, weapons);
    EXPECT_NE(log.find(weaponLine), std::string::npos) << log;
    // The first and last match being the same means one occurrence. The check above is needed too,
    // since two failed searches would also be equal.
    EXPECT_EQ(log.find(weaponLine), log.rfind(weaponLine)) << log;
    // With a single extra record, the range names the same id at both ends.
    EXPECT_NE(log.find(fmt::format("saved shields {} to {}", shields + 1, shields + 1)), std::string::npos);
    EXPECT_EQ(log.find("saved helmets"), std::string::npos) << log;
}

TEST_F(EquipmentResManagerTest, InitAgainStartsTheListsOver) {
    Res().Init();
    Res().Init();
    int weapons = static_cast<int>(EquipmentDataManager::Instance().WeaponSaveData.DataList.size());
    EXPECT_NE(Res().GetWeapon(weapons), nullptr);
    // Had the second Init appended to the first one's lists, this id would find the first weapon
    // again instead of null.
    EXPECT_EQ(Res().GetWeapon(weapons + 1), nullptr);
}

} // namespace
