#include "game/weapons/WeaponEffectBase.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/data/EquipmentDataManager.h"
#include "game/weapons/WeaponFixture.h"

namespace {

// The base with its copy helper reachable.
class CopyingEffect : public WeaponEffectBase {
public:
    engine::GameObject* Copy(float force) { return CreateSpearCopy(PoseInContainer(), force, nullptr); }
};

// The base effect alone on a weapon-like object with a marker child.
class WeaponEffectBaseTest : public WeaponFixture {
protected:
    WeaponEffectBase* Effect(int id) {
        engine::GameObject* weapon = Scene().CreateObject("Weapon", container);
        engine::GameObject* marker = Scene().CreateObject("EffectHas", weapon);
        auto* effect = weapon->AddComponent<WeaponEffectBase>();
        effect->Id = id;
        effect->EffectHasObj = marker;
        return effect;
    }
    static bool MarkerShown(const WeaponEffectBase& effect) { return effect.EffectHasObj->ActiveSelf(); }
    static int& FirstUse(int id) { return EquipmentDataManager::Instance().WeaponFirstUseDic[id]; }

    // Which of count judgements fire, one fresh effect each (a fresh effect has no flag of its own).
    std::vector<bool> Judge(int id, int count) {
        std::vector<bool> fired;
        for (int i = 0; i < count; ++i) {
            WeaponEffectBase* effect = Effect(id);
            effect->JudgeEffect();
            fired.push_back(effect->IsEffect());
        }
        return fired;
    }
    // What the catalogue chance gives for the same draws.
    static std::vector<bool> ExpectedByChance(int chance, int count) {
        std::vector<bool> fired;
        for (int i = 0; i < count; ++i) {
            fired.push_back(engine::Random::Shared().Range(0, 100) < chance);
        }
        return fired;
    }
};

TEST_F(WeaponEffectBaseTest, TheFirstThrowOfANewWeaponInALevelFiresAndIsRemembered) {
    ASSERT_EQ(FirstUse(2), 0);
    WeaponEffectBase* first = Effect(2);
    first->JudgeEffect();
    EXPECT_TRUE(first->IsEffect());
    EXPECT_TRUE(MarkerShown(*first));
    EXPECT_EQ(FirstUse(2), 1);
    EXPECT_EQ(engine::Prefs::GetInt("WeaponFirstUse2"), 1);
}

TEST_F(WeaponEffectBaseTest, LaterThrowsFollowTheCatalogueChanceOfTheWeaponsLevel) {
    FirstUse(4) = 1;
    const int chance = EquipmentDataManager::Instance().GetOneWeaponEffectProbability(4, -1);
    ASSERT_GT(chance, 0);
    ASSERT_LT(chance, 100);
    engine::Random::Shared().Seed(11);
    std::vector<bool> fired = Judge(4, 200);
    engine::Random::Shared().Seed(11);
    EXPECT_EQ(fired, ExpectedByChance(chance, 200));
    EXPECT_NE(std::count(fired.begin(), fired.end(), true), 0);
}

TEST_F(WeaponEffectBaseTest, NoFirstUseOutsideALevelNorForTheFirstWeapon) {
    feedback.running = false;
    Judge(3, 1);
    EXPECT_EQ(FirstUse(3), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("WeaponFirstUse3"));

    feedback.running = true;
    // Weapon 1 has no chance in the catalogue: never a first use, so never an effect.
    std::vector<bool> fired = Judge(1, 20);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), true), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("WeaponFirstUse1"));
}

TEST_F(WeaponEffectBaseTest, AMissedRollHidesTheMarker) {
    WeaponEffectBase* effect = Effect(1);
    effect->JudgeEffect();
    EXPECT_FALSE(effect->IsEffect());
    EXPECT_FALSE(MarkerShown(*effect));
}

// After a hit the marker stays only on a piercing weapon; a copy's marker is shown exactly when it pierces.
TEST_F(WeaponEffectBaseTest, TheMarkerLeavesOnAHitAndOnACopyThatDoesNotPierce) {
    TestRig enemy = Rig("Enemy", {0, 0, 0});
    WeaponEffectBase* effect = Effect(5);
    effect->JudgeEffect();
    ASSERT_TRUE(MarkerShown(*effect));
    effect->HitEnemy(*enemy.body, enemy.role);
    EXPECT_FALSE(MarkerShown(*effect));
    EXPECT_TRUE(effect->IsEffect());

    WeaponEffectBase* copy = Effect(5);
    copy->EffectHasObj->SetActive(true);
    copy->SetNotEffect();
    EXPECT_FALSE(copy->IsEffect());
    EXPECT_FALSE(MarkerShown(*copy));
}

// A weapon stuck in a turned and scaled body part: its copy starts where the weapon is in the world, facing
// the way the weapon faces there, with its size in the world.
TEST_F(WeaponEffectBaseTest, ACopyStartsAtTheWorldPoseOfAWeaponStuckInABodyPart) {
    engine::GameObject* part = Scene().CreateObject("ArmR", container);
    part->GetTransform().SetPosition({300, 200, 0});
    part->GetTransform().SetLocalEulerZ(60);
    part->GetTransform().SetLocalScale({2, 2, 1});
    engine::GameObject* weapon = Scene().CreateObject("Weapon", part);
    weapon->GetTransform().SetLocalPosition({10, 0, 0});
    weapon->GetTransform().SetLocalEulerZ(30);
    auto* effect = weapon->AddComponent<CopyingEffect>();
    effect->Id = 2;

    engine::GameObject* copy = effect->Copy(1000);
    ASSERT_NE(copy, nullptr);
    const engine::Transform& made = copy->GetTransform();
    EXPECT_EQ(made.Parent(), &container->GetTransform());
    EXPECT_NEAR(made.Position().x, weapon->GetTransform().Position().x, 1e-3);
    EXPECT_NEAR(made.Position().y, weapon->GetTransform().Position().y, 1e-3);
    EXPECT_NEAR(made.EulerZ(), 90, 1e-3);
    EXPECT_NEAR(made.LossyScale().x, weapon->GetTransform().LossyScale().x, 1e-4);
}

} // namespace
