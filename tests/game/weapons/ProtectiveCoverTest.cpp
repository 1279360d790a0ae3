#include "game/weapons/WeaponEffect8ProtectiveCover.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WaveFixture.h"
#include "game/boot/GameWeaponFeedback.h"
#include "game/roles/CasterRole.h"
#include "game/roles/PlayerControl.h"
#include "game/weapons/WeaponManager.h"

namespace {

// The game's own feedback, with the vibrations noted.
class VibrationWatch : public GameWeaponFeedback {
public:
    void Vibrate(engine::HapticStrength strength) override {
        strengths.push_back(strength);
        GameWeaponFeedback::Vibrate(strength);
    }
    std::vector<engine::HapticStrength> strengths;
};

// A level running on the real game, the player's character given a cover as a revive gives it.
class ProtectiveCoverTest : public WaveFixture {
protected:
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
    static float CoverScale() { return Cover()->GetTransform().LocalScale().x; }
    // An enemy's spear flying fast to the right, from a little left of the cover's centre: it reaches the
    // cover before it drops to the ground.
    static engine::GameObject* ThrowEnemySpearAtCover() {
        const engine::Vec3 centre = Cover()->GetTransform().TransformPoint({0, 300, 0});
        return WeaponManager::Instance().CreateProjectileAt("SpearEnemy", centre - engine::Vec3{400, 0, 0},
                                                            150000, false, nullptr);
    }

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
    RunGameSeconds(0.15);
    EXPECT_FLOAT_EQ(CoverScale(), PlayerControl::ProtectiveCoverScale);
    EXPECT_TRUE(Player().IsHasProtectiveCover());
}

TEST_F(ProtectiveCoverTest, ItBreaksByItselfAfterFiveSecondsWithoutVibrating) {
    RunGameSeconds(4.9);
    EXPECT_TRUE(Player().IsHasProtectiveCover());
    RunGameSeconds(0.25);
    EXPECT_FALSE(Player().IsHasProtectiveCover());
    EXPECT_EQ(Cover(), nullptr);
    EXPECT_TRUE(_vibrations.strengths.empty());
}

TEST_F(ProtectiveCoverTest, AnEnemySpearMeetingItIsDestroyedAndBreaksIt) {
    RunGameSeconds(0.3);
    engine::Ref<engine::GameObject> spear(ThrowEnemySpearAtCover());
    ASSERT_TRUE(spear);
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
    RunGameSeconds(3);
    EXPECT_TRUE(Player().IsHasProtectiveCover()) << "the new cover's five seconds started with it";
}

TEST_F(ProtectiveCoverTest, BreakingItOnPurposeVibratesOnce) {
    Player().DestroyProtectiveCover();
    Player().DestroyProtectiveCover();
    RunGameSeconds(0.15);
    EXPECT_FALSE(Player().IsHasProtectiveCover());
    EXPECT_EQ(_vibrations.strengths, std::vector<engine::HapticStrength>{engine::HapticStrength::Heavy});
}

} // namespace
