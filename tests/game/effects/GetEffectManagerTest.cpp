/*
 * Starts the game through the shared fixture, triggers gold rewards and then reads back the burst
 * objects and their particles. The reward manager is reached through its single instance, and the
 * recording reward view installed by the fixture catches the requests to open a view. Asking for a
 * reward is not enough to see particles, so the tests run a frame or some game time before they
 * count them.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/effects/GetEffectManager.h"
#include "tests/game/effects/EffectsFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class GetEffectManagerTest : public EffectsFixture {
protected:
    static GetEffectManager& Rewards() { return GetEffectManager::Instance(); }
    // Adds up the particles of the systems found under the burst. A null burst counts as 0, so an
    // expected zero does not by itself prove that the burst exists.
    static int Particles(const GameObject* burst) {
        int count = 0;
        if (burst != nullptr) {
            for (const engine::ParticleSystem* system :
                 burst->GetComponentsInChildren<engine::ParticleSystem>()) {
                count += system->ParticleCount();
            }
        }
        return count;
    }
};

const Vec3 Where{-120, 300, 0};

} // namespace

TEST_F(GetEffectManagerTest, OneCoinRewardPlaysOneBurstAtItsPlace) {
    Rewards().ShowGoldGetEffect(Where, 1);
    RunFrames(1);
    GameObject* burst = Rewards().GoldGetEffectObj();
    ASSERT_NE(burst, nullptr);
    ExpectNear(burst->GetTransform().Position(), Where);
    EXPECT_GT(Particles(burst), 0);
    EXPECT_EQ(Rewards().GoldGetEffectObj2(), nullptr);
}

TEST_F(GetEffectManagerTest, ALargerRewardAddsASecondBurstHalfASecondLater) {
    Rewards().ShowGoldGetEffect(Where, 2);
    RunFrames(1);
    GameObject* second = Rewards().GoldGetEffectObj2();
    ASSERT_NE(second, nullptr);
    EXPECT_GT(Particles(Rewards().GoldGetEffectObj()), 0);
    EXPECT_EQ(Particles(second), 0);
    // Stops just short of the delay, then steps 0.1 s across it, so the start is pinned to a
    // narrow window.
    RunGameSeconds(GetEffectManager::SecondBurstDelay - 0.05);
    EXPECT_EQ(Particles(second), 0);
    RunGameSeconds(0.1);
    EXPECT_GT(Particles(second), 0);
}

TEST_F(GetEffectManagerTest, TheBurstsAreKeptAndPlayAgainWhereTheNextRewardIs) {
    Rewards().ShowGoldGetEffect(Where, 2);
    GameObject* first = Rewards().GoldGetEffectObj();
    GameObject* second = Rewards().GoldGetEffectObj2();
    RunGameSeconds(3);
    EXPECT_EQ(Particles(first), 0) << "the first burst is over";

    const Vec3 next{200, -100, 0};
    Rewards().ShowGoldGetEffect(next, 2);
    RunFrames(1);
    // The same pointers come back: a later reward moves and replays the two objects instead of
    // making new ones.
    EXPECT_EQ(Rewards().GoldGetEffectObj(), first);
    EXPECT_EQ(Rewards().GoldGetEffectObj2(), second);
    ExpectNear(first->GetTransform().Position(), next);
    ExpectNear(second->GetTransform().Position(), next);
    EXPECT_GT(Particles(first), 0);
}

TEST_F(GetEffectManagerTest, TheRewardViewIsAskedForWithItsFourFigures) {
    Rewards().ShowView(1, 15, 2, 3);
    ASSERT_EQ(rewardViews.Shown.size(), 1u);
    EXPECT_EQ(rewardViews.Shown[0], "1,15,2,3");
}
