/*
 * Puts the stored helmet and shield on the player in a running level and throws spears at them
 * until they come off. Start writes the ids to the prefs, starts the level and keeps pointers to
 * the player and its equipment for the test. ThrowAt makes a short-lived hand beside the target
 * and runs enough frames for the spear to land. Two tests feed in bad data, a count of hits below
 * one and ids the catalogue lacks, and check both the outcome and the log.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/TextResources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WaveFixture.h"
#include "game/roles/PlayerControl.h"
#include "game/roles/RoleBase.h"
#include "game/weapons/Helmet.h"
#include "game/weapons/PlayerEquipmentControl.h"
#include "game/weapons/WeaponManager.h"

namespace {

// The equipment the store names, worn by the player in a running level and struck by enemy spears.
class PlayerEquipmentBattleTest : public WaveFixture {
protected:
    void SetUp() override {
        WaveFixture::SetUp();
        UseArchersOnly();
    }

    void Start(int helmetId, int shieldId) {
        // The ids have to be stored before the level starts, because the character gets its
        // equipment from them.
        engine::Prefs::SetInt("EquipedHelmetId", helmetId);
        engine::Prefs::SetInt("EquipedShieldId", shieldId);
        StartLevel(3);
        RunFrames(2);
        player = PlayerMgr::Instance().Player();
        ASSERT_NE(player, nullptr);
        equipment = player->GetComponent<PlayerEquipmentControl>();
        ASSERT_NE(equipment, nullptr);
    }

    // The shipped table with one field of one row replaced.
    static std::string WithField(const std::string& table, int id, std::size_t field,
                                 const std::string& value) {
        std::ifstream file(engine::TextResources::Root() / (table + ".txt"));
        std::stringstream out;
        std::string line;
        while (std::getline(file, line)) {
            // The comma belongs to the match, so id 3 does not also pick rows 30 or 31. Asking
            // rfind for position 0 tests only the start of the line.
            if (line.rfind(std::to_string(id) + ",", 0) == 0) {
                std::vector<std::string> fields;
                std::stringstream row(line);
                for (std::string f; std::getline(row, f, ',');) {
                    fields.push_back(f);
                }
                // Fields count from zero, and the row must have that many. For a row 3,a,b, field
                // 2 with the value 0 gives 3,a,0.
                fields[field] = value;
                line.clear();
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    line += (i > 0 ? "," : "") + fields[i];
                }
            }
            // Rows with another id and header lines go through unchanged, so the rest of the
            // shipped catalogue stays valid.
            out << line << "\n";
        }
        return out.str();
    }

    // An enemy spear thrown at a target from just to its right, fast and level, from a hand among the
    // fighters (whose scale sets the spear's size).
    void ThrowAt(const engine::GameObject& target) {
        // Copied before the throw, since the blow may knock the target away. The hand stands 120
        // units to its right at the same height and is turned by 180 degrees, so the spear flies
        // left into it.
        engine::Vec3 at = target.GetTransform().Position();
        engine::GameObject* hand =
            engine::Engine::Get().GetScene().CreateObject("TestHand", player->Parent());
        hand->GetTransform().SetPosition({at.x + 120, at.y, 0});
        hand->GetTransform().SetEulerZ(180);
        WeaponManager::Instance().CreateSpear(*hand, 150000, false, nullptr, -1);
        // The hand is needed only while the spear is made. Removing it at once keeps hands from
        // piling up over several throws.
        engine::Destroy(hand);
        // Eight frames give the spear time to cross the gap and the blow time to take effect
        // before the caller checks it.
        RunFrames(8);
    }

    engine::GameObject* player = nullptr;
    PlayerEquipmentControl* equipment = nullptr;
};

TEST_F(PlayerEquipmentBattleTest, TheStoredHelmetAndShieldAreWornAndTakeTheirHitsBeforeFlyingOff) {
    Start(3, 2); // three hits, two hits
    Helmet* helmet = equipment->CurrentHelmet();
    EquipmentBase* shield = equipment->CurrentShield();
    ASSERT_NE(helmet, nullptr);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(helmet->GetGameObject().Name(), "Helmet3");
    EXPECT_EQ(shield->GetGameObject().Name(), "Shield2");
    EXPECT_EQ(helmet->HitCount(), 3);
    EXPECT_EQ(shield->HitCount(), 2);
    RoleBase* role = player->GetComponent<RoleBase>();
    const int hp = role->Hp();
    engine::GameObject& helmetObj = helmet->GetGameObject();
    // Kept from before the hits, so that the later comparison can tell that the helmet has left
    // its place.
    engine::GameObject* helmetPoint = helmetObj.Parent();
    // Taken through the helmet while it is worn. The same collider is off now and must be on again
    // once the helmet is gone.
    engine::Collider2D* head = helmet->HeadCollider();
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->Enabled()) << "the helmet covers the head";

    // The count has to fall by one with each spear: 2, 1, 0. A spear that missed or hit twice
    // shows up at its own throw.
    for (int throwCount = 1; throwCount <= 3; ++throwCount) {
        ThrowAt(helmetObj);
        EXPECT_EQ(helmet->HitCount(), 3 - throwCount);
    }
    EXPECT_TRUE(helmet->IsDestroy());
    EXPECT_NE(helmetObj.Parent(), helmetPoint) << "knocked off the head";
    EXPECT_TRUE(head->Enabled()) << "the head can be hit again";

    engine::GameObject& shieldObj = shield->GetGameObject();
    // The shield starts with two hits, so it must still be there after the first spear and gone
    // after the second.
    ThrowAt(shieldObj);
    EXPECT_TRUE(equipment->IsHasShield());
    ThrowAt(shieldObj);
    EXPECT_FALSE(equipment->IsHasShield());
    // The hit points are those read before the first throw, so all five spears are covered by this
    // check.
    EXPECT_EQ(role->Hp(), hp) << "helmet and shield took every spear";
    EXPECT_FALSE(role->IsDead);
}

TEST_F(PlayerEquipmentBattleTest, ACatalogueCountOfNoHitsIsLoggedAndTakenAsOne) {
    UseOwnTables();
    // Counting from zero, field 5 of a helmet row and field 2 of a shield row hold the hits. One
    // is set to zero and the other below zero, and both have to end up as 1.
    WriteTable("Config/helmet", WithField("Config/helmet", 3, 5, "0"));
    WriteTable("Config/shield", WithField("Config/shield", 2, 2, "-4"));
    // Started only after the tables are written, so that the items are made from the changed rows.
    Start(3, 2);
    ASSERT_NE(equipment->CurrentHelmet(), nullptr);
    ASSERT_NE(equipment->CurrentShield(), nullptr);
    EXPECT_EQ(equipment->CurrentHelmet()->HitCount(), 1);
    EXPECT_EQ(equipment->CurrentShield()->HitCount(), 1);
    // The message gives the number as it stood in the table, not the corrected one.
    EXPECT_TRUE(Logged("helmet 3: 0 hits is not a count of hits; it takes 1"));
    EXPECT_TRUE(Logged("shield 2: -4 hits is not a count of hits; it takes 1"));
}

TEST_F(PlayerEquipmentBattleTest, IdsTheCatalogueLacksTakeTheWornItemsOffAndPutNothingOn) {
    // Both items are put on first. Without that, the null checks below would pass even if an
    // unknown id were simply ignored.
    Start(3, 2);
    PlayerControl* control = PlayerMgr::Instance().PlayerContrl();
    control->SetHelmet(13);
    control->SetShield(9);
    EXPECT_EQ(equipment->CurrentHelmet(), nullptr);
    EXPECT_EQ(equipment->CurrentShield(), nullptr);
    EXPECT_FALSE(control->IsHasShield());
    EXPECT_TRUE(Logged("the catalogue has no helmet 13; none is worn"));
    EXPECT_TRUE(Logged("the catalogue has no shield 9; none is worn"));
    // Looked up by its path, because the helmet that led to this collider in the other test is no
    // longer worn.
    engine::GameObject* head = player->Find("Body/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->GetComponent<engine::Collider2D>()->Enabled()) << "the head is open to hits again";
}

} // namespace
