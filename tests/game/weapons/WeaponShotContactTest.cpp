/*
 * Checks what an arrow and a grenade do when they touch body parts, equipment, the floor and
 * pickups. Each test builds rigs, creates a projectile through the weapon manager, then hands it a
 * contact by setting its velocity and calling its trigger handler directly, so hits don't depend
 * on real flight. The outcome is read from HP, the projectile's parent and body state, and the
 * event strings collected in the fixture's feedback recorder.
 */
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/weapons/WeaponArrow.h"
#include "game/weapons/WeaponFixture.h"
#include "game/weapons/WeaponGrenade.h"

using engine::Vec2;
using engine::Vec3;

namespace {

class WeaponShotContactTest : public WeaponFixture {
protected:
    // The default start point lies thousands of units from the rigs near the origin, so that
    // contacts come from Touch and not from the step taken here. Returns null if creation fails or
    // the object has no component of type Shot.
    template <typename Shot>
    Shot* Shoot(const char* projectile, RoleBase* thrower, Vec3 from = {-5000, 3000, 0}) {
        engine::GameObject* obj = Weapons().CreateProjectile(projectile, *Hand(from), 40000, false, thrower);
        Step();
        return obj != nullptr ? obj->GetComponent<Shot>() : nullptr;
    }
    WeaponArrow* Arrow(RoleBase* thrower) { return Shoot<WeaponArrow>("Arrow", thrower); }
    WeaponGrenade* Grenade(RoleBase* thrower) { return Shoot<WeaponGrenade>("Grenade", thrower); }
    // The velocity is set before the handler runs because the handler reads it from the body: a
    // helmet's recorded blow equals the value given here.
    static void Touch(WeaponShot& shot, engine::Collider2D& other, Vec2 velocity) {
        shot.Body()->SetVelocity(velocity);
        shot.OnTriggerEnter(other);
    }
    int Gold() const { return DataManager::Instance().Gold(); }
};

} // namespace

TEST_F(WeaponShotContactTest, AnArrowDealsFiftyOneTimesTheZoneAndSticks) {
    TestRig target = Rig("Target", {0, 0, 0});
    // The ratios are ordered head, trunk, arm, so the head hit costs 51 * 2 = 102. With 1000 HP
    // the target survives and the whole loss can be measured.
    target.role->HurtRatio = {2, 2, 1};
    target.role->SetHp(1000);
    WeaponArrow* arrow = Arrow(nullptr);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Damage(), 51);

    Touch(*arrow, *target.head, {-900, 0});

    EXPECT_EQ(target.role->Hp(), 1000 - 102);
    EXPECT_TRUE(feedback.Has("hp:102:headshot"));
    EXPECT_TRUE(arrow->IsAttack());
    EXPECT_EQ(arrow->GetGameObject().Parent(), &target.head->GetGameObject()) << "it sticks in the head";
    EXPECT_FALSE(arrow->Body()->Simulated());
    // One arrow, one hit: the trunk met in the same step takes nothing.
    Touch(*arrow, *target.body, {-900, 0});
    EXPECT_EQ(target.role->Hp(), 1000 - 102);
}

TEST_F(WeaponShotContactTest, AnEnemyArrowKillingThePlayerFailsTheLevel) {
    TestRig player = Rig("Player", {0, 0, 0}, true);
    player.role->SetHp(40);
    Touch(*Arrow(nullptr), *player.body, {-900, 0});
    EXPECT_TRUE(player.role->IsDead);
    EXPECT_EQ(feedback.Count("fail"), 1);
    EXPECT_EQ(feedback.Count("stat:PlayerBeHitCount"), 1);
    // The player's death is reported as a failed level and not as an enemy's death.
    EXPECT_FALSE(feedback.Has("dead"));
}

// As the spear's: the deflected spear's kill is the player's, the deflected arrow's is not.
TEST_F(WeaponShotContactTest, ADeflectedArrowKillsItsArcherWithoutCreditToThePlayer) {
    TestRig archer = Rig("Archer", {600, 0, 0});
    archer.role->SetHp(10);
    WeaponArrow* arrow = Arrow(archer.role);
    Touch(*arrow, *Tagged("Weapon"), {-1000, 0});
    EXPECT_EQ(arrow->Role(), nullptr) << "no one's after the clash";
    EXPECT_EQ(feedback.Count("spark"), 1);
    // Gold lives in the DataManager singleton, so the test compares it with a reading taken before
    // the kill.
    const int gold = Gold();

    Touch(*arrow, *archer.head, {1000, 0});

    EXPECT_TRUE(archer.role->IsDead);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(feedback.Count("dead:notByPlayer"), 1);
    // Has matches whole strings, so the "dead:notByPlayer" just counted does not satisfy it.
    EXPECT_FALSE(feedback.Has("dead"));
    EXPECT_EQ(feedback.Count("puzzle"), 1);
}

TEST_F(WeaponShotContactTest, AnArrowAfterAClashHealsNobodyWithAnApple) {
    TestRig archer = Rig("Archer", {600, 0, 0});
    archer.role->SetHp(50);
    WeaponArrow* arrow = Arrow(archer.role);
    Touch(*arrow, *Tagged("Weapon"), {-1000, 0});
    // The clash has cleared the arrow's role, so the apple is used up with no one to heal.
    Touch(*arrow, *Tagged("Apple"), {1000, 0});
    EXPECT_EQ(archer.role->Hp(), 50);
    EXPECT_EQ(feedback.Count("apple"), 1);
    EXPECT_FALSE(arrow->IsAttack()) << "it flies on";
}

TEST_F(WeaponShotContactTest, AHelmetTurnsAnArrowAwayAndAShieldTakesIt) {
    TestRig target = Rig("Target", {0, 0, 0});
    engine::Collider2D* helmetCollider = nullptr;
    TestEquipment* helmet = Wear(target, "Helmet", helmetCollider);
    WeaponArrow* bounced = Arrow(nullptr);
    Touch(*bounced, *helmetCollider, {-900, 0});
    ASSERT_EQ(helmet->blows.size(), 1u);
    EXPECT_EQ(helmet->blows[0], (Vec2{-900, 0}));
    EXPECT_TRUE(bounced->Body()->Simulated()) << "it falls away";
    EXPECT_EQ(bounced->GetGameObject().Parent(), container);
    EXPECT_EQ(target.role->Hp(), 100);

    engine::Collider2D* shieldCollider = nullptr;
    TestEquipment* shield = Wear(target, "Shield", shieldCollider);
    // A second arrow is needed because the first one has already spent its hit on the helmet.
    WeaponArrow* stuck = Arrow(nullptr);
    Touch(*stuck, *shieldCollider, {-900, 0});
    EXPECT_EQ(shield->blows.size(), 1u);
    EXPECT_EQ(target.control->hitActions, 1);
    EXPECT_EQ(stuck->GetGameObject().Parent(), &shieldCollider->GetGameObject());
    EXPECT_EQ(target.role->Hp(), 100);
}

TEST_F(WeaponShotContactTest, AGrenadeBouncesOffTheFloorAndBlowsUpOnACharacter) {
    TestRig target = Rig("Target", {0, 0, 0});
    WeaponGrenade* grenade = Grenade(nullptr);
    grenade->GetTransform().SetPosition({0, 60, 0});
    ASSERT_NE(grenade, nullptr);
    EXPECT_EQ(grenade->Damage(), 75);
    Touch(*grenade, *target.floor, {-300, -500});
    // Only the vertical part is turned round, and no speed is lost.
    EXPECT_EQ(grenade->Body()->Velocity(), (Vec2{-300, 500}));
    EXPECT_EQ(target.role->Hp(), 100);

    // The reference is taken while the grenade still exists, and turns false once the object is
    // destroyed.
    engine::Ref<engine::GameObject> obj = &grenade->GetGameObject();
    Touch(*grenade, *target.body, {-300, 0});
    EXPECT_EQ(target.role->Hp(), 25) << "75, whatever the part";
    EXPECT_EQ(feedback.Count("hp:75"), 1);
    RunFrames(1);
    EXPECT_FALSE(obj) << "gone in the blast";
}

TEST_F(WeaponShotContactTest, TheBlastSparesItsThrowerAndCreditsItsKillsToThePlayer) {
    TestRig thrower = Rig("Thrower", {0, 0, 0});
    TestRig ally = Rig("Ally", {40, 0, 0});
    ally.role->SetHp(50);
    TestRig player = Rig("Player", {-40, 0, 0}, true);
    player.role->SetHp(50);
    WeaponGrenade* grenade = Grenade(thrower.role);
    // All three characters stand within 40 units of the blast, so the single contact with the ally
    // also reaches the player and the thrower.
    grenade->GetTransform().SetPosition({0, 20, 0});

    Touch(*grenade, *ally.body, {-300, 0});

    EXPECT_EQ(thrower.role->Hp(), 100);
    EXPECT_TRUE(ally.role->IsDead);
    EXPECT_TRUE(player.role->IsDead);
    EXPECT_EQ(feedback.Count("fail"), 1);
    EXPECT_EQ(feedback.Count("dead"), 1) << "the ally's death counts as the player's kill";
    // Two prompts for two victims, although each rig has several colliders near the blast.
    EXPECT_EQ(feedback.Count("hp:75"), 2) << "each character once";
}
