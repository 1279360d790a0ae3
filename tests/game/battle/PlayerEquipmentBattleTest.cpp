#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WaveFixture.h"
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
        engine::Prefs::SetInt("EquipedHelmetId", 3); // three hits
        engine::Prefs::SetInt("EquipedShieldId", 2); // two hits
        UseArchersOnly();
        StartLevel(3);
        RunFrames(2);
        player = PlayerMgr::Instance().Player();
        ASSERT_NE(player, nullptr);
        equipment = player->GetComponent<PlayerEquipmentControl>();
        ASSERT_NE(equipment, nullptr);
    }

    // An enemy spear thrown at a target from just to its right, fast and level, from a hand among the
    // fighters (whose scale sets the spear's size).
    void ThrowAt(const engine::GameObject& target) {
        engine::Vec3 at = target.GetTransform().Position();
        engine::GameObject* hand =
            engine::Engine::Get().GetScene().CreateObject("TestHand", player->Parent());
        hand->GetTransform().SetPosition({at.x + 120, at.y, 0});
        hand->GetTransform().SetEulerZ(180);
        WeaponManager::Instance().CreateSpear(*hand, 150000, false, nullptr, -1);
        engine::Destroy(hand);
        RunFrames(8);
    }

    engine::GameObject* player = nullptr;
    PlayerEquipmentControl* equipment = nullptr;
};

TEST_F(PlayerEquipmentBattleTest, TheStoredHelmetAndShieldAreWornAndTakeTheirHitsBeforeFlyingOff) {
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
    engine::GameObject* helmetPoint = helmetObj.Parent();
    engine::Collider2D* head = helmet->HeadCollider();
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->Enabled()) << "the helmet covers the head";

    for (int throwCount = 1; throwCount <= 3; ++throwCount) {
        ThrowAt(helmetObj);
        EXPECT_EQ(helmet->HitCount(), 3 - throwCount);
    }
    EXPECT_TRUE(helmet->IsDestroy());
    EXPECT_NE(helmetObj.Parent(), helmetPoint) << "knocked off the head";
    EXPECT_TRUE(head->Enabled()) << "the head can be hit again";

    engine::GameObject& shieldObj = shield->GetGameObject();
    ThrowAt(shieldObj);
    EXPECT_TRUE(equipment->IsHasShield());
    ThrowAt(shieldObj);
    EXPECT_FALSE(equipment->IsHasShield());
    EXPECT_EQ(role->Hp(), hp) << "helmet and shield took every spear";
    EXPECT_FALSE(role->IsDead);
}

} // namespace
