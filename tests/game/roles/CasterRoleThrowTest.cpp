/*
 * Follows a throw from Attack to the projectile that appears in the weapon manager's list. For the
 * player, Attack stores a pending throw and the attack animation's release frame launches it, so a
 * test must both call Attack and set the trigger. An enemy's Attack launches at once, after which
 * its weapon is hidden and shown again by time. The tests compare the number of projectiles before
 * and after, and look at the weapon object in the hand.
 */
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/boot/GameBootstrap.h"
#include "game/data/EquipmentDataManager.h"
#include "game/roles/CasterRole.h"
#include "game/roles/HumanoidAnimations.h"
#include "game/services/ResArchiveManager.h"
#include "game/support/GameFixture.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponSpear.h"

namespace {

// The real game: the player's character made by the player setup, the projectile factory on the
// shipped templates.
class CasterRoleThrowTest : public GameFixture {
protected:
    // The scene must be built and run for two frames before the player is looked up. Tag 1 then
    // gives the limits -40 to 48, so the aims of 20, 10 and -30 used below are not clamped.
    void SetUp() override {
        GameFixture::SetUp();
        engine::Engine& engine = StartEngine();
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(2);
        ASSERT_NE(PlayerMgr::Instance().Player(), nullptr);
        player = PlayerMgr::Instance().Player()->GetComponent<CasterRole>();
        ASSERT_NE(player, nullptr);
        player->SetMinMaxEulerAngle(1);
    }

    // Entries that test false are skipped, so the result can be lower than the list's size. Tests
    // therefore compare it with a count taken shortly before.
    static std::size_t Thrown() {
        const auto& list = WeaponManager::Instance().WeaponList();
        return static_cast<std::size_t>(
            std::count_if(list.begin(), list.end(), [](const auto& w) { return bool(w); }));
    }
    static float Degrees(float angle) { return angle > 180 ? angle - 360 : angle; }

    // The rig goes under the same parent as the battle's enemies. It is made anew on each call, so
    // a test keeps the reference instead of calling twice.
    CasterRole& Enemy() {
        engine::GameObject* rig = ResArchiveManager::Instance()->InstantiateTemplate(
            "Humanoid", GameControl::Instance()->EnemyParentTrans.Get());
        return *rig->GetComponent<CasterRole>();
    }

    CasterRole* player = nullptr;
};

} // namespace

TEST_F(CasterRoleThrowTest, ThePlayersWeaponLeavesAtTheReleaseFrameWithTheAimOfTheRelease) {
    player->SetUpperBodyAngle(20);
    const engine::Transform& hand = player->WeaponTrans->GetTransform();
    const engine::Vec3 releasedAt = hand.Position();
    const float releasedAngle = hand.EulerZ();
    const std::size_t before = Thrown();

    // Attack records the hand's position and angle now; the trigger only starts the animation that
    // will let the weapon go.
    player->Attack(true, 70000);
    player->Anim()->SetTrigger("attack");
    // The finger moves on before the release frame; the throw keeps the aim of the release.
    player->SetUpperBodyAngle(-30);

    int frames = 0;
    // The limit of 30 frames turns a throw that never comes into a failed assertion instead of an
    // endless loop.
    while (Thrown() == before && frames < 30) {
        RunFrames(1);
        ++frames;
    }
    ASSERT_EQ(Thrown(), before + 1);
    EXPECT_NEAR(frames * FrameTime, HumanoidAnimations::ReleaseTime, FrameTime * 1.5);
    const engine::Transform& spear = WeaponManager::Instance().WeaponList().back()->GetTransform();
    EXPECT_NEAR(spear.Position().x, releasedAt.x, 0.5f);
    EXPECT_NEAR(spear.Position().y, releasedAt.y, 0.5f);
    EXPECT_NEAR(Degrees(spear.EulerZ()), Degrees(releasedAngle), 0.01f);
    // The weapon sits 28.8 degrees off the aiming pivot, so an aim of 20 gives 48.8 in the world.
    EXPECT_NEAR(Degrees(releasedAngle), 20 + 28.8f, 0.01f) << "the spear points along the aim";
    EXPECT_FALSE(player->WeaponTrans->ActiveSelf()) << "the hand is empty until the throw animation ends";
    EXPECT_EQ(player->LaunchMarker()->Parent(), &player->GetGameObject());
}

// The throw waits as one value from the release to the release frame, and leaves once.
TEST_F(CasterRoleThrowTest, AReleaseFrameThrowsOnlyTheThrowReadiedForIt) {
    player->WeaponId = 7;
    player->SetUpperBodyAngle(10);
    const engine::Transform& hand = player->WeaponTrans->GetTransform();
    const std::size_t before = Thrown();

    player->Attack(true, 65000);
    ASSERT_TRUE(player->Pending().has_value());
    // A copy, because the pending throw is emptied once the weapon leaves.
    const CasterRole::PendingThrow pending = *player->Pending();
    EXPECT_EQ(pending.force, 65000);
    EXPECT_TRUE(pending.isPlayer);
    EXPECT_EQ(pending.weaponId, 7);
    // Exact equality holds because no frame runs between Attack and these readings.
    EXPECT_EQ(pending.position, hand.Position());
    EXPECT_EQ(pending.eulerZ, hand.EulerZ());
    player->WeaponId = 2; // the weapon changes before the release frame: the throw keeps its own
    player->Anim()->SetTrigger("attack");
    RunGameSeconds(0.5);
    ASSERT_EQ(Thrown(), before + 1);
    EXPECT_FALSE(player->Pending().has_value());
    const auto* spear = WeaponManager::Instance().WeaponList().back()->GetComponent<WeaponSpear>();
    ASSERT_NE(spear, nullptr);
    EXPECT_EQ(spear->Damage(), EquipmentDataManager::Instance().GetOneWeaponDamage(7, -1));
    // Shows that weapons 7 and 2 differ in damage; without that the line above could not tell
    // which one was thrown.
    EXPECT_NE(spear->Damage(), EquipmentDataManager::Instance().GetOneWeaponDamage(2, -1));

    // The animation plays again with no throw readied: nothing leaves.
    player->ShowWeapon();
    player->Anim()->SetTrigger("attack");
    RunGameSeconds(0.5);
    EXPECT_EQ(Thrown(), before + 1);
    EXPECT_TRUE(player->WeaponTrans->ActiveSelf());
}

TEST_F(CasterRoleThrowTest, TheWeaponKeptInHandIsNotHidden) {
    player->WeaponId = 15;
    // The test rests on this row of the weapon data, so it stops here if the flag changes.
    ASSERT_TRUE(EquipmentDataManager::Instance().GetWeaponAimConfigData(15)->KeptInHand);
    const std::size_t before = Thrown();
    player->Attack(true, 100000);
    player->Anim()->SetTrigger("attack");
    RunGameSeconds(0.3);
    EXPECT_EQ(Thrown(), before + 1);
    EXPECT_TRUE(player->WeaponTrans->ActiveSelf());
}

TEST_F(CasterRoleThrowTest, ThePlayerThrowsNothingOnceDead) {
    const std::size_t before = Thrown();
    player->Attack(true, 70000);
    player->Anim()->SetTrigger("attack");
    // Death comes after the throw is readied and the animation started, so the check has to be
    // made at the release and not just in Attack.
    player->IsDead = true;
    RunGameSeconds(0.3);
    EXPECT_EQ(Thrown(), before);
}

TEST_F(CasterRoleThrowTest, AnEnemyThrowsAtOnceThenHidesAndShowsItsWeapon) {
    CasterRole& enemy = Enemy();
    engine::GameObject* weapon = enemy.WeaponTrans.Get();
    RunFrames(1);
    const std::size_t before = Thrown();
    enemy.Attack(false, 60000);
    EXPECT_EQ(Thrown(), before + 1);
    const double thrownAt = _engine->Clock().Time();
    // Steps are measured from the throw itself, so rounding to whole frames in one step does not
    // add up in the next. At 0.03 s gone, runUntil(0.07) runs another 0.04 s.
    auto runUntil = [&](double since) { RunGameSeconds(thrownAt + since - _engine->Clock().Time()); };
    runUntil(0.03);
    EXPECT_TRUE(weapon->ActiveSelf());
    runUntil(0.07);
    EXPECT_FALSE(weapon->ActiveSelf()) << "hidden 0.05 s after the throw";
    runUntil(0.47);
    EXPECT_FALSE(weapon->ActiveSelf());
    runUntil(0.53);
    EXPECT_TRUE(weapon->ActiveSelf()) << "back in the hand 0.5 s after the throw";
}

TEST_F(CasterRoleThrowTest, AnEnemyKilledAfterItsThrowDoesNotGetItsWeaponBack) {
    CasterRole& enemy = Enemy();
    RunFrames(1);
    enemy.Attack(false, 60000);
    // After 0.1 s the weapon is already hidden but not yet due back. The next 0.5 s pass the
    // moment at 0.5 s when a living enemy would get it again.
    RunGameSeconds(0.1);
    enemy.IsDead = true;
    RunGameSeconds(0.5);
    EXPECT_FALSE(enemy.WeaponTrans->ActiveSelf());
    const std::size_t before = Thrown();
    enemy.Attack(false, 60000);
    EXPECT_EQ(Thrown(), before);
}
