/*
 * Runs a single gunner through its cycle in a real battle: wait, sweep the laser, launch, wait
 * again. GunnerControl drives the cycle and GunnerRole holds the gun's angle and fires, while the
 * tests watch the laser, the hit rate and the weapon manager's list. A rise of the hit rate marks
 * a launch, because it comes even when an ally in the way holds the bullet back. Interruptions
 * such as hits, stuns, slowing, death and the player's loss are called at a known point of the
 * sweep and checked for what they stop or restart.
 */
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WaveFixture.h"
#include "game/roles/GunnerControl.h"
#include "game/roles/GunnerRole.h"
#include "game/weapons/WeaponGunBullet.h"
#include "game/weapons/WeaponManager.h"

using engine::Vec2;

namespace {

// A real battle whose every enemy is a gunner, against the player standing still.
class GunnerControlTest : public WaveFixture {
protected:
    void SetUp() override {
        WaveFixture::SetUp();
        // The tables are replaced before the level starts, so that the wave is made from them.
        UseEnemyTables("0,1\n", "1,11\n");
        StartLevel(4);
        FightBack();
        RunGameSeconds(0.5);
        // With exactly one living role the loop below cannot leave gunner and control pointing at
        // a different enemy than the one under test.
        ASSERT_EQ(Living(), 1) << "one gunner at a time";
        for (RoleBase* role : LivingRoles()) {
            gunner = role->GetGameObject().GetComponent<GunnerRole>();
            control = role->GetGameObject().GetComponent<GunnerControl>();
        }
        ASSERT_NE(gunner, nullptr);
        ASSERT_NE(control, nullptr);
        player = PlayerMgr::Instance().Player()->GetComponent<RoleBase>();
        ASSERT_NE(player, nullptr);
    }

    // Past the start's delay: the hit rate is read, the first cycle waits.
    void RunPastStart() {
        RunGameSeconds(GunnerControl::StartDelay);
        ASSERT_GT(control->HitRate(), 0);
    }

    Vec2 Muzzle() const { return control->AimLine->GetTransform().Position().XY(); }
    // Repeats the control's cast with its own radius and distance. Only the player's layer is in
    // the mask, so another enemy standing between does not change the answer.
    static bool TouchesPlayer(Vec2 origin, float angle) {
        return static_cast<bool>(
            engine::Physics2D::CircleCast(origin, GunnerControl::CastRadius, GunnerRole::AimDirection(angle),
                                          GunnerControl::CastDistance, engine::Layers::GetMask({"Player"})));
    }
    // The size of the whole list, so tests use it only as a difference from an earlier reading.
    static int Shots() { return static_cast<int>(WeaponManager::Instance().WeaponList().size()); }
    // Runs until the gunner has launched (its hit rate rose), at most maxSeconds.
    bool RunUntilLaunch(double maxSeconds) {
        // The rate stops rising at 60, so a launch can be noticed only while it is still below
        // that.
        const float rate = control->HitRate();
        const double start = _engine->Clock().Time();
        while (control->HitRate() == rate && _engine->Clock().Time() - start < maxSeconds) {
            RunFrames(1);
        }
        return control->HitRate() != rate;
    }
    // Runs until the laser shows (a sweep began).
    void RunUntilSweep(double maxSeconds) {
        const double start = _engine->Clock().Time();
        // Running out of time is not reported here; a test that depends on the laser asserts it
        // afterwards.
        while (!control->IsAimLineShown() && _engine->Clock().Time() - start < maxSeconds) {
            RunFrames(1);
        }
    }

    GunnerRole* gunner = nullptr;
    GunnerControl* control = nullptr;
    RoleBase* player = nullptr;
};

TEST_F(GunnerControlTest, TheBandHoldsTheAnglesWhoseLineTouchesThePlayerAndIsLogged) {
    // The angle must lie strictly inside the searched range, or the band could not reach out on
    // both sides of it.
    const float hit = control->HitAngle();
    ASSERT_GT(hit, GunnerControl::BandLow);
    ASSERT_LT(hit, GunnerControl::BandHigh);
    EXPECT_LT(control->HitMinAngle(), hit);
    EXPECT_GT(control->HitMaxAngle(), hit);
    EXPECT_NE(engine::Log::Recent().find("计算角度："), std::string::npos) << engine::Log::Recent();
    EXPECT_NE(engine::Log::Recent().find("，最大："), std::string::npos);
    EXPECT_NE(engine::Log::Recent().find("，最小："), std::string::npos);

    // Seen from the muzzle as it stands when the gun points at the player, within a couple of degrees (the
    // band was measured from where the muzzle was foreseen to be).
    gunner->SetUpperBodyAngle(hit);
    RunFrames(1);
    const Vec2 origin = Muzzle();
    // Two degrees inside each edge must touch and two degrees outside must miss, which fixes both
    // edges to within that margin.
    constexpr float Margin = 2;
    EXPECT_TRUE(TouchesPlayer(origin, hit));
    EXPECT_TRUE(TouchesPlayer(origin, control->HitMaxAngle() - Margin));
    EXPECT_TRUE(TouchesPlayer(origin, control->HitMinAngle() + Margin));
    for (float outside : {control->HitMaxAngle() + Margin, control->HitMinAngle() - Margin}) {
        // The search ends at BandLow and BandHigh. An angle beyond them may still touch the
        // player, so it is not held against the band.
        const bool pastTheSearch = outside <= GunnerControl::BandLow || outside >= GunnerControl::BandHigh;
        EXPECT_TRUE(pastTheSearch || !TouchesPlayer(origin, outside)) << outside;
    }
}

TEST_F(GunnerControlTest, TheGunTheLaserAndTheBulletPointTheSameWay) {
    for (float angle : {0.0f, 95.0f, 120.0f, 150.0f}) {
        gunner->SetUpperBodyAngle(angle);
        EXPECT_FLOAT_EQ(gunner->UpperBodyAngle(), angle) << "kept as set";
        const Vec2 expected = GunnerRole::AimDirection(angle);
        // The gun's own x axis turned into the world. It is a direction, so where the gun stands
        // does not matter.
        const Vec2 barrel = gunner->GunTrans->GetTransform().LocalToWorld().ApplyVector({1, 0}).Normalized();
        EXPECT_NEAR(barrel.x, expected.x, 1e-4) << angle;
        EXPECT_NEAR(barrel.y, expected.y, 1e-4) << angle;

        const int before = Shots();
        // With no offset the bullet is expected to fly along the aim itself.
        gunner->OffsetWeaponTrans(0);
        gunner->Attack(false, GunnerControl::Power);
        ASSERT_EQ(Shots(), before + 1);
        auto* bullet = WeaponManager::Instance().WeaponList().back()->GetComponent<WeaponGunBullet>();
        ASSERT_NE(bullet, nullptr);
        // The launch gives the bullet a force; a physics step has to run before there is a
        // velocity to read.
        engine::PhysicsWorld::Get().Step();
        const Vec2 flight = bullet->Body()->Velocity();
        EXPECT_NEAR(flight.Length(), GunnerControl::Power / 50, 1) << angle;
        EXPECT_NEAR(flight.Normalized().x, expected.x, 1e-4) << angle;
        EXPECT_NEAR(flight.Normalized().y, expected.y, 1e-4) << angle;
        // Clears the bullet away before the gun is turned to the next angle.
        engine::Destroy(&bullet->GetGameObject());
    }
}

TEST_F(GunnerControlTest, TheLaserRunsFromTheMuzzleAlongTheAimToWhatItMeets) {
    RunUntilSweep(4);
    // One second into the sweep the gun has turned, so the line is checked while it follows the
    // aim and not just where it began.
    RunGameSeconds(1);
    ASSERT_TRUE(control->IsAimLineShown());
    engine::LineRenderer& line = *control->AimLine;
    const Vec2 start = line.GetPosition(0).XY();
    const Vec2 end = line.GetPosition(1).XY();
    EXPECT_NEAR(start.x, Muzzle().x, 1e-3);
    EXPECT_NEAR(start.y, Muzzle().y, 1e-3);
    // Only the direction is compared, since the length depends on what the line meets.
    const Vec2 along = (end - start).Normalized();
    const Vec2 aim = GunnerRole::AimDirection(gunner->UpperBodyAngle());
    EXPECT_NEAR(along.x, aim.x, 1e-3);
    EXPECT_NEAR(along.y, aim.y, 1e-3);
}

// Every shot meant to hit takes hit points and every miss takes none; two hits never follow each other.
TEST_F(GunnerControlTest, HitsLandMissesMissAndNoTwoHitsComeInARow) {
    // Enough hit points to outlive the whole loop; a death would fail the level and stop the
    // gunner.
    player->SetHp(100000);
    RunPastStart();
    EXPECT_FLOAT_EQ(control->HitRate(), 10 + 0.4f * 4) << "the archers' rate at level 4";
    int hits = 0;
    bool previousHit = false;
    // Until the rate stops rising at 60.
    for (int shot = 0; control->HitRate() < 60; ++shot) {
        const int hpBefore = player->Hp();
        const int shots = Shots();
        ASSERT_TRUE(RunUntilLaunch(20)) << "shot " << shot;
        ASSERT_EQ(Shots(), shots + 1) << "nothing shelters the player here";
        // Read right after the launch, before a later cycle can decide anew; the 0.3 s that follow
        // give the bullet time to arrive.
        const bool isHit = control->IsHit();
        RunGameSeconds(0.3);
        EXPECT_EQ(player->Hp() < hpBefore, isHit) << "shot " << shot << " at " << gunner->UpperBodyAngle();
        EXPECT_FALSE(previousHit && isHit) << "shot " << shot;
        previousHit = isHit;
        hits += isHit ? 1 : 0;
    }
    EXPECT_GT(hits, 0) << "the rate rises to 60 percent";
}

TEST_F(GunnerControlTest, AnEnemyInTheLineOfFireHoldsTheShotWhileTheRateStillRises) {
    // A body of another enemy, on the enemies' layer, just before the muzzle along every angle of the band.
    engine::GameObject* wall = _engine->GetScene().CreateObject("Obstacle");
    wall->SetLayer(engine::Layers::NameToLayer("Enemy"));
    const Vec2 target = PlayerMgr::Instance().Player()->GetTransform().Position().XY();
    const Vec2 middle = Muzzle() + (target - Muzzle()) * 0.5f;
    wall->GetTransform().SetPosition({middle.x, middle.y, 0});
    // A kinematic body is not pulled down by gravity, so the wall stays halfway between the muzzle
    // and the player.
    wall->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({40, 4000});
    RunPastStart();
    const int bullets = Shots();
    const float rate = control->HitRate();
    // The launch is recognised by the rate alone, which is why it can be awaited although no
    // bullet leaves.
    ASSERT_TRUE(RunUntilLaunch(20));
    EXPECT_EQ(Shots(), bullets);
    EXPECT_FLOAT_EQ(control->HitRate(), std::min(rate + 5, 60.0f));

    engine::Destroy(wall);
    ASSERT_TRUE(RunUntilLaunch(20));
    EXPECT_EQ(Shots(), bullets + 1) << "fires again once the way is clear";
}

TEST_F(GunnerControlTest, AHitDuringTheSweepCollapsesTheLaserAtOnce) {
    RunUntilSweep(4);
    RunGameSeconds(0.5);
    ASSERT_TRUE(control->IsAimLineShown());
    const float angle = gunner->UpperBodyAngle();
    // No frame runs between the hit and the readings below, so the line has to be collapsed within
    // the call itself.
    gunner->HitAction();
    const Vec2 start = control->AimLine->GetPosition(0).XY();
    const Vec2 end = control->AimLine->GetPosition(1).XY();
    EXPECT_NEAR((end - Muzzle()).Length(), 0, 1e-3);
    EXPECT_NEAR((start - Muzzle()).Length(), 0, 1e-3);
    EXPECT_FALSE(control->IsAimLineShown()) << "the cycle starts again from waiting";
    RunGameSeconds(0.5);
    EXPECT_FLOAT_EQ(gunner->UpperBodyAngle(), angle) << "no sweep while waiting";
}

TEST_F(GunnerControlTest, SlowedItSweepsAtHalfSpeedAndFiresWithHalfThePower) {
    control->BuffChange(true);
    RunUntilSweep(4);
    // Two frames let the sweep get under way, so the second measured below holds nothing but
    // turning. The difference is taken without its sign, as the sweep may go either way.
    RunFrames(2);
    const float before = gunner->UpperBodyAngle();
    RunGameSeconds(1);
    EXPECT_NEAR(std::fabs(gunner->UpperBodyAngle() - before), GunnerControl::SlowedSweepSpeed, 0.5f);
    EXPECT_FLOAT_EQ(control->ShotPower(), GunnerControl::SlowedPower);

    control->BuffChange(false);
    const float rate = control->HitRate();
    // Lets the slowed cycle finish and the next sweep begin before the full power is expected.
    while (control->HitRate() == rate) {
        RunFrames(1);
    }
    RunUntilSweep(4);
    RunFrames(2);
    EXPECT_FLOAT_EQ(control->ShotPower(), GunnerControl::Power);
}

TEST_F(GunnerControlTest, ADeadGunnerDropsItsGunAndHidesTheLaser) {
    RunUntilSweep(4);
    engine::GameObject* gun = gunner->GunTrans.Get();
    ASSERT_NE(gun, nullptr);
    const float y = gun->GetTransform().Position().y;
    Kill(gunner);
    EXPECT_FALSE(control->IsAimLineShown());
    RunGameSeconds(1);
    // The gun is reached through a plain pointer taken before the death, so its existence is
    // confirmed before it is read.
    ASSERT_TRUE(engine::Ref<engine::GameObject>(gun));
    EXPECT_EQ(gun->Parent(), nullptr);
    auto* body = gun->GetComponent<engine::Rigidbody2D>();
    // Simulated and dynamic together are what let the dropped gun fall under physics; the height
    // below confirms that it did.
    EXPECT_TRUE(body->Simulated());
    EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_LT(gun->GetTransform().Position().y, y) << "it falls";
    const int shots = Shots();
    RunGameSeconds(8);
    EXPECT_EQ(Shots(), shots) << "a dead gunner fires no more";
}

TEST_F(GunnerControlTest, ThePlayersLossStopsTheSweepAndRaisesTheGun) {
    RunUntilSweep(4);
    // Called directly, with the player still alive, so that only the control's own reaction is
    // tested.
    control->GameFailAction();
    EXPECT_FALSE(control->IsAimLineShown());
    EXPECT_FLOAT_EQ(gunner->UpperBodyAngle(), 0);
    const int shots = Shots();
    RunGameSeconds(10);
    EXPECT_EQ(Shots(), shots);
    EXPECT_FLOAT_EQ(gunner->UpperBodyAngle(), 0);
}

TEST_F(GunnerControlTest, AStunHaltsTheCycleAndItsEndStartsItAgain) {
    RunUntilSweep(4);
    const int shots = Shots();
    control->HelmetFlyAction();
    const float angle = gunner->UpperBodyAngle();
    // Neither the angle nor the count may change during these 1.9 s. Nothing further is called
    // after them, so the launch that follows must come from the stun running out.
    RunGameSeconds(1.9);
    EXPECT_FLOAT_EQ(gunner->UpperBodyAngle(), angle);
    EXPECT_EQ(Shots(), shots);
    ASSERT_TRUE(RunUntilLaunch(20)) << "the stun's end restarts the cycle";
}

TEST_F(GunnerControlTest, AHitAfterThePlayersLossStartsNothing) {
    RunUntilSweep(4);
    control->GameFailAction();
    // In a running fight a hit sends the cycle back to waiting, from where it would sweep again;
    // after the loss it must not bring the cycle back.
    gunner->HitAction();
    RunGameSeconds(6);
    EXPECT_FALSE(control->IsAimLineShown());
    EXPECT_FLOAT_EQ(gunner->UpperBodyAngle(), 0);
}

// The whole road of a lethal shot: the bullet kills the player, the level fails in slow motion and the
// gunner cheers with its gun raised instead of firing on.
TEST_F(GunnerControlTest, ALethalShotFailsTheLevelAndTheGunnerCheers) {
    // One hit point makes the first bullet that lands lethal.
    player->SetHp(1);
    RunPastStart();
    const double start = _engine->Clock().Time();
    // Misses come first as often as the hit rate lets them, so the loop allows up to 60 s of game
    // time and stops in the frame of the death.
    while (!player->IsDead && _engine->Clock().Time() - start < 60) {
        RunFrames(1);
    }
    ASSERT_TRUE(player->IsDead);
    EXPECT_FALSE(GameControl::Instance()->IsStart());
    EXPECT_FLOAT_EQ(_engine->Clock().TimeScale(), 0.7f);
    EXPECT_TRUE(control->IsPlaySuccessAction());
    EXPECT_FALSE(control->IsAimLineShown());
    EXPECT_FLOAT_EQ(gunner->UpperBodyAngle(), 0);
}

} // namespace
