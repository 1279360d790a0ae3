#pragma once

#include <string>

#include "engine/core/Log.h"
#include "game/data/EquipmentDataManager.h"
#include "game/weapons/WeaponFixture.h"

// The weapon fixture with player's spears whose effect fires: a weapon's first throw in a level always does.
class WeaponEffectFixture : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        engine::Log::ClearRecent();
    }

    // A player's spear of weapon id thrown as its first throw in the level, so its effect is on.
    WeaponSpear* ThrowFiring(int weaponId, RoleBase* thrower = nullptr) {
        EquipmentDataManager::Instance().WeaponFirstUseDic[weaponId] = 0;
        WeaponSpear* spear = Throw(true, thrower, weaponId);
        EXPECT_TRUE(spear->GetGameObject().GetComponent<WeaponEffectBase>()->IsEffect());
        return spear;
    }
    // Turns the effect of a spear already made on, as a first throw would have.
    static void MakeFire(WeaponSpear& spear) {
        auto* effect = spear.GetGameObject().GetComponent<WeaponEffectBase>();
        EquipmentDataManager::Instance().WeaponFirstUseDic[effect->Id] = 0;
        effect->JudgeEffect();
        ASSERT_TRUE(effect->IsEffect());
    }

    // The times "weapon effect <id> fired" was logged.
    static int FiredLines(int weaponId) {
        const std::string line = "weapon effect " + std::to_string(weaponId) + " fired";
        const std::string& log = engine::Log::Recent();
        int count = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
            ++count;
        }
        return count;
    }

    // A super boss of the test kind with a weak spot and an armour piece, in the container.
    struct BossRig {
        TestSuperBoss* boss = nullptr;
        engine::Collider2D* weakness = nullptr;
        engine::Collider2D* armour = nullptr;
    };
    BossRig Boss(engine::Vec3 position) {
        engine::GameObject* root = Scene().CreateObject("SuperBoss", container);
        root->GetTransform().SetPosition(position);
        BossRig rig;
        rig.boss = root->AddComponent<TestSuperBoss>();
        rig.weakness = Part<engine::BoxCollider2D>(root, "Weak", "SuperBossWeakness", {0, 0, 0}, false);
        rig.armour = Part<engine::BoxCollider2D>(root, "Armour", "SuperBossProtect", {0, 100, 0}, false);
        return rig;
    }

    // The player's spears made since the fixture began, the one given included.
    std::vector<WeaponSpear*> PlayerSpears() const {
        std::vector<WeaponSpear*> spears;
        for (const engine::Ref<engine::GameObject>& obj : Weapons().WeaponList()) {
            auto* spear = obj ? obj->GetComponent<WeaponSpear>() : nullptr;
            if (spear != nullptr && spear->IsPlayer()) {
                spears.push_back(spear);
            }
        }
        return spears;
    }
};
