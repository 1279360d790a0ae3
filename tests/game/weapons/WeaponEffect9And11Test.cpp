/*
 * Covers two effects that change what a hit does: weapon 9 passes through characters, and weapon
 * 11 doubles its damage and explodes. Each test throws a spear with a damage chosen by the test,
 * so expected losses can be worked out by hand, and then leads it into parts with Touch. The
 * effect is on because the throw is the weapon's first in a running level, a state kept in
 * EquipmentDataManager that a test must reset before counting on it again.
 */
#include <algorithm>

#include "engine/physics/HingeJoint2D.h"
#include "game/data/EquipmentDataManager.h"
#include "game/weapons/WeaponEffect11.h"
#include "game/weapons/WeaponEffect9.h"
#include "game/weapons/WeaponFixture.h"

namespace {

class WeaponEffect9And11Test : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        player = Rig("Player", {-300, 0, 0}, true);
    }

    // A player's spear of the weapon with a damage of its own, launched as the factory launches it; the
    // first throw of the weapon in a running level, so its effect is on.
    WeaponSpear* ThrowFirst(int weaponId, int damage) {
        const engine::Template* weapon = EquipmentResManager::Instance().GetWeapon(weaponId);
        engine::GameObject* obj = weapon->Instantiate(_engine->GetScene(), container);
        // Well away from the rigs, which stand between x -300 and 400, so that the contacts under
        // test are the ones Touch makes.
        obj->GetTransform().SetPosition({-5000, 3000, 0});
        auto* spear = obj->GetComponent<WeaponSpear>();
        spear->Init(50000, true, player.role, damage);
        Step();
        return spear;
    }

    // Explosions are found by name among the scene's root objects, so one parented to the weapon
    // or its victim would not be counted.
    int Explosions() const {
        const auto& roots = _engine->GetScene().Roots();
        return static_cast<int>(std::count_if(roots.begin(), roots.end(), [](const engine::GameObject* root) {
            return root->Name() == "FireballExplosion";
        }));
    }

    TestRig player;
};

TEST_F(WeaponEffect9And11Test, APiercingThrowStrikesEveryBodyOnItsWayOnce) {
    TestRig first = Rig("First", {100, 0, 0});
    TestRig second = Rig("Second", {400, 0, 0});
    first.role->SetHp(1000);
    second.role->SetHp(1000);
    WeaponSpear* spear = ThrowFirst(9, 40);
    ASSERT_TRUE(spear->GetGameObject().GetComponent<WeaponEffect9>()->IsEffect());
    ASSERT_TRUE(spear->IsThrough());

    Touch(*spear, *first.arm, {900, 0});
    // A second part of a character already struck. If it counted, the body's ratio of 2 would take
    // another 80 and leave 880 instead of 960.
    Touch(*spear, *first.body, {900, 0});
    Touch(*spear, *second.arm, {900, 0});

    // Still false after two characters were struck, so the spear is not spent by a hit.
    EXPECT_FALSE(spear->IsAttack());
    EXPECT_EQ(first.role->Hp(), 1000 - 40);
    EXPECT_EQ(second.role->Hp(), 1000 - 40);
}

TEST_F(WeaponEffect9And11Test, TheBlastDoublesTheDamageBeforeTheZoneRatio) {
    struct Case {
        const char* part;
        int expected;
    };
    // Damage 40 doubled to 80, then the zone's ratio of HurtRatio {4, 2, 1}.
    const Case cases[] = {{"ArmR", 80}, {"Body", 160}, {"Head", 320}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        TestRig target = Rig("Target", {100, 0, 0});
        target.role->SetHp(1000);
        // The first throw marks the weapon as used, after which its effect would depend on chance.
        // Clearing the mark makes each round a first throw again.
        EquipmentDataManager::Instance().WeaponFirstUseDic[11] = 0;
        WeaponSpear* spear = ThrowFirst(11, 40);
        ASSERT_TRUE(spear->GetGameObject().GetComponent<WeaponEffect11>()->IsEffect());
        engine::Collider2D* part = std::string_view(c.part) == "Head"   ? target.head
                                   : std::string_view(c.part) == "Body" ? target.body
                                                                        : target.arm;
        Touch(*spear, *part, {900, 0});
        EXPECT_EQ(target.role->Hp(), 1000 - c.expected);
        // The next rig is built at the same place, so this one has to be gone first; the frame
        // lets the destruction take effect.
        engine::Destroy(target.root);
        RunFrames(1);
    }
}

TEST_F(WeaponEffect9And11Test, EveryHitOfTheBlastExplodesAtTheWeapon) {
    TestRig target = Rig("Target", {100, 0, 0});
    target.role->SetHp(1000);
    engine::Collider2D* shield = nullptr;
    Wear(target, "Shield", shield);
    WeaponSpear* spear = ThrowFirst(11, 40);
    // The hit lands on a worn shield and not on a body part, yet it must explode as well.
    Touch(*spear, *shield, {900, 0});
    EXPECT_EQ(Explosions(), 1);
}

TEST_F(WeaponEffect9And11Test, AKillByTheBlastBlowsTheBodyApartAndStopsTheWeapon) {
    TestRig target = Rig("Target", {100, 0, 0});
    target.role->SetHp(50);
    WeaponSpear* spear = ThrowFirst(11, 40);

    // The body takes 40 doubled, times its ratio of 2, which is 160 against 50 hit points.
    Touch(*spear, *target.body, {900, 0});

    EXPECT_TRUE(target.role->IsDead);
    // The head's joint being off stands for the body coming apart.
    EXPECT_FALSE(target.headJoint->Enabled());
    EXPECT_EQ(spear->Body()->Velocity().Length(), 0);
    EXPECT_EQ(Explosions(), 1);
}

TEST_F(WeaponEffect9And11Test, WithoutTheEffectDamageIsUnchangedAndNothingExplodes) {
    TestRig target = Rig("Target", {100, 0, 0});
    target.role->SetHp(1000);
    WeaponSpear* spear = ThrowFirst(11, 40);
    // Switched off after the launch, since the first throw would turn the effect on. The arm's
    // ratio is 1, so the plain 40 remains.
    spear->GetGameObject().GetComponent<WeaponEffect11>()->SetNotEffect();
    Touch(*spear, *target.arm, {900, 0});
    EXPECT_EQ(target.role->Hp(), 1000 - 40);
    EXPECT_EQ(Explosions(), 0);
}

} // namespace
