/*
 * Checks what can stop, turn back or slow a throw or a character during a battle: the bounce
 * boards, the bubble and tomb that shield an enemy, the slow-down buff and the mage's vanishing.
 * The bounce rule is a plain function and is tested with values alone. The rest runs on a started
 * level, where the waves release an enemy, the test gives it a protection, and frames pass while a
 * spear or a bare body meets it. Many of the objects under test are destroyed on the way, so they
 * are watched through engine::Ref handles, which turn false once their object is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/FlickerControl.h"
#include "game/battle/WaveFixture.h"
#include "game/roles/RoleBase.h"
#include "game/roles/RoleControlBase.h"
#include "game/roles/Tags.h"
#include "game/weapons/BounceBoard.h"
#include "game/weapons/BubbleProtect.h"
#include "game/weapons/BuffSpeedDown.h"
#include "game/weapons/TombProtect.h"
#include "game/weapons/WeaponEffect13.h"
#include "game/weapons/WeaponManager.h"

using engine::Vec2;
using engine::Vec3;

// One throw against one board: the velocity on arrival and the velocity expected after it. Only
// the component across the board may change sign, x for Left and Right, y for Top and Bottom.
struct BounceCase {
    BounceBoardEnum edge;
    Vec2 in;
    Vec2 out;
};

class BounceBoardDirection : public testing::TestWithParam<BounceCase> {};

// Calls the rule directly, without a scene or physics. Left with {-300, 120} must give {300, 120}:
// x is turned away from the board, y passes through untouched.
TEST_P(BounceBoardDirection, TheVelocityAcrossTheBoardPointsAwayFromIt) {
    const BounceCase& c = GetParam();
    const Vec2 out = BounceBoard::Bounced(c.edge, c.in);
    EXPECT_FLOAT_EQ(out.x, c.out.x);
    EXPECT_FLOAT_EQ(out.y, c.out.y);
}

// Each edge appears twice, once with a body heading into the board and once with one already
// leaving it.
INSTANTIATE_TEST_SUITE_P(
    Edges, BounceBoardDirection,
    testing::Values(BounceCase{BounceBoardEnum::Left, {-300, 120}, {300, 120}},
                    // Already moving away: left alone, or two boards would shuttle it for ever.
                    BounceCase{BounceBoardEnum::Left, {300, -50}, {300, -50}},
                    BounceCase{BounceBoardEnum::Right, {800, -40}, {-800, -40}},
                    BounceCase{BounceBoardEnum::Right, {-800, 40}, {-800, 40}},
                    BounceCase{BounceBoardEnum::Top, {25, 600}, {25, -600}},
                    BounceCase{BounceBoardEnum::Top, {25, -600}, {25, -600}},
                    BounceCase{BounceBoardEnum::Bottom, {-70, -900}, {-70, 900}},
                    BounceCase{BounceBoardEnum::Bottom, {-70, 900}, {-70, 900}}));

// A level running on the real game, with one enemy of a chosen kind placed by the waves; no enemy throws.
class BattleHazardTest : public WaveFixture {
protected:
    // The base prepares the game first, and the choice of archers is made before the level starts,
    // so it already holds when the waves begin.
    void SetUp() override {
        WaveFixture::SetUp();
        UseArchersOnly();
        StartLevel(13);
    }

    // Releases one enemy through the waves and takes the last living role as the result, which
    // relies on a new enemy being added at the end of that list.
    static RoleBase* Release(EnemyType type) {
        Waves().ReleaseEnemy(0, type);
        return LivingRoles().back();
    }
    // Where a bubble's picture is centred, in the world.
    static Vec3 BubbleCentre(BubbleProtect& bubble) {
        // The offset is in the bubble's own units, so TransformPoint carries it through the scale
        // and position of the character wearing the bubble.
        return bubble.GetGameObject().GetTransform().TransformPoint({0, 380, 0});
    }
    // A spear flying fast to the right at a point, thrown by role (null: a spear nobody holds any more).
    static engine::Ref<engine::GameObject> SpearAt(Vec3 point, RoleBase* role) {
        // The spear starts 300 units to the left of the point and flies into it, so a contact
        // comes from real flight and not from an overlap at creation.
        return engine::Ref<engine::GameObject>(WeaponManager::Instance().CreateProjectileAt(
            "SpearEnemy", point - Vec3{300, 0, 0}, 150000, false, role));
    }
    // A body that is no projectile, sitting at a point.
    static engine::GameObject* Thing(const char* tag, Vec3 point) {
        // Without gravity the body stays where it is put, and a velocity given to it later changes
        // only through contacts. The tag is set before the collider exists, so no contact can see
        // the body untagged.
        engine::GameObject* thing = engine::Engine::Get().GetScene().CreateObject("Thing");
        thing->SetTag(tag);
        thing->GetTransform().SetPosition(point);
        auto* body = thing->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        thing->AddComponent<engine::CircleCollider2D>()->SetRadius(20);
        return thing;
    }
    // Gives up after 60 frames, one second of game time, without reporting it; the caller has to
    // check the handle itself.
    void RunUntilGone(const engine::Ref<engine::GameObject>& object) {
        for (int frame = 0; frame < 60 && object; ++frame) {
            RunFrames(1);
        }
    }
};

// Follows a break in two stages: the component goes at once, while the bubble's object may stay
// until RemoveSeconds have passed. The raw pointer is not used after the hit; from there on the
// handle answers.
TEST_F(BattleHazardTest, ABubbleAbsorbsTheFirstForeignSpearAndBreaks) {
    RoleBase* enemy = Release(EnemyType::Archer);
    BubbleProtect* bubble = BubbleProtect::GiveTo(*enemy);
    ASSERT_NE(bubble, nullptr);
    const engine::Ref<BubbleProtect> held(bubble);
    EXPECT_EQ(bubble->GetGameObject().GetTransform().LocalPosition(), BubbleProtect::LocalPosition);
    RunFrames(1);
    // The centre is read after the frame has run, so the spear is aimed at where the bubble is
    // now.
    engine::Ref<engine::GameObject> spear = SpearAt(BubbleCentre(*bubble), nullptr);
    RunUntilGone(spear);
    EXPECT_FALSE(spear) << "the bubble destroys what it stops";
    EXPECT_FALSE(held) << "a broken bubble gives up its component at once";
    EXPECT_FALSE(enemy->IsDead) << "the spear never reached the enemy";
    // The extra 0.1 s is six frames, enough to keep the check clear of rounding at the exact
    // moment of removal.
    RunGameSeconds(BubbleProtect::RemoveSeconds + 0.1);
    EXPECT_EQ(enemy->GetGameObject().GetComponentInChildren<BubbleProtect>(true), nullptr);
}

// Both spears share start, force and target, so they reach the bubble together. Stopping only one
// needs the bubble to count as broken within that same step, before its object is removed.
TEST_F(BattleHazardTest, TwoSpearsArrivingInOneStepLoseOnlyTheFirst) {
    RoleBase* enemy = Release(EnemyType::Archer);
    BubbleProtect* bubble = BubbleProtect::GiveTo(*enemy);
    RunFrames(1);
    const Vec3 centre = BubbleCentre(*bubble);
    engine::Ref<engine::GameObject> first = SpearAt(centre, nullptr);
    engine::Ref<engine::GameObject> second = SpearAt(centre, nullptr);
    // The loop ends in the frame that takes the first spear, so the second is checked right at the
    // break and not after flying on for a while.
    RunUntilGone(first);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second) << "a broken bubble stops nothing more";
}

// The same flight as for a foreign spear, except that the spear names the protected enemy as its
// thrower. That alone must let it through.
TEST_F(BattleHazardTest, TheProtectedCharactersOwnThrowPassesItsBubble) {
    RoleBase* enemy = Release(EnemyType::Archer);
    BubbleProtect* bubble = BubbleProtect::GiveTo(*enemy);
    RunFrames(1);
    engine::Ref<engine::GameObject> own = SpearAt(BubbleCentre(*bubble), enemy);
    RunFrames(10);
    EXPECT_TRUE(own);
    ASSERT_TRUE(engine::Ref<BubbleProtect>(bubble)) << "the bubble still stands";
    EXPECT_FALSE(bubble->IsBroken());
}

TEST_F(BattleHazardTest, WhatIsNoProjectileLeavesTheBubbleWhole) {
    RoleBase* enemy = Release(EnemyType::Archer);
    BubbleProtect* bubble = BubbleProtect::GiveTo(*enemy);
    RunFrames(1);
    // One tag at a time: the body is destroyed at the end of its round, so a failure can be put
    // down to the tag named in the message.
    for (const char* tag : {Tags::Person, Tags::Apple, Tags::Floor}) {
        engine::Ref<engine::GameObject> thing(Thing(tag, BubbleCentre(*bubble)));
        RunFrames(3);
        EXPECT_TRUE(thing) << tag;
        ASSERT_TRUE(engine::Ref<BubbleProtect>(bubble)) << tag << " broke the bubble";
        EXPECT_FALSE(bubble->IsBroken()) << tag;
        engine::Destroy(thing.Get());
    }
}

// The dragon's fireball carries no WeaponBase; its tag alone makes it a projectile.
TEST_F(BattleHazardTest, AFireballThatIsNoWeaponIsAbsorbedToo) {
    RoleBase* enemy = Release(EnemyType::Archer);
    BubbleProtect* bubble = BubbleProtect::GiveTo(*enemy);
    const engine::Ref<BubbleProtect> held(bubble);
    RunFrames(1);
    // The body is created inside the bubble and does not move, so a few frames are enough for the
    // contact to be seen.
    engine::Ref<engine::GameObject> fireball(Thing(Tags::Fireball, BubbleCentre(*bubble)));
    RunFrames(3);
    EXPECT_FALSE(fireball);
    EXPECT_FALSE(held) << "the bubble broke";
}

TEST_F(BattleHazardTest, ABodyThrownIntoTheLeftBoardComesBackWithItsVerticalSpeed) {
    engine::GameObject* boards = BounceBoard::CreateAll(nullptr);
    ASSERT_NE(boards, nullptr);
    const Vec3 board = boards->FindChild("Left")->GetTransform().Position();
    // The body starts 60 units right of the board. At 900 units/s, six frames (0.1 s) would carry
    // it 90 units, so it must meet the board within the run.
    engine::GameObject* thrown = Thing(engine::GameObject::DefaultTag, board + Vec3{60, 0, 0});
    auto* body = thrown->GetComponent<engine::Rigidbody2D>();
    body->SetVelocity({-900, 250});
    RunFrames(6);
    EXPECT_GT(body->Velocity().x, 0.0f);
    // Exact equality is possible because the body has no gravity: nothing but the board could have
    // changed its vertical speed.
    EXPECT_FLOAT_EQ(body->Velocity().y, 250);
}

// Reads the layer matrix instead of flying a laser. The second check keeps the first honest, since
// boards that collided with nothing at all would pass it too.
TEST_F(BattleHazardTest, TheLaserThrowPassesEveryBoard) {
    ASSERT_NE(BounceBoard::CreateAll(nullptr), nullptr);
    RunFrames(1);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    EXPECT_FALSE(world.LayersCollide(engine::Layers::Define(BounceBoard::Layer),
                                     engine::Layers::Define(WeaponEffect13::Layer)));
    EXPECT_TRUE(
        world.LayersCollide(engine::Layers::Define(BounceBoard::Layer), engine::Layers::Define("Default")));
}

TEST_F(BattleHazardTest, ABubbleBreaksWhenItsCharacterDies) {
    RoleBase* enemy = Release(EnemyType::Archer);
    // Held by handle from the start, because the component is gone by the time of the last check.
    const engine::Ref<BubbleProtect> bubble(BubbleProtect::GiveTo(*enemy));
    RunFrames(1);
    ASSERT_TRUE(bubble);
    Kill(enemy);
    RunFrames(1);
    EXPECT_FALSE(bubble) << "the bubble broke";
}

// The tomb outlives its character: on the death it counts as destroyed, leaves the enemy's object
// without moving in the world, and goes only after RemoveSeconds.
TEST_F(BattleHazardTest, ATombRisesShowingOnePictureAndStaysWhenItsCharacterFalls) {
    RoleBase* enemy = Release(EnemyType::Archer);
    TombProtect* tomb = TombProtect::RaiseFor(*enemy);
    ASSERT_NE(tomb, nullptr);
    EXPECT_EQ(tomb->GetGameObject().Parent(), &enemy->GetGameObject());
    EXPECT_LT(tomb->GetGameObject().GetTransform().Position().x, enemy->GetTransform().Position().x)
        << "it stands between the enemy and the player";
    int shown = 0;
    for (const engine::Ref<engine::GameObject>& picture : tomb->TombObjArray) {
        shown += picture->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    RunFrames(1);
    // Taken in world space, since the local position changes its meaning when the tomb loses its
    // parent.
    const Vec3 standing = tomb->GetGameObject().GetTransform().Position();
    engine::Ref<engine::GameObject> tombObject(&tomb->GetGameObject());
    Kill(enemy);
    RunFrames(1);
    EXPECT_TRUE(tomb->IsDestroy());
    EXPECT_EQ(tomb->GetGameObject().Parent(), nullptr) << "the tomb leaves its character";
    EXPECT_EQ(tomb->GetGameObject().GetTransform().Position(), standing);
    RunGameSeconds(TombProtect::RemoveSeconds + 0.1);
    EXPECT_FALSE(tombObject);
}

// The spear belongs to nobody and is aimed at a point 420 of the tomb's own units above its
// origin. One hit both uses up the spear and breaks the tomb.
TEST_F(BattleHazardTest, ATombStopsAForeignSpear) {
    RoleBase* enemy = Release(EnemyType::Archer);
    TombProtect* tomb = TombProtect::RaiseFor(*enemy);
    RunFrames(1);
    const Vec3 face = tomb->GetGameObject().GetTransform().TransformPoint({0, 420, 0});
    engine::Ref<engine::GameObject> spear = SpearAt(face, nullptr);
    RunUntilGone(spear);
    EXPECT_FALSE(spear);
    EXPECT_TRUE(tomb->IsDestroy());
    EXPECT_FALSE(enemy->IsDead);
}

// Renewed at 3 s, the slow-down should end at 8 s and not at 5 s. The check at 7.5 s lies past the
// first end and before the second, the one at 8.2 s past both. No buff component may be left over
// then.
TEST_F(BattleHazardTest, ARenewedSlowDownLastsFiveSecondsFromTheRenewal) {
    RoleBase* enemy = Release(EnemyType::Archer);
    BuffSpeedDown::Renew(enemy->GetGameObject());
    RunFrames(1);
    EXPECT_TRUE(enemy->Control()->IsSpeedDown());
    RunGameSeconds(3);
    BuffSpeedDown::Renew(enemy->GetGameObject());
    RunGameSeconds(4.5);
    EXPECT_TRUE(enemy->Control()->IsSpeedDown()) << "the first buff's end leaves the character slowed";
    RunGameSeconds(0.7);
    EXPECT_FALSE(enemy->Control()->IsSpeedDown());
    EXPECT_TRUE(enemy->GetGameObject().GetComponents<BuffSpeedDown>().empty());
}

class FlickerTest : public BattleHazardTest {
protected:
    static FlickerControl* FlickerOf(RoleBase& role) {
        return role.GetGameObject().GetComponentInChildren<FlickerControl>(true);
    }
    // The waves keep column indexes, so each is turned into its x before comparing. One unit of
    // slack absorbs float rounding.
    static bool HoldsColumnAt(float x) {
        for (int column : Waves().RecordXIndexList()) {
            if (std::abs(EnemyManager::ColumnX(column) - x) <= 1.0f) {
                return true;
            }
        }
        return false;
    }
};

// The first wait ends 0.05 s after the vanishing is due, with the mage at HiddenY. The second adds
// the whole appear delay, so the same small margin carries over to the return.
TEST_F(FlickerTest, TheMageVanishesAndReappearsOnAHeldColumn) {
    RoleBase* mage = Release(EnemyType::FireballFlicker);
    FlickerControl* flicker = FlickerOf(*mage);
    ASSERT_NE(flicker, nullptr);
    RunFrames(1);
    engine::Transform& transform = mage->GetTransform();
    flicker->StartFlicker();
    RunGameSeconds(FlickerControl::FlickerDelaySeconds + 0.05);
    EXPECT_FLOAT_EQ(transform.LocalPosition().y, FlickerControl::HiddenY);
    RunGameSeconds(FlickerControl::AppearDelaySeconds);
    const Vec3 back = transform.LocalPosition();
    EXPECT_GE(back.y, EnemyManager::AreaMinY);
    EXPECT_LE(back.y, EnemyManager::AreaMaxY);
    EXPECT_TRUE(HoldsColumnAt(back.x));
}

// The column the mage stood on is noted before it vanishes, since its position says nothing about
// it afterwards.
TEST_F(FlickerTest, AMageKilledOutOfSightNeitherReappearsNorHoldsAColumn) {
    RoleBase* mage = Release(EnemyType::FireballFlicker);
    FlickerControl* flicker = FlickerOf(*mage);
    RunFrames(1);
    const float column = mage->GetTransform().LocalPosition().x;
    flicker->StartFlicker();
    RunGameSeconds(FlickerControl::FlickerDelaySeconds + 0.05);
    Kill(mage);
    // Counted after the kill, so a column freed by the death is already out of the number. If it
    // still matches after the appear delay, no cancelled return has claimed a column.
    const std::size_t held = Waves().RecordXIndexList().size();
    RunGameSeconds(FlickerControl::AppearDelaySeconds);
    EXPECT_FLOAT_EQ(mage->GetTransform().LocalPosition().y, FlickerControl::HiddenY);
    EXPECT_EQ(Waves().RecordXIndexList().size(), held);
    EXPECT_FALSE(HoldsColumnAt(column));
}
