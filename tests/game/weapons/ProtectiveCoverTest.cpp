/*
 * Runs a real level and checks the life of the player's protective cover: its growth, its timed
 * end, its breaking on a spear, its replacement and its raising by weapon 8. SetUp leaves a newly
 * created cover on the player with no frame run since, so each test counts its time from the
 * cover's start. Tests look the cover up among the player's children, advance game time and then
 * read its scale, the player's state or the vibrations recorded by the feedback object.
 */
#include "game/weapons/WeaponEffect8ProtectiveCover.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WaveFixture.h"
#include "game/boot/GameWeaponFeedback.h"
#include "game/data/EquipmentDataManager.h"
#include "game/roles/CasterRole.h"
#include "game/roles/PlayerControl.h"
#include "game/roles/RoleBase.h"
#include "game/roles/Tags.h"
#include "game/weapons/WeaponManager.h"

namespace {

// Counts the contacts a still trigger gets from the cover.
class CoverContactWatch : public engine::Component {
public:
    // The comparison adds 1 for the cover's tag and 0 for anything else, so other colliders leave
    // the counts alone.
    void OnTriggerEnter(engine::Collider2D& other) override {
        enters += other.CompareTag(Tags::ProtectiveCover);
    }
    void OnTriggerExit(engine::Collider2D& other) override {
        exits += other.CompareTag(Tags::ProtectiveCover);
    }
    int enters = 0;
    int exits = 0;
};

// The game's own feedback, with the vibrations noted.
class VibrationWatch : public GameWeaponFeedback {
public:
    // Notes the strength first, then passes the call on, so the game's own feedback still runs.
    void Vibrate(engine::HapticStrength strength) override {
        strengths.push_back(strength);
        GameWeaponFeedback::Vibrate(strength);
    }
    std::vector<engine::HapticStrength> strengths;
};

// A level running on the real game, the player's character given a cover as a revive gives it.
class ProtectiveCoverTest : public WaveFixture {
protected:
    // The preferences and the archers-only choice come before the engine starts, and the recording
    // feedback is installed before the scene is built and the game started. The cover comes last.
    void SetUp() override {
        WaveFixture::SetUp();
        engine::Prefs::SetInt("Level", 13);
        engine::Prefs::SetInt("GuideAttack", 1);
        UseArchersOnly();
        engine::Engine& engine = StartEngine();
        WeaponFeedback::Install(_vibrations);
        HoldFire();
        GameBootstrap::BuildScene(engine, engine::AppOptions{});
        RunFrames(2);
        GameControl::Instance()->StartGame(true, false);
        Player().CreateProtectiveCover();
    }

    static PlayerControl& Player() { return *PlayerMgr::Instance().PlayerContrl(); }
    // Searches the direct children only and returns null when there is no cover. Finding a second
    // one fails the test, so every lookup also checks that covers don't pile up.
    static engine::GameObject* Cover() {
        engine::GameObject* found = nullptr;
        for (engine::GameObject* child : Player().GetGameObject().Children()) {
            if (child->GetComponent<WeaponEffect8ProtectiveCover>() != nullptr) {
                EXPECT_EQ(found, nullptr) << "one cover at a time";
                found = child;
            }
        }
        return found;
    }
    static RoleBase& PlayerRole() { return *Player().GetGameObject().GetComponent<RoleBase>(); }
    // Needs a living cover, since the lookup's result is used without a null check.
    static float CoverScale() { return Cover()->GetTransform().LocalScale().x; }
    // An enemy's spear flying fast to the right, from a little left of the cover's centre: it reaches the
    // cover before it drops to the ground.
    static engine::GameObject* ThrowEnemySpearAtCover() {
        // The 300 is in the cover's local units and shrinks with its scale, while the 400 to the
        // left is in world units. The tests therefore let the cover grow before throwing.
        const engine::Vec3 centre = Cover()->GetTransform().TransformPoint({0, 300, 0});
        return WeaponManager::Instance().CreateProjectileAt("SpearEnemy", centre - engine::Vec3{400, 0, 0},
                                                            150000, false, nullptr);
    }

    // gtest builds a new fixture for each test, so the list starts empty every time.
    VibrationWatch _vibrations;
};

TEST_F(ProtectiveCoverTest, ItGrowsFromNothingToItsSizeInAFifthOfASecond) {
    ASSERT_NE(Cover(), nullptr);
    EXPECT_EQ(Cover()->GetTransform().LocalPosition(), PlayerControl::ProtectiveCoverPos);
    RunFrames(1);
    EXPECT_LT(CoverScale(), 0.2f);
    RunGameSeconds(0.1);
    EXPECT_GT(CoverScale(), 0.3f);
    EXPECT_LT(CoverScale(), 1.2f);
    // One frame plus 0.25 seconds have now passed, more than the 0.2 of growth, so the scale must
    // have settled on its final value and not merely come near it.
    RunGameSeconds(0.15);
    EXPECT_FLOAT_EQ(CoverScale(), PlayerControl::ProtectiveCoverScale);
    EXPECT_TRUE(Player().IsHasProtectiveCover());
}

TEST_F(ProtectiveCoverTest, ItBreaksByItselfAfterFiveSecondsWithoutVibrating) {
    RunGameSeconds(4.9);
    EXPECT_TRUE(Player().IsHasProtectiveCover());
    // Brings the total to 5.15 seconds: the five of its life and the same 0.15 that the other
    // tests allow for breaking.
    RunGameSeconds(0.25);
    EXPECT_FALSE(Player().IsHasProtectiveCover());
    EXPECT_EQ(Cover(), nullptr);
    EXPECT_TRUE(_vibrations.strengths.empty());
}

TEST_F(ProtectiveCoverTest, AnEnemySpearMeetingItIsDestroyedAndBreaksIt) {
    RunGameSeconds(0.3);
    engine::Ref<engine::GameObject> spear(ThrowEnemySpearAtCover());
    ASSERT_TRUE(spear);
    // The reference turns false once the spear is destroyed, which ends the loop early. The limit
    // of 120 frames makes a miss fail the check below instead of looping for ever.
    for (int frame = 0; frame < 120 && spear; ++frame) {
        RunFrames(1);
    }
    EXPECT_FALSE(spear) << "the cover destroys what it stops";
    RunGameSeconds(0.15);
    EXPECT_FALSE(Player().IsHasProtectiveCover());
    EXPECT_EQ(_vibrations.strengths, std::vector<engine::HapticStrength>{engine::HapticStrength::Heavy});
    EXPECT_FALSE(Player().IsDead());
    EXPECT_TRUE(GameControl::Instance()->IsStart()) << "the level goes on";
}

TEST_F(ProtectiveCoverTest, ANewCoverReplacesTheOneThereIs) {
    RunGameSeconds(3);
    Player().CreateProtectiveCover();
    RunFrames(1);
    ASSERT_NE(Cover(), nullptr);
    // About six seconds after SetUp the first cover would be past its five, but the new one is
    // only about three seconds old. A timer left over from the first would show here by ending the
    // second.
    RunGameSeconds(3);
    EXPECT_TRUE(Player().IsHasProtectiveCover()) << "the new cover's five seconds started with it";
}

TEST_F(ProtectiveCoverTest, BreakingItOnPurposeVibratesOnce) {
    Player().DestroyProtectiveCover();
    // The second call comes while the cover is already breaking and must not add another
    // vibration.
    Player().DestroyProtectiveCover();
    RunGameSeconds(0.15);
    EXPECT_FALSE(Player().IsHasProtectiveCover());
    EXPECT_EQ(_vibrations.strengths, std::vector<engine::HapticStrength>{engine::HapticStrength::Heavy});
}

// It stops nothing at its full size before it has begun to grow; while it grows its collider is rebuilt every
// frame, and what it reaches is touched once.
TEST_F(ProtectiveCoverTest, WhatTheGrowingCoverTouchesMeetsItOnce) {
    engine::GameObject* still = engine::Engine::Get().GetScene().CreateObject("Still");
    // Placed at the cover's centre point before any frame runs, so the growing collider reaches it
    // from the inside outwards.
    still->GetTransform().SetPosition(Cover()->GetTransform().TransformPoint({0, 300, 0}));
    still->AddComponent<engine::CircleCollider2D>()->SetRadius(10);
    auto* watch = still->AddComponent<CoverContactWatch>();
    RunGameSeconds(WeaponEffect8ProtectiveCover::GrowSeconds + 0.1);
    EXPECT_EQ(watch->enters, 1);
    // An exit would mean that rebuilding the collider had broken off the contact, and a second
    // enter would follow from it.
    EXPECT_EQ(watch->exits, 0);
}

// Two spears reach it in the same step: it breaks on the first, which goes; the second flies on.
TEST_F(ProtectiveCoverTest, ItAbsorbsExactlyOneProjectile) {
    RunGameSeconds(0.3);
    engine::Ref<engine::GameObject> first(ThrowEnemySpearAtCover());
    engine::Ref<engine::GameObject> second(ThrowEnemySpearAtCover());
    ASSERT_TRUE(first && second);
    // Stops as soon as either spear is gone. If both went in one step, or neither within 120
    // frames, the two references would agree and the next check would fail.
    for (int frame = 0; frame < 120 && first && second; ++frame) {
        RunFrames(1);
    }
    EXPECT_NE(static_cast<bool>(first), static_cast<bool>(second)) << "one spear is stopped, one flies on";
    RunGameSeconds(0.15);
    EXPECT_FALSE(Player().IsHasProtectiveCover());
    EXPECT_EQ(
        std::count(_vibrations.strengths.begin(), _vibrations.strengths.end(), engine::HapticStrength::Heavy),
        1)
        << "it breaks once";
}

TEST_F(ProtectiveCoverTest, TheFirstThrowOfWeapon8RaisesTheCover) {
    // The cover from SetUp is broken and given time to go, so one found later can only come from
    // the throw.
    Player().DestroyProtectiveCover();
    RunGameSeconds(0.15);
    ASSERT_EQ(Cover(), nullptr);
    // Emptied so that the message found at the end belongs to this throw.
    engine::Log::ClearRecent();
    // The entry is set to 0 before the throw so that it counts as the weapon's first use.
    EquipmentDataManager::Instance().WeaponFirstUseDic[8] = 0;
    WeaponManager::Instance().CreateSpear(Player().GetGameObject(), 30000, true, &PlayerRole(), 8);
    RunFrames(1);
    EXPECT_NE(Cover(), nullptr);
    EXPECT_NE(engine::Log::Recent().find("weapon effect 8 fired"), std::string::npos);
}

} // namespace
