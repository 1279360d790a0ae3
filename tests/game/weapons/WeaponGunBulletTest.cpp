/*
 * Tests what a gun bullet does to what it touches, to itself and to the feedback the fixture
 * records. Fire makes the bullet through the weapon factory, FireAway lets it fly for one step far
 * from the rigs, and Meet then hands it contacts in a chosen order and runs one Update. The tests
 * compare hit points, the recorded feedback strings and the bullet's own state afterwards. Values
 * that a contact changes, such as velocity or gold, are read before Meet.
 */
#include <initializer_list>

#include "engine/core/Engine.h"
#include "game/weapons/WeaponFixture.h"
#include "game/weapons/WeaponGunBullet.h"

using engine::Vec2;
using engine::Vec3;

namespace {

class WeaponGunBulletTest : public WeaponFixture {
protected:
    // The flight test expects a speed of Force / 50, so this force gives 4000 along x.
    static constexpr float Force = 200000;

    // A bullet fired to the right from position; the hand points back at the shooter, as a weapon point
    // does.
    WeaponGunBullet* Fire(Vec3 position, RoleBase* thrower, const char* projectile = "GunBullet") {
        engine::GameObject* obj =
            Weapons().CreateProjectile(projectile, *Hand(position, 180), Force, false, thrower);
        // A null from the factory is passed on, so a caller can assert on it; FireAway's callers
        // use the result unchecked.
        return obj != nullptr ? obj->GetComponent<WeaponGunBullet>() : nullptr;
    }
    // Far from everything, already in flight.
    WeaponGunBullet* FireAway(RoleBase* thrower) {
        WeaponGunBullet* bullet = Fire({-3500, 3000, 0}, thrower);
        // Launches the bullet for real: tests that compare velocities before and after a contact
        // need it to be moving already.
        Step();
        return bullet;
    }
    // Contacts delivered by hand, in the given order: outside a step each is taken at once. Then a frame.
    static void Meet(WeaponGunBullet& bullet, std::initializer_list<engine::Collider2D*> others) {
        for (engine::Collider2D* other : others) {
            bullet.OnTriggerEnter(*other);
        }
        // Called directly, so no engine frame runs and the physics does not move between the
        // contacts and the checks.
        bullet.Update();
    }
    // Asks for the request, not for the object's absence. As Meet runs no engine frame, a bullet
    // that has ended can still be read through its pointer; after a full frame it could not.
    static bool IsGone(WeaponGunBullet* bullet) { return bullet->GetGameObject().IsDestroyRequested(); }
};

TEST_F(WeaponGunBulletTest, ItFliesStraightAtTheSpeedOfItsForceWithoutFalling) {
    for (const char* projectile : {"GunBullet", "MarksmanArrow"}) {
        WeaponGunBullet* bullet = Fire({-3500, 3000, 0}, nullptr, projectile);
        ASSERT_NE(bullet, nullptr) << projectile;
        EXPECT_EQ(bullet->Damage(), WeaponGunBullet::BulletDamage);
        // Thirty frames give gravity time to show: a bullet that fell would have gained a downward
        // speed and left the height of 3000.
        RunFrames(30);
        const Vec2 v = bullet->Body()->Velocity();
        EXPECT_NEAR(v.x, Force / 50, 1e-2) << projectile;
        EXPECT_NEAR(v.y, 0, 1e-2) << projectile;
        EXPECT_NEAR(bullet->GetTransform().Position().y, 3000, 1e-3) << projectile;
        engine::Destroy(&bullet->GetGameObject());
    }
}

struct BulletZoneCase {
    const char* part;
    Vec3 hurtRatio;
    int expected;
};

class BulletZoneTest : public WeaponGunBulletTest, public testing::WithParamInterface<BulletZoneCase> {};

TEST_P(BulletZoneTest, ABodyPartTakesTheDamageTimesTheZoneRatioAndTheBulletIsGone) {
    const BulletZoneCase& c = GetParam();
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->HurtRatio = c.hurtRatio;
    // Far above the largest hit of 60, so the target survives each case and the loss can be read
    // exactly.
    target.role->SetHp(1000);
    WeaponGunBullet* bullet = FireAway(nullptr);
    // The names are compared as std::string because == on two char pointers would compare
    // addresses. Any name but Head and Body picks the arm.
    engine::Collider2D* part = std::string(c.part) == "Head"   ? target.head
                               : std::string(c.part) == "Body" ? target.body
                                                               : target.arm;

    Meet(*bullet, {part});

    EXPECT_EQ(target.role->Hp(), 1000 - c.expected);
    // The damage is part of the entry: a head hit of 40 is recorded as "hp:40:headshot", a body
    // hit of 60 as plain "hp:60".
    EXPECT_TRUE(feedback.Has("hp:" + std::to_string(c.expected) +
                             (std::string(c.part) == "Head" ? ":headshot" : "")));
    EXPECT_TRUE(feedback.Has(std::string(c.part) == "Head" ? "audio:WeaponHitHead" : "audio:WeaponHitBody"));
    EXPECT_TRUE(bullet->IsAttack());
    EXPECT_TRUE(IsGone(bullet));
    // Comparing the whole list also fails on a second vibration, which Has would let through.
    EXPECT_EQ(feedback.Matching("vibrate:"), std::vector<std::string>{"vibrate:Medium"});
}

INSTANTIATE_TEST_SUITE_P(Zones, BulletZoneTest,
                         testing::Values(BulletZoneCase{"Head", {2, 2, 1}, 40},
                                         BulletZoneCase{"Body", {4, 3, 1}, 60},
                                         BulletZoneCase{"ArmR", {4, 2, 0.5f}, 10}));

TEST_F(WeaponGunBulletTest, OneBulletDealsOneHitWhateverItTouchesInTheStep) {
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->SetHp(1000);
    WeaponGunBullet* bullet = FireAway(nullptr);

    // Three contacts with no Update between them, as when one step touches several parts; the
    // second Meet then brings a contact after the bullet is already spent.
    Meet(*bullet, {target.body, target.head, target.arm});
    Meet(*bullet, {target.head});

    EXPECT_EQ(feedback.Matching("hp:").size(), 1u);
    // Only that some damage was done is checked, so the test does not fix which of the parts takes
    // the hit.
    EXPECT_LT(target.role->Hp(), 1000);
}

TEST_F(WeaponGunBulletTest, AHelmetKnocksItDownInsteadOfEndingIt) {
    TestRig target = Rig("Target", {0, 0, 0});
    engine::Collider2D* helmetCollider = nullptr;
    TestEquipment* helmet = Wear(target, "Helmet", helmetCollider);
    WeaponGunBullet* bullet = FireAway(nullptr);
    // Read before the contact, which changes it: the blow passed to the helmet must carry the
    // speed the bullet arrived with.
    const Vec2 v = bullet->Body()->Velocity();

    Meet(*bullet, {helmetCollider});

    ASSERT_EQ(helmet->blows.size(), 1u);
    EXPECT_FLOAT_EQ(helmet->blows[0].x, v.x);
    EXPECT_FALSE(IsGone(bullet));
    // With its collider off, the falling bullet can touch nothing more, so it cannot go on to hurt
    // the wearer.
    EXPECT_FALSE(bullet->GetGameObject().GetComponent<engine::Collider2D>()->Enabled());
    EXPECT_FLOAT_EQ(bullet->Body()->GravityScale(), WeaponGunBullet::HelmetDropGravity);
    EXPECT_EQ(target.role->Hp(), 100);
    EXPECT_TRUE(feedback.Has("spark"));
    EXPECT_EQ(feedback.Matching("vibrate:"), std::vector<std::string>{"vibrate:Heavy"});
    // Gravity acts only in a physics step, so the fall can be read only after one.
    Step();
    EXPECT_LT(bullet->Body()->Velocity().x, 0) << "pushed back";
    EXPECT_LT(bullet->Body()->Velocity().y, 0) << "and falling";
}

TEST_F(WeaponGunBulletTest, SentBackByThePlayersWeaponItKillsItsGunnerWithoutPayingThePlayer) {
    TestRig gunner = Rig("Gunner", {0, 0, 0});
    gunner.role->SetHp(20);
    WeaponGunBullet* bullet = FireAway(gunner.role);
    const Vec2 v = bullet->Body()->Velocity();
    // Gold is kept in a shared instance, so the test compares with the amount before the kill, not
    // with a fixed number.
    const int gold = DataManager::Instance().Gold();

    // The tag "Weapon" is what marks a weapon as the player's; enemy spears carry "WeaponEnemy".
    Meet(*bullet, {Tagged("Weapon")});
    EXPECT_FLOAT_EQ(bullet->Body()->Velocity().x, -v.x);
    // Losing its role is what makes the gunner a target: a bullet that still has its thrower's
    // role passes through him.
    EXPECT_EQ(bullet->Role(), nullptr);

    Meet(*bullet, {gunner.body});
    EXPECT_TRUE(gunner.role->IsDead);
    EXPECT_EQ(feedback.Count("dead"), 1);
    EXPECT_EQ(feedback.Count("puzzle"), 1);
    EXPECT_EQ(DataManager::Instance().Gold(), gold);
    EXPECT_FALSE(feedback.Has("fail"));
}

TEST_F(WeaponGunBulletTest, ItPassesItsOwnGunnerAndThePlayerAfterTheLevelIsWon) {
    TestRig gunner = Rig("Gunner", {0, 0, 0});
    TestRig player = Rig("Player", {-500, 0, 0}, true);
    WeaponGunBullet* bullet = FireAway(gunner.role);

    Meet(*bullet, {gunner.body, gunner.head});
    // Set only now, so the gunner's contacts are passed because he fired the bullet, and the
    // player's because the level is won. The same bullet serves for both, as the first contacts
    // leave it unspent.
    feedback.won = true;
    Meet(*bullet, {player.body});

    EXPECT_FALSE(bullet->IsAttack());
    EXPECT_FALSE(IsGone(bullet));
    EXPECT_EQ(gunner.role->Hp(), 100);
    EXPECT_EQ(player.role->Hp(), 100);
}

TEST_F(WeaponGunBulletTest, AnEnemysKillingBulletFailsTheLevel) {
    TestRig player = Rig("Player", {0, 0, 0}, true);
    // Less than the 40 that a body hit takes from a player, so this one kills.
    player.role->SetHp(30);
    WeaponGunBullet* bullet = FireAway(nullptr);

    Meet(*bullet, {player.body});

    EXPECT_TRUE(player.role->IsDead);
    EXPECT_EQ(feedback.Count("fail"), 1);
    EXPECT_EQ(feedback.Count("stat:PlayerBeHitCount"), 1);
    EXPECT_FALSE(feedback.Has("audio:PlayerBeHitNoDead"));
    EXPECT_FALSE(feedback.Has("dead")) << "the player's death is the level's loss, not a wave's kill";
    EXPECT_TRUE(IsGone(bullet));
}

TEST_F(WeaponGunBulletTest, AWoundedPlayerHearsItAndItCounts) {
    TestRig player = Rig("Player", {0, 0, 0}, true);
    WeaponGunBullet* bullet = FireAway(nullptr);

    Meet(*bullet, {player.body});

    // 100 less a body hit of 20 times a ratio of 2.
    EXPECT_EQ(player.role->Hp(), 60);
    EXPECT_EQ(feedback.Count("audio:PlayerBeHitNoDead"), 1);
    EXPECT_EQ(feedback.Count("stat:PlayerBeHitCount"), 1);
    EXPECT_FALSE(feedback.Has("fail"));
}

TEST_F(WeaponGunBulletTest, TheGroundAndFloorsEndItWithTheFloorHit) {
    TestRig target = Rig("Target", {0, 0, 0});
    WeaponGunBullet* onFloor = FireAway(nullptr);
    Meet(*onFloor, {target.floor});
    // A second bullet is needed because the first ended on its floor. This one meets a bare
    // collider with only the tag, which must count just the same.
    WeaponGunBullet* onGround = FireAway(nullptr);
    Meet(*onGround, {Tagged("Floor")});

    EXPECT_TRUE(IsGone(onFloor));
    EXPECT_TRUE(IsGone(onGround));
    EXPECT_EQ(feedback.Count("floor"), 2);
    EXPECT_EQ(feedback.Count("vibrate:Light"), 2);
}

TEST_F(WeaponGunBulletTest, AnAppleHealsTheGunnerAndTheBulletFliesOn) {
    TestRig gunner = Rig("Gunner", {0, 0, 0});
    gunner.role->SetHp(100);
    // Leaves the gunner below 100, so that only the apple can bring him back to it.
    gunner.role->Hit(30, {});
    WeaponGunBullet* bullet = FireAway(gunner.role);

    Meet(*bullet, {Tagged("Apple")});

    EXPECT_EQ(gunner.role->Hp(), 100);
    EXPECT_FALSE(bullet->IsAttack());
    EXPECT_TRUE(feedback.Has("apple"));
}

TEST_F(WeaponGunBulletTest, APlayersBulletThatKillsWithAHeadshotPaysAtTheBaseRateAndCounts) {
    feedback.streak = 3;
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->SetHp(50);
    // Made without Fire, which always passes false for the player's side.
    engine::GameObject* obj =
        Weapons().CreateProjectile("GunBullet", *Hand({-3500, 3000, 0}, 180), Force, true, nullptr);
    auto* bullet = obj->GetComponent<WeaponGunBullet>();
    Step();
    const int gold = DataManager::Instance().Gold();
    const int headshots = DataManager::Instance().EnemyCountHeatshot();

    Meet(*bullet, {target.head});

    EXPECT_TRUE(target.role->IsDead);
    EXPECT_EQ(DataManager::Instance().Gold() - gold, 5) << "a headshot kill at rate 1, not the streak's";
    EXPECT_EQ(DataManager::Instance().EnemyCountHeatshot() - headshots, 1);
    EXPECT_EQ(feedback.Count("banner"), 1);
    EXPECT_EQ(feedback.Count("dead"), 1);
    // Unlike a bullet sent back to its gunner, the player's own bullet records no "puzzle" with
    // the kill.
    EXPECT_FALSE(feedback.Has("puzzle"));
}

TEST_F(WeaponGunBulletTest, AShieldEndsItWithTheOwnersFlinch) {
    TestRig target = Rig("Target", {0, 0, 0});
    engine::Collider2D* shieldCollider = nullptr;
    TestEquipment* shield = Wear(target, "Shield", shieldCollider);
    WeaponGunBullet* bullet = FireAway(nullptr);

    Meet(*bullet, {shieldCollider});

    EXPECT_EQ(shield->blows.size(), 1u);
    // The owner flinches but loses nothing, and the bullet ends here, where a helmet would have
    // let it drop.
    EXPECT_EQ(target.control->hitActions, 1);
    EXPECT_EQ(target.role->Hp(), 100);
    EXPECT_TRUE(IsGone(bullet));
    EXPECT_EQ(feedback.Matching("vibrate:"), std::vector<std::string>{"vibrate:Heavy"});
}

} // namespace
