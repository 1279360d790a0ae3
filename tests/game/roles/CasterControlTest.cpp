#include "game/roles/CasterControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "game/roles/AimFixture.h"
#include "game/roles/CasterRole.h"

using aimtest::Geometry;
using engine::Vec2;
using engine::Vec3;

namespace {

class CasterControlTest : public aimtest::AimFixture {
protected:
    // A ready thrower of that kind at pos, its own cycle held back so that the test aims each shot.
    CasterControl& Thrower(EnemyType kind, Vec3 pos) {
        auto* control = Enemy(kind, pos).GetComponent<CasterControl>();
        control->CancelInvoke();
        control->PrepareToShoot();
        return *control;
    }
};

// In the open air, clear of the player on the left and of the ground, which would stop a projectile on its
// way, and shallow enough that a grenade's steepest hit does not meet a floor first.
const Geometry Geometries[] = {
    {{150, -100, 0}, {-150, -50, 0}},
    {{300, 100, 0}, {-150, 60, 0}},
    {{450, 250, 0}, {-100, 200, 0}},
    {{250, -200, 0}, {-150, -20, 0}},
};

} // namespace

TEST_F(CasterControlTest, AtTheZeroAngleTheHeldSpearPointsLevel) {
    CasterControl& control = Thrower(EnemyType::Caster, {300, 0, 0});
    auto* role = control.GetGameObject().GetComponent<CasterRole>();
    role->SetUpperBodyAngle(control.ZeroAngle());
    const Vec2 nose = role->WeaponTrans->GetTransform().LocalToWorld().ApplyVector({1, 0});
    EXPECT_LT(nose.x, 0) << "it points at the player's side";
    EXPECT_NEAR(nose.y / std::fabs(nose.x), 0, 1e-4);
    // A larger angle turns the nose down.
    role->SetUpperBodyAngle(control.ZeroAngle() + 10);
    EXPECT_LT(role->WeaponTrans->GetTransform().LocalToWorld().ApplyVector({1, 0}).y, 0);
}

TEST_F(CasterControlTest, AHitLandsOnTheTargetThroughTheRealLaunchAndAMissDoesNot) {
    for (EnemyType kind : {EnemyType::Caster, EnemyType::Grenader}) {
        for (const Geometry& g : Geometries) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << " at " << g.enemy.x << ","
                                            << g.enemy.y << " to " << g.target.x << "," << g.target.y);
            context.target->GetTransform().SetPosition(g.target);
            CasterControl& hitter = Thrower(kind, g.enemy);
            ASSERT_TRUE(hitter.Aim(true));
            EXPECT_LT(std::fabs(HeightOverTarget()), 30);
            engine::Destroy(&hitter.GetGameObject());

            CasterControl& misser = Thrower(kind, g.enemy);
            ASSERT_TRUE(misser.Aim(false));
            EXPECT_FALSE(HeightOverTarget() <= 0) << "a miss is thrown too hard: it passes over the target";
            engine::Destroy(&misser.GetGameObject());
        }
    }
}

TEST_F(CasterControlTest, TheProjectileLeavesAlongTheDirectionTheForceWasSolvedFor) {
    context.target->GetTransform().SetPosition({-300, -100, 0});
    CasterControl& control = Thrower(EnemyType::Caster, {300, 100, 0});
    ASSERT_TRUE(control.Aim(true));
    const std::size_t before = ThrownSoFar();
    for (int frames = 0; ThrownSoFar() == before && frames < 60; ++frames) {
        RunFrames(1);
    }
    ASSERT_GT(ThrownSoFar(), before);
    engine::GameObject* thrown = WeaponManager::Instance().WeaponList()[before].Get();
    ASSERT_NE(thrown, nullptr);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(thrown->GetTransform().EulerZ(), control.SolvedFlightDirection()),
                0, 1e-3);
}

TEST_F(CasterControlTest, ElevenThrowsBelowTheLineFallBackToTheLevelThrow) {
    // The marker is above the thrower: every throw that points down is below the line to it.
    context.target->GetTransform().SetPosition({-200, 800, 0});
    CasterControl& control = Thrower(EnemyType::Caster, {300, -100, 0});
    engine::Log::ClearRecent();
    ASSERT_TRUE(control.Aim(true));
    EXPECT_NE(engine::Log::Recent().find("连续取值角度都不对!!!"), std::string::npos);
    EXPECT_FLOAT_EQ(control.Angle(), control.ZeroAngle());
    EXPECT_NEAR(EnemyAimSolver::Dip(control.SolvedFlightDirection()), 0, 1e-3);
}

TEST_F(CasterControlTest, TheAllyInFrontLowersTheUpperLimit) {
    context.target->GetTransform().SetPosition({-300, -100, 0});
    context.angleInFront = 0;
    CasterControl& control = Thrower(EnemyType::Caster, {300, 100, 0});
    const auto* role = control.GetGameObject().GetComponent<CasterRole>();
    for (int shot = 0; shot < 20; ++shot) {
        control.StopAllRoutines();
        ASSERT_TRUE(control.Aim(shot % 2 == 0));
        EXPECT_LE(control.Angle(), role->MaxEulerAngle - 14 + 1e-4);
    }
}

TEST_F(CasterControlTest, TheParaboyDropsOntoItsGroundPieceWhichWaitsWhereItLands) {
    const Vec3 spot{300, 0, 0};
    engine::GameObject& paraboy = Enemy(EnemyType::Paraboy, spot);
    engine::GameObject* floor = paraboy.GetComponent<CasterRole>()->FloorObj.Get();
    ASSERT_NE(floor, nullptr);
    const Vec3 waiting = floor->GetTransform().Position();
    EXPECT_GT(paraboy.GetTransform().Position().y - waiting.y, 200) << "the drop starts high above the piece";

    for (int frames = 0; paraboy.GetTransform().LocalPosition() != spot && frames < 600; ++frames) {
        RunFrames(1);
    }
    ASSERT_EQ(paraboy.GetTransform().LocalPosition(), spot);
    EXPECT_EQ(floor->GetTransform().Position(), waiting) << "the piece did not move";
    // It stands on the piece as it stood there from the start: the template's offset under its feet.
    const Vec3 underFeet = paraboy.GetTransform().TransformPoint({0, -28, 0});
    EXPECT_NEAR(underFeet.x, waiting.x, 1e-3);
    EXPECT_NEAR(underFeet.y, waiting.y, 1e-3);
}
