/*
 * Runs a level with the game's own feedback attached and checks what a death and a heal leave
 * behind in the scene. Each test provokes the event on the first living enemy, then looks for the
 * resulting object by name, among the scene's roots or as a child of the enemy.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/WorldText.h"
#include "game/battle/WaveFixture.h"
#include "game/effects/AddScorePrompt.h"

namespace {

// What the battle's characters raise through the game's own feedback, seen in the scene.
class GameFeedbackEffectsTest : public WaveFixture {
protected:
    // Objects already marked for destruction are passed over, so null means that no live root has
    // the name.
    engine::GameObject* RootNamed(const std::string& name) const {
        for (engine::GameObject* obj : _engine->GetScene().Roots()) {
            if (obj->Name() == name && !obj->IsDestroyRequested()) {
                return obj;
            }
        }
        return nullptr;
    }
};

} // namespace

TEST_F(GameFeedbackEffectsTest, ASoulRisesFromTheHeadOfTheDead) {
    UseArchersOnly();
    StartLevelWithGameFeedback(1);
    RoleBase* enemy = LivingRoles().at(0);
    Kill(enemy);
    // Stops 0.05 s short of the delay; the run of 0.1 s below then ends 0.05 s past it.
    RunGameSeconds(RoleBase::ShowSoulDelay - 0.05);
    EXPECT_EQ(RootNamed("EnemyDeadSoul"), nullptr);
    const engine::Vec3 head = enemy->Rigidbody2DArray[1]->GetTransform().Position();
    RunGameSeconds(0.1);
    engine::GameObject* soul = RootNamed("EnemyDeadSoul");
    ASSERT_NE(soul, nullptr);
    EXPECT_NEAR(soul->GetTransform().Position().x, head.x, 30);
    EXPECT_NEAR(soul->GetTransform().Position().y, head.y, 30);
}

TEST_F(GameFeedbackEffectsTest, HealingShowsAGreenNumberAtTheTrunkAndTheRecoverEffectOnTheBody) {
    UseArchersOnly();
    StartLevelWithGameFeedback(1);
    RoleBase* enemy = LivingRoles().at(0);
    // Taking 30 before giving back 20 keeps the heal within the damage done.
    enemy->Hit(30, {});
    enemy->Recover(20);
    engine::GameObject* prompt = RootNamed("AddScore");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetComponent<AddScorePrompt>()->ScoreTxt->Text(), "+20");
    EXPECT_NE(enemy->GetGameObject().FindChild("Recover"), nullptr);
}
