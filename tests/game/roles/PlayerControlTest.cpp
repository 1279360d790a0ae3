/*
 * Drives the player's aim with pointer presses, drags and releases and checks the arm's angle, the
 * force, the previewed path and the throw that follows. The first fixture works on a small rig
 * whose role and feedback record what the control asks of them; the second starts the whole game
 * and plays scripted input against its physics. A drag turns into an angle and a force, these into
 * the points of the dotted line, and a release into a throw that holds back the next aim for a
 * while. Tests that throw several times therefore let time pass between the throws.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/battle/PlayerMgr.h"
#include "game/boot/GameBootstrap.h"
#include "game/boot/GamePlayerFeedback.h"
#include "game/data/DataManager.h"
#include "game/roles/NeZhaFaceControl.h"
#include "game/support/GameFixture.h"
#include "game/weapons/EquipmentBase.h"
#include "game/weapons/PlayerEquipmentControl.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/WeaponManager.h"
#include "tests/game/roles/PlayerRigFixture.h"

using engine::Vec2;

namespace {

class PlayerControlTest : public PlayerRigFixture {
protected:
    // A "PlayerClickAttack" area around a design point.
    void AddTapArea(Vec2 design) {
        // The box reaches 100 units to each side of the point. As a trigger it can be found by a
        // tap without pushing bodies away.
        engine::GameObject* area = Create("TapArea");
        area->SetTag(PlayerControl::TapAreaTag);
        area->GetTransform().SetPosition({design.x, design.y, 0});
        auto* box = area->AddComponent<engine::BoxCollider2D>();
        box->SetTrigger(true);
        box->SetSize({200, 200});
    }
};

TEST_F(PlayerControlTest, TheCharacterHas300HitPointsFromTheFirstFrame) {
    EXPECT_EQ(role->Hp(), PlayerControl::PlayerHp);
    EXPECT_EQ(role->MaxHp(), PlayerControl::PlayerHp);
    EXPECT_TRUE(control->IsFullHp());
    role->Hit(10, {});
    EXPECT_FALSE(control->IsFullHp());
}

TEST_F(PlayerControlTest, TheForceGrowsWithTheDragPastTheDeadZoneUpToTheWeaponsMaximum) {
    struct Case {
        int weaponId;
        float drag;
        float force;
    };
    // For weapons 3 and 14 the rows follow 30000 + 200 x drag, for weapon 1 65000 + 200 x drag,
    // stopping at 100000; a drag of 51 with weapon 3 gives 30000 + 10200 = 40200. Weapons 2 and 15
    // give the maximum at the drags listed.
    const Case cases[] = {
        {3, 51, 40200},   {3, 200, 70000},  {3, 349, 99800},  {3, 350, 100000},
        {3, 600, 100000}, {14, 200, 70000}, {1, 26, 70200},   {1, 100, 85000},
        {1, 175, 100000}, {2, 200, 100000}, {15, 60, 100000}, {15, 500, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weaponId << ", drag " << c.drag);
        control->SetWeapon(c.weaponId);
        // Straight up, so the arm's limits play no part.
        DragBy({0, c.drag});
        EXPECT_NEAR(control->CurForce(), c.force, 1.0f);
        ReleaseAt({0, c.drag});
        // Lets the block after the throw run out; otherwise the next case's drag would still read
        // a force of -1.
        RunFrames(30);
    }
}

// The dead zone includes its edge: a drag of just ForceMinPixel() still has the force -1, which
// stands for no aim. Releasing there neither throws nor closes the aim.
TEST_F(PlayerControlTest, ADragOfExactlyTheDeadZoneShowsNoLineAndItsReleaseDoesNotThrow) {
    control->SetWeapon(3);
    DragBy({control->ForceMinPixel(), 0});
    EXPECT_EQ(control->CurForce(), -1);
    EXPECT_FALSE(IsDottedPathShown());
    ReleaseAt({control->ForceMinPixel(), 0});
    EXPECT_TRUE(role->ThrowForces.empty());
    EXPECT_FALSE(control->IsPlayCastAnim());
    // The aim stays open: a later drag and release throws.
    PressAt({0, 0});
    MoveTo({0, 200});
    ReleaseAt({0, 200});
    ASSERT_EQ(role->ThrowForces.size(), 1u);
    EXPECT_NEAR(role->ThrowForces[0], 70000, 1.0f);
}

// Of n steps the odd ones are kept, 1, 3, 5 and so on, which gives (n + 1) / 2 points rounded
// down: 9 steps leave 5, 17 leave 9 and 22 leave 11.
TEST_F(PlayerControlTest, TheDotCountRunsFromFourAtTheWeakestToElevenAtTheStrongest) {
    control->SetWeapon(3);
    EXPECT_EQ(control->TrailPoints(control->MinForce()).size(), 4u);
    EXPECT_EQ(control->TrailPoints(control->MaxForce()).size(), 11u);
    struct Case {
        float drag;
        int points;
    };
    // Forces 40200 (9 steps), 70000 (15), 78000 (17), 100000 (22); every other step is kept.
    for (const Case& c : {Case{51, 5}, Case{200, 8}, Case{240, 9}, Case{350, 11}, Case{500, 11}}) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag);
        DragBy({0, c.drag});
        EXPECT_EQ(line->Count(), c.points);
        EXPECT_TRUE(IsDottedPathShown());
        RunFrames(1);
        // One dot per segment between the points.
        EXPECT_EQ(ShownDots(), c.points - 1);
        ReleaseAt({0, c.drag});
        RunFrames(30);
    }
}

// The three taps come from the count going to 5, 8 and 9. Hiding the path doesn't reset the
// remembered count, so coming back from the dead zone with 9 points again stays silent.
TEST_F(PlayerControlTest, ALightTapMarksEachChangeOfTheDotCountAndNothingElse) {
    control->SetWeapon(3);
    PressAt({0, 0});
    const int before = engine::Haptics::ImpactCount();
    MoveTo({0, 60});  // 42000: 9 steps, 5 points
    MoveTo({0, 62});  // 42400: still 5
    MoveTo({0, 200}); // 70000: 15 steps, 8 points
    MoveTo({0, 205}); // 71000: 16 steps, still 8
    MoveTo({0, 240}); // 78000: 17 steps, 9 points
    MoveTo({0, 30});  // inside the dead zone: no path, no tap
    MoveTo({0, 241}); // 9 points again: the count did not change
    EXPECT_EQ(engine::Haptics::ImpactCount() - before, 3);
}

TEST_F(PlayerControlTest, ThePathIsTheSemiImplicitFlightOfTheWeaponFromItsPose) {
    control->SetWeapon(3);
    DragBy({0, 350});
    const auto& points = line->Points();
    ASSERT_EQ(points.size(), 11u);
    const engine::Vec3 start = weapon->GetTransform().Position();
    const float radians = weapon->GetTransform().EulerZ() * engine::Mathf::Deg2Rad;
    // The launch force acts for one physics step of 1/50 s, so on a body of mass 1 the strongest,
    // 100000, gives 2000 units a second, or 20 in each 0.01 s step.
    const float speed = 100000.0f / 50.0f;
    const float g = engine::PhysicsWorld::DefaultGravity.y * control->TrailGravityScale();
    // Point after step i of 0.01 s: i steps of the launch speed plus gravity summed over 1..i steps.
    for (int k = 0; k < 11; ++k) {
        // Gravity is added to the speed before the position moves, hence i x (i + 1) / 2 and not i
        // x i / 2. Point 1 is step 3: 60 units along the launch and six shares of g x 0.0001.
        const float i = static_cast<float>(2 * k + 1);
        const float x = start.x + std::cos(radians) * speed * 0.01f * i;
        const float y = start.y + std::sin(radians) * speed * 0.01f * i + g * 0.0001f * i * (i + 1) / 2;
        EXPECT_NEAR(points[static_cast<std::size_t>(k)].x, x, 0.05f) << "point " << k;
        EXPECT_NEAR(points[static_cast<std::size_t>(k)].y, y, 0.05f) << "point " << k;
    }
}

// A backward drag is mirrored through the press point, so (-100, -100) aims like (100, 100): 45
// degrees less the 28.8 of the held weapon, 16.2 for the upper body. The force depends on the
// drag's length, which is the same for both.
TEST_F(PlayerControlTest, DraggingToTheLowerLeftAimsAsDraggingToTheUpperRight) {
    control->SetWeapon(6);
    DragBy({-100, -100});
    const float folded = UpperAngle();
    const float force = control->CurForce();
    ReleaseAt({-100, -100});
    RunFrames(30);
    DragBy({100, 100});
    EXPECT_NEAR(UpperAngle(), 45 - 28.8, 1e-3);
    EXPECT_NEAR(folded, UpperAngle(), 1e-3);
    EXPECT_FLOAT_EQ(control->CurForce(), force);
}

// The fixture's rig holds every weapon 28.8 degrees above the upper body's axis.
TEST_F(PlayerControlTest, TheArmTurnsWithinTheWeaponsLimits) {
    struct Case {
        int weaponId;
        Vec2 drag;
        float angle;
    };
    // The upper body's angle is the drag's angle less 28.8, then held within the weapon's limits.
    // Drag (0, 200) with weapon 1 asks for 61.2 and stops at 48; drag (100, 100) with weapon 3
    // asks for 16.2 and stops at 10.
    const Case cases[] = {
        {1, {0, 200}, 48},        // 90 - 28.8, clamped
        {1, {200, -200}, -40},    // -45 - 28.8, clamped
        {1, {200, 0}, -28.8f},    // flat
        {3, {100, 100}, 10},      // 45 - 28.8, clamped
        {3, {200, -100}, -55.4f}, // -26.6 - 28.8
        {3, {100, -300}, -78},    // -71.6 - 28.8, clamped
        {15, {200, 0}, -28.8f},   // flat
        {15, {0, 200}, -20},      // 90 - 28.8, clamped
        {15, {50, -300}, -100},   // -80.5 - 28.8, clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "weapon " << c.weaponId << " drag " << c.drag.x << "," << c.drag.y);
        control->SetWeapon(c.weaponId);
        DragBy(c.drag);
        EXPECT_NEAR(UpperAngle(), c.angle, 0.05);
        ReleaseAt(c.drag);
        RunFrames(60);
    }
}

// A rig whose hand holds the weapon elsewhere: the aim reads the arm from the rig, so the weapon still
// points along the drag.
TEST_F(PlayerControlTest, TheArmOffsetIsTheHeldWeaponsAngleInTheRig) {
    engine::GameObject* root = Create("OtherPlayer", parent);
    // The root stays inactive while the parts are wired up, so that the control starts when the
    // role already knows its upper body and weapon. The offset is the sum of the turns below the
    // upper body: 100 - 60 = 40.
    root->SetActive(false);
    engine::GameObject* otherUpper = Create("Upper", root);
    engine::GameObject* arm = Create("Arm", otherUpper);
    arm->GetTransform().SetLocalEulerZ(100);
    engine::GameObject* hand = Create("Weapon", arm);
    hand->GetTransform().SetLocalPosition({150, 0, 0});
    hand->GetTransform().SetLocalEulerZ(-60);
    auto* otherRole = root->AddComponent<RecordingCasterRole>();
    otherRole->UpperTrans = otherUpper;
    otherRole->WeaponTrans = hand;
    auto* other = root->AddComponent<PlayerControl>();
    root->SetActive(true);
    RunFrames(1);
    EXPECT_NEAR(other->ZeroAngleOffset(), 40, 1e-3);
    EXPECT_NEAR(control->ZeroAngleOffset(), 28.8f, 1e-3);

    // Both controls read the same pointer. For a drag of 26.6 degrees one upper body turns to
    // -13.4 and the other to -2.2, and both weapons end up at 26.6.
    DragBy({200, 100});
    const float dragAngle = std::atan2(100.0f, 200.0f) * engine::Mathf::Rad2Deg;
    EXPECT_NEAR(engine::Mathf::DeltaAngle(hand->GetTransform().EulerZ(), dragAngle), 0, 1e-3);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(weapon->GetTransform().EulerZ(), dragAngle), 0, 1e-3);
}

// The aim keeps the side of the press point it began on. At x = -150 the angle, force and points
// stay as they were at (150, 150); at x = 200 they follow the finger again.
TEST_F(PlayerControlTest, CrossingThePressPointSidewaysFreezesTheAimUntilTheFingerComesBack) {
    control->SetWeapon(3);
    PressAt({0, 0});
    MoveTo({150, 150});
    const float angle = UpperAngle();
    const float force = control->CurForce();
    const auto points = line->Points();

    MoveTo({-150, 250});
    EXPECT_FLOAT_EQ(UpperAngle(), angle);
    EXPECT_FLOAT_EQ(control->CurForce(), force);
    EXPECT_EQ(line->Points().size(), points.size());
    EXPECT_FLOAT_EQ(line->Points().back().y, points.back().y);

    MoveTo({200, 100});
    EXPECT_NE(UpperAngle(), angle);
    EXPECT_NE(control->CurForce(), force);
}

// The first aim settles on the backward side. If that choice outlived the release, the forward
// drag that follows would count as crossed over and stay frozen.
TEST_F(PlayerControlTest, TheSideIsTakenAnewForEachAim) {
    control->SetWeapon(3);
    DragBy({-150, -150});
    ReleaseAt({-150, -150});
    RunFrames(30);
    // A forward aim after a backward one is not frozen.
    DragBy({150, 50});
    EXPECT_GT(control->CurForce(), 0);
    EXPECT_NEAR(UpperAngle(), std::atan2(50.0f, 150.0f) * engine::Mathf::Rad2Deg - 28.8f, 1e-3);
}

TEST_F(PlayerControlTest, ReleaseThrowsWithTheAimsForceAndBlocksTheNextAimFor04Seconds) {
    control->SetWeapon(3);
    DragBy({0, 200});
    ReleaseAt({0, 200});
    // The throw's time is taken from the game clock to measure the block. Its end is looked for
    // once a frame, so it may be seen up to one frame late.
    const double thrown = GetClock().Time();
    ASSERT_EQ(role->ThrowForces.size(), 1u);
    EXPECT_NEAR(role->ThrowForces[0], 70000, 1.0f);
    EXPECT_FALSE(IsDottedPathShown());
    EXPECT_FALSE(pathLine->Enabled());
    EXPECT_TRUE(control->IsPlayCastAnim());
    EXPECT_FALSE(control->IsStartShoot());
    EXPECT_EQ(feedback.Throws, 1);

    // A press during the throw starts an aim, but holding does nothing until the time is over.
    PressAt({0, 0});
    MoveTo({0, 300});
    EXPECT_TRUE(control->IsStartShoot());
    EXPECT_EQ(control->CurForce(), -1);
    RunUntil([&] { return !control->IsPlayCastAnim(); });
    EXPECT_NEAR(GetClock().Time() - thrown, 0.4, enginetest::FrameTime + 1e-6);
    // The held finger hasn't moved, so this frame picks up the open aim without any new event:
    // 30000 + 200 x 300 = 90000.
    RunFrames(1);
    EXPECT_NEAR(control->CurForce(), 90000, 1.0f);
}

// The drag's force of 100000 is brought halfway down to the weakest, 40000, which gives 70000. The
// throw then halves that again to 35000, and the block lasts 0.8 s, twice the usual 0.4.
TEST_F(PlayerControlTest, SlowedTheStrongestDragGivesHalfTheRangeAndTheThrowHalfOfThat) {
    control->SetWeapon(3);
    control->BuffChange(true);
    DragBy({0, 600});
    EXPECT_NEAR(control->CurForce(), 70000, 1.0f);
    ReleaseAt({0, 600});
    ASSERT_EQ(role->ThrowForces.size(), 1u);
    EXPECT_NEAR(role->ThrowForces[0], 35000, 1.0f);
    const double thrown = GetClock().Time();
    RunUntil([&] { return !control->IsPlayCastAnim(); });
    EXPECT_NEAR(GetClock().Time() - thrown, 0.8, enginetest::FrameTime + 1e-6);
}

// A press and release on the same spot is a tap, which has no drag to take an aim from. On an
// attack area it throws at the role's lowest angle with MinForce().
TEST_F(PlayerControlTest, ATapOnAnAttackAreaThrowsAtTheLowestAngleWithTheWeakestForce) {
    control->SetWeapon(3);
    AddTapArea(DesignOf({0, 0}));
    PressAt({0, 0});
    ReleaseAt({0, 0});
    ASSERT_EQ(role->ThrowForces.size(), 1u);
    EXPECT_FLOAT_EQ(role->ThrowForces[0], control->MinForce());
    EXPECT_NEAR(UpperAngle(), role->MinEulerAngle, 1e-3);
    EXPECT_TRUE(control->IsPlayCastAnim());
}

TEST_F(PlayerControlTest, ATapWithTheOtherModelsWeaponThrowsWithTheStrongestForce) {
    control->SetWeapon(15);
    AddTapArea(DesignOf({0, 0}));
    PressAt({0, 0});
    ReleaseAt({0, 0});
    ASSERT_EQ(role->ThrowForces.size(), 1u);
    EXPECT_FLOAT_EQ(role->ThrowForces[0], control->MaxForce());
}

// The area's near edge is 1900 units from the press, so the tap misses it. The aim that the press
// opened isn't closed by such a release.
TEST_F(PlayerControlTest, ATapOffTheAttackAreasDoesNothingAndLeavesTheAimOpen) {
    AddTapArea(DesignOf({2000, 0}));
    PressAt({0, 0});
    ReleaseAt({0, 0});
    EXPECT_TRUE(role->ThrowForces.empty());
    EXPECT_TRUE(control->IsStartShoot());
    EXPECT_FALSE(control->IsPlayCastAnim());
}

TEST_F(PlayerControlTest, APressOnAnInterfaceElementStartsNoAim) {
    // The box covers 100 units around the press point. The press decides: dragging out of the
    // element to (0, 300) doesn't start an aim later, while a press at (0, 1000) starts one.
    Box("PauseBtn", canvas, DesignOf({0, 0}), {200, 200});
    DragBy({0, 300});
    EXPECT_FALSE(control->IsStartShoot());
    EXPECT_EQ(control->CurForce(), -1);
    EXPECT_FALSE(IsDottedPathShown());
    ReleaseAt({0, 300});
    EXPECT_TRUE(role->ThrowForces.empty());
    // A press beside the element aims as usual.
    PressAt({0, 1000});
    MoveTo({0, 1300});
    EXPECT_TRUE(control->IsStartShoot());
    EXPECT_GT(control->CurForce(), 0);
}

TEST_F(PlayerControlTest, ADeadCharacterTakesNoInput) {
    role->IsDead = true;
    DragBy({0, 300});
    EXPECT_FALSE(control->IsStartShoot());
    ReleaseAt({0, 300});
    EXPECT_TRUE(role->ThrowForces.empty());
}

TEST_F(PlayerControlTest, ANonFinitePointerReadingShowsNoPathAndThrowsNothing) {
    control->SetWeapon(3);
    PressAt({0, 0});
    MoveTo({0, 200});
    // An ordered comparison with NaN is false, so a test such as force < minimum wouldn't catch
    // it. The arm must keep a finite angle, because a NaN written to its transform would spread to
    // the weapon and the path.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    engine::Input::PointerMove({nan, nan});
    RunFrames(1);
    EXPECT_EQ(control->CurForce(), -1);
    EXPECT_FALSE(IsDottedPathShown());
    EXPECT_TRUE(std::isfinite(UpperAngle()));
    EXPECT_TRUE(control->TrailPoints(nan).empty());
    EXPECT_EQ(control->ForceForDrag(nan), -1);
}

TEST_F(PlayerControlTest, TheThrowAnimationsEndGivesTheWeaponBack) {
    DragBy({0, 200});
    ReleaseAt({0, 200});
    weapon->SetActive(false);
    control->CastAnimPlayEnd();
    EXPECT_TRUE(weapon->ActiveSelf());
}

// CastAnimPlayEnd() isn't called here, as when the animation is cut short. The next aim after the
// block then has to bring the weapon back itself.
TEST_F(PlayerControlTest, HoldingANewAimTakesBackAWeaponStillHiddenByTheLastThrow) {
    DragBy({0, 200});
    ReleaseAt({0, 200});
    weapon->SetActive(false);
    RunUntil([&] { return !control->IsPlayCastAnim(); });
    PressAt({0, 0});
    EXPECT_TRUE(weapon->ActiveSelf());
}

// The streak is set in feedback before each MakeHeadShot(). The two effects exclude each other:
// showing one hides the other, in both directions.
TEST_F(PlayerControlTest, TheHeadshotStreakShowsTheSmallEffectAtTwoOrThreeAndTheBigOneFromFour) {
    feedback.Streak = 1;
    control->MakeHeadShot();
    EXPECT_TRUE(feedback.EffectsMade.empty());

    feedback.Streak = 2;
    control->MakeHeadShot();
    ASSERT_NE(control->HeadShotEffect(false), nullptr);
    EXPECT_TRUE(control->HeadShotEffect(false)->ActiveSelf());

    feedback.Streak = 4;
    control->MakeHeadShot();
    ASSERT_NE(control->HeadShotEffect(true), nullptr);
    EXPECT_TRUE(control->HeadShotEffect(true)->ActiveSelf());
    EXPECT_FALSE(control->HeadShotEffect(false)->ActiveSelf());

    feedback.Streak = 3;
    control->MakeHeadShot();
    EXPECT_TRUE(control->HeadShotEffect(false)->ActiveSelf());
    EXPECT_FALSE(control->HeadShotEffect(true)->ActiveSelf());
    // Each effect is made once and reused.
    EXPECT_EQ(feedback.EffectsMade, (std::vector<bool>{false, true}));

    control->HideHeadShotEffect();
    EXPECT_FALSE(control->HeadShotEffect(false)->ActiveSelf());
}

TEST_F(PlayerControlTest, DeathHidesTheStreakEffects) {
    feedback.Streak = 5;
    control->MakeHeadShot();
    control->RoleDeadAction();
    EXPECT_FALSE(control->HeadShotEffect(true)->ActiveSelf());
}

TEST_F(PlayerControlTest, AHeadshotChargesWeapon13sStraightThrowUntilItIsUsed) {
    control->SetWeapon(13);
    control->MakeHeadShot();
    EXPECT_TRUE(control->IsTriggerEffect13);
    EXPECT_EQ(feedback.WeaponEffectShown, (std::vector<bool>{true}));

    DragBy({100, 30});
    // The straight line at the strongest force: 120 steps without gravity, every other one kept.
    EXPECT_TRUE(pathLine->Enabled());
    EXPECT_FALSE(IsDottedPathShown());
    ASSERT_EQ(pathLine->PositionCount(), 60);
    const engine::Vec3 first = pathLine->GetPosition(0);
    const engine::Vec3 last = pathLine->GetPosition(59);
    const float radians = weapon->GetTransform().EulerZ() * engine::Mathf::Deg2Rad;
    EXPECT_NEAR(std::atan2(last.y - first.y, last.x - first.x), radians, 1e-4);
    // The first kept step is 1 and the last is 119, so 118 steps of 20 units separate the end
    // points: 2360 units. Without gravity the distance between them is also the length of the
    // path.
    EXPECT_NEAR(Vec2::Distance({first.x, first.y}, {last.x, last.y}), 2000 * 0.01f * 118, 0.5f);

    control->DoOnceAttack();
    EXPECT_FALSE(control->IsTriggerEffect13);
    EXPECT_EQ(feedback.WeaponEffectShown, (std::vector<bool>{true, false}));
}

TEST_F(PlayerControlTest, AHeadshotChargesWeapon14sSpecialThrow) {
    control->SetWeapon(14);
    control->MakeHeadShot();
    EXPECT_TRUE(control->IsTriggerSpecialEffect);
    EXPECT_FALSE(control->IsTriggerEffect13);
    control->DoOnceAttack();
    EXPECT_FALSE(control->IsTriggerSpecialEffect);
}

TEST_F(PlayerControlTest, OtherWeaponsAreNotCharged) {
    control->SetWeapon(3);
    control->MakeHeadShot();
    EXPECT_FALSE(control->IsTriggerEffect13);
    EXPECT_FALSE(control->IsTriggerSpecialEffect);
    EXPECT_TRUE(feedback.WeaponEffectShown.empty());
}

TEST_F(PlayerControlTest, TheHeadshotFaceShowsUntilTheNextThrow) {
    engine::GameObject* normal = Create("FaceNormal", &control->GetGameObject());
    engine::GameObject* headshot = Create("FaceHeadshot", &control->GetGameObject());
    auto* face = control->GetGameObject().AddComponent<NeZhaFaceControl>();
    face->FaceNormalObj = normal;
    face->FaceHeadshotObj = headshot;
    control->NeZhaFaceContrl = face;

    control->MakeHeadShot();
    EXPECT_TRUE(headshot->ActiveSelf());
    EXPECT_FALSE(normal->ActiveSelf());
    DragBy({0, 200});
    ReleaseAt({0, 200});
    EXPECT_FALSE(headshot->ActiveSelf());
    EXPECT_TRUE(normal->ActiveSelf());
}

TEST_F(PlayerControlTest, TheFaceShowsTheHelmetPartsWhileAHelmetIsWorn) {
    engine::GameObject* root = &control->GetGameObject();
    auto* face = root->AddComponent<NeZhaFaceControl>();
    for (int i = 0; i < 3; ++i) {
        face->FaceHelmetObjArray.emplace_back(Create("Helmet" + std::to_string(i), root));
        face->FaceNoHelmetObjArray.emplace_back(Create("Bare" + std::to_string(i), root));
    }
    engine::GameObject* helmetObj = Create("Helmet", root);
    face->SetHelmet(helmetObj->AddComponent<EquipmentBase>());
    EXPECT_TRUE(face->FaceHelmetObjArray[0]->ActiveSelf());
    EXPECT_TRUE(face->FaceHelmetObjArray[1]->ActiveSelf());
    EXPECT_FALSE(face->FaceNoHelmetObjArray[0]->ActiveSelf());
    EXPECT_FALSE(face->FaceNoHelmetObjArray[1]->ActiveSelf());
    // Only the first two of each are switched.
    EXPECT_TRUE(face->FaceNoHelmetObjArray[2]->ActiveSelf());

    // The helmet is knocked off and gone: the bare face is back by the end of the next frame.
    engine::Destroy(helmetObj);
    RunFrames(2);
    EXPECT_FALSE(face->FaceHelmetObjArray[0]->ActiveSelf());
    EXPECT_TRUE(face->FaceNoHelmetObjArray[1]->ActiveSelf());
}

TEST_F(PlayerControlTest, TheGoldHelmetIsHelmet4) {
    control->SetHelmet(4);
    EXPECT_TRUE(control->IsGoldHelmet());
    control->SetHelmet(3);
    EXPECT_FALSE(control->IsGoldHelmet());
}

// The preview's points against a body launched the way every projectile is: one force for one physics
// step, then the projectile's gravity scale. The preview integrates in 0.01 s steps and the physics in
// 0.02 s ones, so they part by g x t x 0.015 at most: a few units over the preview's length.
TEST_F(PlayerControlTest, ThePredictedPathFollowsTheFlightOfALaunchedBody) {
    control->SetWeapon(3);
    DragBy({200, 250});
    const std::vector<engine::Vec3> predicted = line->Points();
    ASSERT_EQ(predicted.size(), static_cast<std::size_t>(line->Count()));

    const engine::Transform& pose = weapon->GetTransform();
    engine::GameObject* spear = Create("Spear");
    spear->GetTransform().SetPosition(pose.Position());
    auto* body = spear->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    ProjectileLaunch launch;
    const float radians = pose.EulerZ() * engine::Mathf::Deg2Rad;
    launch.Launch(*body, {std::cos(radians), std::sin(radians)}, control->CurForce(),
                  control->TrailGravityScale());

    // flight[n] is the position after n physics steps, with the start at n = 0. Point k needs
    // flight[k] and flight[k + 1]: for k = 10, at 0.21 s, those are the positions at 0.20 and 0.22
    // s.
    std::vector<Vec2> flight{{pose.Position().x, pose.Position().y}};
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    while (flight.size() < predicted.size() + 2) {
        world.Step();
        flight.push_back(body->Position());
    }
    const float g = std::abs(world.Gravity().y) * control->TrailGravityScale();
    for (std::size_t k = 0; k < predicted.size(); ++k) {
        // Kept point k is step 2k + 1 of 0.01 s: halfway through physics step k + 1.
        const Vec2 real = flight[k] + (flight[k + 1] - flight[k]) * 0.5f;
        const float t = 0.01f * static_cast<float>(2 * k + 1);
        // The two integrations part by 0.015 g t; halving a physics step's chord adds at most g 0.02^2 / 8.
        const float tolerance = g * t * 0.015f + g * 0.0005f + 0.1f;
        EXPECT_LT(Vec2::Distance({predicted[k].x, predicted[k].y}, real), tolerance) << "point " << k;
    }
}

} // namespace

namespace {

// The real game, on the shipped packages: the player's character as the player setup makes it.
class PlayerControlSceneTest : public GameFixture {
protected:
    // Input and event state are static and outlive an engine, so they are cleared before the
    // engine starts and again after it stops. The script is attached after the scene has run three
    // frames, so its lines meet a player already set up.
    void SetUp() override {
        GameFixture::SetUp();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Engine& engine = StartEngine();
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(3);
        _script.Attach(engine);
    }
    void TearDown() override {
        StopEngine();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        GameFixture::TearDown();
    }

    // Plays pointer lines ("down x y", ...) in design units, one line per frame from the next frame on.
    void Script(const std::vector<std::string>& lines) {
        std::string text;
        // Frame numbers start at the next frame and one frame runs for each line, so the script
        // has been played to its end when this returns. With the counter at 40, two lines become
        // frames 41 and 42.
        std::uint64_t frame = _engine->Clock().FrameCount() + 1;
        for (const std::string& line : lines) {
            text += std::to_string(frame++) + " " + line + "\n";
        }
        std::string error;
        ASSERT_TRUE(_script.LoadText(text, "test", error)) << error;
        RunFrames(static_cast<int>(lines.size()));
    }

    engine::ScriptedInput _script;
};

// When the preview passes its point k: the start point at 0 s, kept point k at step 2k - 1 of 0.01 s.
float PreviewTime(std::size_t k) {
    // The start point put in front moves each kept point up by one, hence 2k - 1 and not 2k + 1: k
    // = 1 gives 0.01 s, k = 2 gives 0.03 s.
    return k == 0 ? 0.0f : 0.01f * static_cast<float>(2 * k - 1);
}

// Where the preview puts the weapon t seconds after the launch, between its points.
Vec2 PreviewAt(const std::vector<engine::Vec3>& points, float t) {
    // Needs at least two points. For t = 0.02 the loop stops at k = 1, since point 2 comes at 0.03
    // s, and along is 0.01 / 0.02, a half. The bound k + 2 keeps point k + 1 inside the list; a
    // later t extends the last segment.
    std::size_t k = 0;
    while (k + 2 < points.size() && PreviewTime(k + 1) < t) {
        ++k;
    }
    const float along = (t - PreviewTime(k)) / (PreviewTime(k + 1) - PreviewTime(k));
    const engine::Vec3 p = points[k] + (points[k + 1] - points[k]) * along;
    return {p.x, p.y};
}

// The dots the player sees against the thrown weapon's real flight: the spear of the default weapon, its
// template's gravity scale, the launch at the throw animation's release frame.
TEST_F(PlayerControlSceneTest, TheThrownSpearFliesAlongTheDots) {
    PlayerControl* player = PlayerMgr::Instance().PlayerContrl();
    ASSERT_NE(player, nullptr);
    // From the press at (-350, 0) the drag ends at (120, 90), which is 150 long. The last position
    // is sent twice so that the aim has a further frame at rest before it is read.
    Script({"down -350 0", "move -310 30", "move -270 60", "move -230 90", "move -230 90"});
    ASSERT_GT(player->CurForce(), 0);
    const engine::GameObject* held = player->CasterRole->WeaponTrans.Get();
    const engine::GameObject* dots = held->GetChild(1);
    ASSERT_TRUE(dots->ActiveSelf());
    // Taken as a copy and completed with the weapon's position while the aim is still held,
    // because the release ends the aim these points belong to.
    std::vector<engine::Vec3> predicted = dots->GetComponent<LineControl>()->Points();
    ASSERT_GE(predicted.size(), 4u);
    predicted.insert(predicted.begin(), held->GetTransform().Position());

    const std::size_t thrownBefore = WeaponManager::Instance().WeaponList().size();
    Script({"up -230 90"});
    // The throw animation launches the spear some frames after the release. The list's growth
    // marks that frame, and 60 frames bound the wait.
    for (int frame = 0; frame < 60 && WeaponManager::Instance().WeaponList().size() == thrownBefore;
         ++frame) {
        RunFrames(1);
    }
    ASSERT_GT(WeaponManager::Instance().WeaponList().size(), thrownBefore);
    const engine::GameObject* spear = WeaponManager::Instance().WeaponList().back().Get();
    ASSERT_NE(spear, nullptr);
    // The weapon leaves from where the hand held it at the release.
    auto spearAt = [spear] {
        const engine::Vec3 p = spear->GetTransform().Position();
        return Vec2{p.x, p.y};
    };
    EXPECT_NEAR(Vec2::Distance(spearAt(), {predicted[0].x, predicted[0].y}), 0, 0.01f);

    const engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    // Flight time is counted in physics steps of 0.02 s from the spear's creation, not in frames,
    // since a frame may pass without a step.
    const std::uint64_t launchStep = world.StepCount();
    const float g = std::abs(world.Gravity().y) * WeaponManager::Instance().SpearGravityScale();
    const float previewSeconds = PreviewTime(predicted.size() - 1);
    int compared = 0;
    while (true) {
        RunFrames(1);
        const float t = 0.02f * static_cast<float>(world.StepCount() - launchStep);
        // The comparison ends with the time the preview covers, or earlier if the spear is about
        // to be destroyed. The count checked afterwards keeps a flight that ends at once from
        // passing unmeasured.
        if (t > previewSeconds || spear->IsDestroyRequested()) {
            break;
        }
        const Vec2 expected = PreviewAt(predicted, t);
        // The 0.01 s preview and the 0.02 s physics part by 0.015 g t; chords add a unit at most.
        EXPECT_LT(Vec2::Distance(spearAt(), expected), 0.015f * g * t + 1) << "at " << t << " s";
        ++compared;
    }
    EXPECT_GE(compared, 5);
}

} // namespace

namespace {

float DegreesOf(Vec2 v) {
    return std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg;
}

// The first weapon thrown after `before` weapons were, once it has flown its launch step: its velocity.
Vec2 LaunchVelocity(std::size_t before, const std::function<void()>& runFrame) {
    // The list is held by reference, so its size grows while the frames run. Index before is then
    // the first new weapon, provided none is taken out in between.
    const auto& thrown = WeaponManager::Instance().WeaponList();
    for (int frame = 0; frame < 60 && thrown.size() == before; ++frame) {
        runFrame();
    }
    if (thrown.size() == before || !thrown[before]) {
        ADD_FAILURE() << "nothing was thrown";
        return {};
    }
    const engine::Ref<engine::GameObject> spear = thrown[before];
    const engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    // The weapon gets its speed in a physics step, so the velocity is read after the first step
    // counted from here. If the weapon is gone by then, or none came, the result is the zero
    // vector.
    const std::uint64_t created = world.StepCount();
    // A frame is shorter than a physics step: it runs one step at the most.
    while (world.StepCount() == created) {
        runFrame();
    }
    return spear ? spear->GetComponent<engine::Rigidbody2D>()->Velocity() : Vec2{};
}

// Each weapon in the hand of the model it comes with: the weapon leaves along the drag that aimed it, and
// the dots start along it, bent only by the preview's first step of gravity.
TEST_F(PlayerControlSceneTest, EveryWeaponIsThrownAlongTheAimedDirection) {
    const Vec2 press{-350, 0};
    for (int weaponId = 1; weaponId <= 15; ++weaponId) {
        for (const Vec2 drag : {Vec2{160, 40}, Vec2{120, 90}}) {
            SCOPED_TRACE(testing::Message() << "weapon " << weaponId << ", drag " << drag.x << "," << drag.y);
            DataManager::Instance().ChangeWeapon(weaponId);
            RunFrames(2);
            // Fetched anew for each weapon, because a change of weapon can bring another model and
            // with it another control.
            PlayerControl* player = PlayerMgr::Instance().PlayerContrl();
            ASSERT_NE(player, nullptr);
            ASSERT_EQ(player->WeaponId(), weaponId);
            auto at = [&](const char* what, float share) {
                const Vec2 p = press + drag * share;
                return std::string(what) + " " + std::to_string(p.x) + " " + std::to_string(p.y);
            };
            Script({at("down", 0), at("move", 0.5f), at("move", 1), at("move", 1)});
            ASSERT_GT(player->CurForce(), 0);
            const float aimed = DegreesOf(drag);
            const engine::Transform& held = player->CasterRole->WeaponTrans->GetTransform();
            EXPECT_NEAR(engine::Mathf::DeltaAngle(held.EulerZ(), aimed), 0, 0.01f)
                << "the arm follows the aim";
            const std::vector<engine::Vec3> dots =
                held.Owner().GetChild(1)->GetComponent<LineControl>()->Points();
            ASSERT_FALSE(dots.empty());
            const Vec2 firstDot = (dots[0] - held.Position()).XY();

            const std::size_t before = WeaponManager::Instance().WeaponList().size();
            Script({at("up", 1)});
            const Vec2 launch = LaunchVelocity(before, [this] { RunFrames(1); });
            EXPECT_NEAR(engine::Mathf::DeltaAngle(DegreesOf(launch), aimed), 0, 0.01f) << "thrown as aimed";
            // The preview's first 0.01 s step already falls by g dt^2, turning its chord by g dt / v at most.
            const float g = std::abs(engine::PhysicsWorld::Get().Gravity().y) * player->TrailGravityScale();
            // The bound is the turn of a level launch, atan(g x 0.01 / v). Both drags here point
            // upwards, where the same fall turns the path a little less.
            const float sag =
                std::atan(g * PlayerControl::TrailStepSeconds / launch.Length()) * engine::Mathf::Rad2Deg;
            // DeltaAngle runs from the first dot to the aim, so a dot below the aimed line gives a
            // positive turn.
            const float turn = engine::Mathf::DeltaAngle(DegreesOf(firstDot), aimed);
            EXPECT_GE(turn, 0) << "the dots bend downwards";
            EXPECT_LE(turn, sag + 0.01f) << "the dots start along the throw";
            RunGameSeconds(1);
        }
    }
}

TEST_F(PlayerControlSceneTest, AWeaponHeldAtAnotherTurnStillPointsAlongTheDrag) {
    PlayerControl* player = PlayerMgr::Instance().PlayerContrl();
    ASSERT_NE(player, nullptr);
    const float restOffset = player->ZeroAngleOffset();
    engine::GameObject* held = player->CasterRole->WeaponTrans.Get();
    const float restTurn = held->GetTransform().LocalEulerZ();
    // The plain model holding the other hero's weapon, upright in the hand.
    player->SetWeapon(15);
    // The other hero's weapon stands at 90 degrees in the hand and the first one at -30.7, so the
    // held weapon turns by 120.7. The aim's offset has to grow by as much, or the weapon would
    // point past the drag.
    const float turned = engine::Mathf::DeltaAngle(restTurn, held->GetTransform().LocalEulerZ());
    EXPECT_NEAR(turned, 90 - -30.7f, 1e-3);
    EXPECT_NEAR(player->ZeroAngleOffset(), restOffset + turned, 1e-3);
    // Steep, so that the upper body turns within its limits.
    Script({"down -350 0", "move -330 40", "move -310 80", "move -290 120", "move -290 120"});
    ASSERT_GT(player->CurForce(), 0);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(held->GetTransform().EulerZ(), DegreesOf(Vec2{60, 120})), 0, 0.01f)
        << "the upright weapon points along the drag";
    Script({"up -290 120"});
    player->SetWeapon(1);
    EXPECT_NEAR(player->ZeroAngleOffset(), restOffset, 1e-3) << "and back";
}

TEST_F(PlayerControlSceneTest, TheHandHoldsTheEquippedWeaponsLookAndItsChargedLookAfterAHeadshot) {
    PlayerControl* player = PlayerMgr::Instance().PlayerContrl();
    ASSERT_NE(player, nullptr);
    engine::GameObject* look = player->CasterRole->WeaponTrans->FindChild(PlayerEquipmentControl::LookNode);
    ASSERT_NE(look, nullptr);
    ASSERT_EQ(look->ChildCount(), 1u);
    EXPECT_EQ(look->GetChild(0)->Name(), "WeaponPlayerShow1");

    player->SetWeapon(13);
    // The look node holds one child at a time. A frame passes before the count, so that the look
    // of weapon 1 can be gone when weapon 13's is checked.
    RunFrames(1);
    ASSERT_EQ(look->ChildCount(), 1u);
    engine::GameObject* shown = look->GetChild(0);
    EXPECT_EQ(shown->Name(), "WeaponPlayerShow13");
    EXPECT_FALSE(shown->FindChild("Effect")->ActiveSelf());
    player->MakeHeadShot();
    EXPECT_TRUE(shown->FindChild("Effect")->ActiveSelf());
    EXPECT_FALSE(shown->FindChild("Normal")->ActiveSelf());
    player->DoOnceAttack();
    EXPECT_TRUE(shown->FindChild("Normal")->ActiveSelf());
}

} // namespace
