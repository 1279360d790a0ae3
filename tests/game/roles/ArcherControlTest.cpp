/*
 * Places archers and bow riders in a started scene, aims them at the marker held by the fixture's
 * context, and checks pose, draw, flight and what happens on death or a hit. Archers made through
 * the helper have their scheduled calls cancelled, so the test decides when they aim; riders, and
 * archers made directly with Enemy, keep their own cycle. Aiming only starts the draw: game time
 * or frames must run before the arrow leaves. The marker has to be placed before a shot is aimed,
 * as the aim is solved for its position.
 */
#include "game/roles/ArcherControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/roles/AimFixture.h"
#include "game/roles/ArcherRole.h"
#include "game/roles/BowRiderControl.h"
#include "game/roles/BowRiderHorse.h"

using engine::Vec2;
using engine::Vec3;

namespace {

class ArcherControlTest : public aimtest::AimFixture {
protected:
    ArcherControl& Archer(Vec3 pos) {
        auto* control = Enemy(EnemyType::Archer, pos).GetComponent<ArcherControl>();
        // Drops the calls the archer has scheduled for itself, so that no shot of its own mixes
        // with those the test aims.
        control->CancelInvoke();
        return *control;
    }
    static ArcherRole& RoleOf(const engine::Component& control) {
        return *control.GetGameObject().GetComponent<ArcherRole>();
    }
    // World direction of flight in degrees, taken as the opposite of the weapon's local x axis.
    // Level towards the player's side is 180, and a nose turned down gives more than that.
    static float ArrowFlight(const ArcherRole& role) {
        const Vec2 nose = -role.WeaponTrans->GetTransform().LocalToWorld().ApplyVector({1, 0});
        return engine::Mathf::NormalizeAngle(std::atan2(nose.y, nose.x) * engine::Mathf::Rad2Deg);
    }
    // Counts the projectiles that still exist. List entries whose object is gone are skipped, so
    // this can be lower than ThrownSoFar, which takes the size of the whole list.
    int Thrown() const {
        int count = 0;
        for (const auto& weapon : WeaponManager::Instance().WeaponList()) {
            count += weapon ? 1 : 0;
        }
        return count;
    }
};

} // namespace

TEST_F(ArcherControlTest, AtAngleZeroTheArrowPointsLevelAtThePlayersSide) {
    ArcherControl& archer = Archer({300, 0, 0});
    ArcherRole& role = RoleOf(archer);
    role.SetUpperBodyAngle(0);
    EXPECT_NEAR(ArrowFlight(role), 180, 1e-3);
    role.SetUpperBodyAngle(20);
    EXPECT_NEAR(ArrowFlight(role), 200, 1e-3) << "a larger angle turns the nose down";
    // Without a limit 80 would give 180 + 80 = 260; the 225 shows that the angle is held at 45.
    role.SetUpperBodyAngle(80);
    EXPECT_NEAR(ArrowFlight(role), 225, 1e-3) << "held to its limit";
}

TEST_F(ArcherControlTest, TheBowIsHeldInFrontAtShoulderHeight) {
    ArcherRole& role = RoleOf(Archer({300, 0, 0}));
    const Vec3 bow = role.BowLine->GetTransform().Position();
    const Vec3 head = role.Body(1)->GetTransform().Position();
    const Vec3 trunk = role.Body(0)->GetTransform().Position();
    EXPECT_LT(bow.x, trunk.x) << "towards the player";
    EXPECT_LT(bow.y, head.y) << "below the head";
    EXPECT_GT(bow.y, trunk.y) << "above the waist";
}

TEST_F(ArcherControlTest, TheDrawPullsStringHandAndArrowBackTogether) {
    ArcherControl& archer = Archer({300, 0, 0});
    ArcherRole& role = RoleOf(archer);
    EXPECT_EQ(role.BowLine->GetPosition(1), archer.DefaultBowlinePos()) << "the string rests straight";
    // The pull is negative in local x, and the arrow must travel exactly as far as the string, or
    // the two would come apart during the draw.
    const float pull = archer.FinalBowlinePos().x - archer.DefaultBowlinePos().x;
    EXPECT_LT(pull, 0);
    EXPECT_FLOAT_EQ(archer.FinalWeaponPos().x - archer.DefaultWeaponPos().x, pull);

    context.target->GetTransform().SetPosition({-200, -50, 0});
    ASSERT_TRUE(archer.Aim(true));
    RunGameSeconds(ArcherControl::TurnSeconds + 0.05);
    // Compared without a tolerance: the draw has to finish on the final positions themselves, not
    // merely near them.
    EXPECT_EQ(role.BowLine->GetPosition(1), archer.FinalBowlinePos()) << "fully drawn, exactly";
    EXPECT_EQ(role.WeaponTrans->GetTransform().LocalPosition(), archer.FinalWeaponPos());
    EXPECT_NEAR(engine::Mathf::DeltaAngle(ArrowFlight(role), archer.SolvedFlightDirection()), 0, 1e-3);
}

TEST_F(ArcherControlTest, AHitArrowLandsOnTheTargetAndAMissFliesOver) {
    const aimtest::Geometry geometries[] = {
        {{200, 0, 0}, {-200, -50, 0}},
        {{400, 200, 0}, {-150, 50, 0}},
    };
    for (const aimtest::Geometry& g : geometries) {
        SCOPED_TRACE(testing::Message() << g.enemy.x << "," << g.enemy.y);
        context.target->GetTransform().SetPosition(g.target);
        ArcherControl& hitter = Archer(g.enemy);
        ASSERT_TRUE(hitter.Aim(true));
        // A flight that never reaches the marker gives not-a-number, which fails this comparison,
        // so a lost arrow does not count as a hit.
        EXPECT_LT(std::fabs(HeightOverTarget()), 30);
        // HeightOverTarget follows whichever projectile is listed next, whoever threw it, so the
        // first archer is removed before the second one aims.
        engine::Destroy(&hitter.GetGameObject());
        ArcherControl& misser = Archer(g.enemy);
        ASSERT_TRUE(misser.Aim(false));
        // Written as a negated comparison so that not-a-number passes: a miss that never comes
        // down to the marker's x within the watched time is still a miss.
        EXPECT_FALSE(HeightOverTarget() <= 0) << "a miss is thrown too hard: it passes over the target";
        engine::Destroy(&misser.GetGameObject());
    }
}

TEST_F(ArcherControlTest, AnAllyInFrontTakesAwayTheLowestFiftyDegrees) {
    context.target->GetTransform().SetPosition({-200, -50, 0});
    // Replaces NoEnemyInFront with a real angle, which is how the context reports an ally standing
    // in the way.
    context.angleInFront = 0;
    ArcherControl& archer = Archer({300, 100, 0});
    for (int shot = 0; shot < 20; ++shot) {
        // Ends the draw begun by the previous aim, so that the shots do not overlap.
        archer.StopAllRoutines();
        ASSERT_TRUE(archer.Aim(shot % 2 == 0));
        EXPECT_LE(archer.Angle(), ArcherRole::MaxAngle - 50 + 1e-4);
    }
}

TEST_F(ArcherControlTest, NoArrowFliesWhileTheAttackTutorialIsDue) {
    context.target->GetTransform().SetPosition({-200, -50, 0});
    context.isShowGuideAttack = true;
    // Made without the Archer helper, so its own attack cycle stays on and would shoot if the
    // tutorial did not hold it back.
    Enemy(EnemyType::Archer, {300, 0, 0});
    const int before = Thrown();
    RunGameSeconds(5);
    EXPECT_EQ(Thrown(), before);
    context.isShowGuideAttack = false;
    Enemy(EnemyType::Archer, {300, 0, 0});
    RunGameSeconds(5);
    EXPECT_GT(Thrown(), before);
}

TEST_F(ArcherControlTest, ADeadArchersBowAndArrowFall) {
    ArcherRole& role = RoleOf(Archer({300, 0, 0}));
    // Refs are kept because they read as false once the objects are destroyed, which the last two
    // checks rely on.
    engine::Ref<engine::GameObject> bow = &role.BowLine->GetGameObject();
    engine::Ref<engine::GameObject> arrow = role.WeaponTrans.Get();
    role.SetStatus(true);
    RunGameSeconds(0.4);
    ASSERT_TRUE(bow && arrow);
    for (engine::GameObject* dropped : {bow.Get(), arrow.Get()}) {
        auto* body = dropped->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        // A dynamic body is what lets gravity take the dropped pieces.
        EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Dynamic) << dropped->Name();
    }
    const float bowY = bow->GetTransform().Position().y;
    RunGameSeconds(0.3);
    EXPECT_LT(bow->GetTransform().Position().y, bowY) << "it falls";
    RunGameSeconds(6);
    EXPECT_FALSE(bow);
    EXPECT_FALSE(arrow);
}

// ---- the bow rider ----

class BowRiderTest : public ArcherControlTest {
protected:
    BowRiderControl& Rider(Vec3 pos) {
        return *Enemy(EnemyType::BowRider, pos).GetComponent<BowRiderControl>();
    }
    // Waits at most 300 frames for the rider to reach its stop. The assertion leaves only this
    // helper when it fails; the calling test carries on.
    void RideToTheTurn(BowRiderControl& rider) {
        for (int frames = 0; !rider.IsArriveStop() && frames < 300; ++frames) {
            RunFrames(1);
        }
        ASSERT_TRUE(rider.IsArriveStop());
    }
    static BowRiderHorse& Horse(BowRiderControl& rider) {
        return *rider.HorseTrans->GetComponent<BowRiderHorse>();
    }
    // Makes an arrow for the given thrower, or for nobody when it is null. The hand is far from
    // the riders, so the horse meets the arrow only through the trigger calls the test makes
    // itself.
    engine::Collider2D& Projectile(RoleBase* thrower) {
        engine::GameObject* hand = _engine->GetScene().CreateObject("Hand");
        hand->GetTransform().SetPosition({-3000, 3000, 0});
        engine::GameObject* shot =
            WeaponManager::Instance().CreateProjectile("Arrow", *hand, 1000, false, thrower);
        return *shot->GetComponent<engine::Collider2D>();
    }
};

TEST_F(BowRiderTest, TheHorseTakesTwoDistinctProjectilesNeverTheRidersOwn) {
    BowRiderControl& rider = Rider({300, 0, 0});
    BowRiderHorse& horse = Horse(rider);
    RoleBase* self = rider.GetGameObject().GetComponent<RoleBase>();
    // The count is what the horse can still take: it stays at 2 for the rider's own arrow, falls
    // to 1 for the first foreign one however often that one touches, and the second foreign one
    // kills the horse.
    horse.OnTriggerEnter(Projectile(self));
    EXPECT_EQ(horse.Count(), 2) << "the rider's own arrow";
    engine::Collider2D& first = Projectile(nullptr);
    horse.OnTriggerEnter(first);
    horse.OnTriggerEnter(first);
    EXPECT_EQ(horse.Count(), 1) << "one projectile counts once";
    EXPECT_FALSE(rider.IsHorseDead());
    horse.OnTriggerEnter(Projectile(nullptr));
    EXPECT_TRUE(rider.IsHorseDead());
    EXPECT_EQ(rider.GetGameObject().GetComponent<engine::Animator>()->GetInteger("rider"), 1);
}

TEST_F(BowRiderTest, ADismountedRiderStandsInsideTheRightEdgeAndShoots) {
    context.target->GetTransform().SetPosition({-200, -50, 0});
    // Starts far out on the right, so that losing the horse has to bring the rider in.
    BowRiderControl& rider = Rider({2000, 0, 0});
    const int before = Thrown();
    rider.HorseHit(true);
    // Checked before any frame runs: the rider is moved at once, to 60 units or more inside the
    // edge. For a width of 1080 that means x is at most 540 - 60 = 480.
    EXPECT_LE(rider.GetTransform().LocalPosition().x, AdjustScreenControl::TrueWidth() * 0.5f - 60 + 1e-3);
    const float x = rider.GetTransform().LocalPosition().x;
    RunGameSeconds(3);
    EXPECT_GT(Thrown(), before);
    EXPECT_EQ(rider.GetTransform().LocalPosition().x, x) << "on foot it stays";
}

TEST_F(BowRiderTest, AHitAtTheTurnCancelsTheWaitAndTheRiderRidesOn) {
    context.target->GetTransform().SetPosition({-200, -50, 0});
    BowRiderControl& rider = Rider({200, 0, 0});
    RideToTheTurn(rider);
    EXPECT_EQ(rider.GetTransform().LocalPosition().x, BowRiderControl::DefaultFinalPosX)
        << "exactly at the end";
    // The hit comes while the rider is waiting at the turn. After 0.6 s it must have left the stop
    // and changed direction, and x must then grow.
    rider.GetGameObject().GetComponent<RoleBase>()->HitAction();
    RunGameSeconds(0.6);
    EXPECT_FALSE(rider.IsArriveStop());
    EXPECT_FALSE(rider.IsMoveLeft()) << "riding back";
    const float x = rider.GetTransform().LocalPosition().x;
    RunGameSeconds(0.2);
    EXPECT_GT(rider.GetTransform().LocalPosition().x, x);
}

TEST_F(BowRiderTest, AStunAtTheTurnEndsWithTheRiderRidingOn) {
    context.target->GetTransform().SetPosition({-200, -50, 0});
    BowRiderControl& rider = Rider({200, 0, 0});
    RideToTheTurn(rider);
    rider.HelmetFlyAction();
    // The stun outlasts these 1.5 s but is over by 2.2 s, when the rider must have set off to the
    // right without further help.
    RunGameSeconds(1.5);
    EXPECT_TRUE(rider.IsArriveStop()) << "stunned, it waits";
    RunGameSeconds(0.7);
    EXPECT_FALSE(rider.IsArriveStop());
    EXPECT_FALSE(rider.IsMoveLeft());
}
