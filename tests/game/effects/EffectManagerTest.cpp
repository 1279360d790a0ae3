/*
 * Checks where effects appear, which object they hang on and how long they live, then follows the
 * gold coin burst from its scatter to the gold counter. A table drives the placement and lifetime
 * checks, with each row creating one effect either on a holder object or at the scene root. Game
 * time is advanced in steps that stop just before and just after an expected end. Effects are held
 * through Ref wherever a test must ask later whether they still exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameGoldCounterLocator.h"
#include "game/effects/EffectManager.h"
#include "game/effects/GoldLevelEffect.h"
#include "game/screens/StartView.h"
#include "tests/game/effects/EffectsFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class EffectManagerTest : public EffectsFixture {
protected:
    static EffectManager& Effects() { return EffectManager::Instance(); }

    // The clones GoldLevelEffect made: every coin but the template's own.
    static std::vector<GameObject*> FlyingCoins(const GameObject& effect) {
        std::vector<GameObject*> coins;
        for (GameObject* child : effect.Children()) {
            // The template coin has the same name as its clones but is switched off, so the active
            // flag is what tells them apart.
            if (child->Name() == "GoldObj" && child->ActiveSelf()) {
                coins.push_back(child);
            }
        }
        return coins;
    }
    // The one GoldLevelEffect in the scene.
    GameObject* GoldEffect() const {
        for (GameObject* obj : _engine->GetScene().Roots()) {
            // An effect already marked for destruction can still be listed among the roots, so it
            // is passed over.
            if (obj->GetComponent<GoldLevelEffect>() != nullptr && !obj->IsDestroyRequested()) {
                return obj;
            }
        }
        return nullptr;
    }
};

// One row of the placement table: how to make an effect, and what its parent, position and
// lifetime should be.
struct PlacementCase {
    // Serves both as the trace label and as the name the created object must have.
    const char* name;
    // Makes the effect at (30, 40) or on the holder; returns it.
    std::function<GameObject*(GameObject& holder)> create;
    // The holder is its parent (else it is at the root, at (30, 40)).
    bool onHolder;
    // Its local position on the holder, when the table fixes one.
    std::optional<Vec3> local;
    // 0: kept until the caller removes it.
    double lifetime;
};

// Shared by the root-level rows; the loop compares each of those effects' world position with it.
const Vec3 At{30, 40, 0};

} // namespace

TEST_F(EffectManagerTest, EveryEffectIsPlacedAndLivesAsItsTableRowSays) {
    using E = EffectManager;
    // Some creators return nothing. On a holder, the row then picks up the effect as the newest
    // child; at the root, it returns null and the loop finds the object itself.
    const PlacementCase cases[] = {
        {"Recover",
         [](GameObject& h) {
             Effects().CreateRecover(h);
             return h.Children().back();
         },
         true,
         {},
         2},
        {"HitSpark",
         [](GameObject&) {
             Effects().CreateHitSpark(At);
             return (GameObject*)nullptr;
         },
         false,
         {},
         2},
        {"Flicker",
         [](GameObject&) {
             Effects().CreateFlicker(At);
             return (GameObject*)nullptr;
         },
         false,
         {},
         2},
        {"FlickerAppear",
         [](GameObject&) {
             Effects().CreateFlickerAppear(At);
             return (GameObject*)nullptr;
         },
         false,
         {},
         2},
        {"HitFloor",
         [](GameObject&) {
             Effects().CreateHitFloor(At);
             return (GameObject*)nullptr;
         },
         false,
         {},
         2},
        {"HitApple",
         [](GameObject&) {
             Effects().CreateHitApple(At);
             return (GameObject*)nullptr;
         },
         false,
         {},
         2},
        {"EnemyDeadSoul",
         [](GameObject&) {
             Effects().CreateEnemyDeadSoul(At);
             return (GameObject*)nullptr;
         },
         false,
         {},
         2},
        {"EnemyStunned",
         [](GameObject& h) {
             Effects().CreateEnemyStunned(h);
             return h.Children().back();
         },
         true, E::StunnedPosition, 2},
        {"FireballAttackEffect", [](GameObject& h) { return Effects().CreateFireballAttackEffect(h, false); },
         true, E::FireballChargePosition, 3.5},
        {"FireballAttackEffectQuick",
         [](GameObject& h) { return Effects().CreateFireballAttackEffect(h, true); }, true,
         E::FireballChargePosition, 1.8},
        {"IceballAttackEffect", [](GameObject& h) { return Effects().CreateIceballAttackEffect(h, false); },
         true, E::IceballChargePosition, 3.5},
        {"IceballAttackEffectQuick",
         [](GameObject& h) { return Effects().CreateIceballAttackEffect(h, true); }, true,
         E::IceballChargePosition, 1.8},
        {"HeadShotEffect1",
         [](GameObject& h) { return Effects().CreateHeadShotEffect(h, false); },
         true,
         {},
         0},
        {"HeadShotEffect2",
         [](GameObject& h) { return Effects().CreateHeadShotEffect(h, true); },
         true,
         {},
         0},
        {"EnemyAngryEffect", [](GameObject& h) { return Effects().CreateEnemyAngryEffect(h); }, true,
         E::AngryPosition, 0},
        {"SpeedDownEffect", [](GameObject& h) { return Effects().CreateSpeedDownEffect(h); }, true, {}, 0},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = Holder();
        GameObject* made = c.create(*holder);
        if (!c.onHolder) {
            // The effect must still be the newest root here, so nothing else may be created at the
            // root between the row's call and this line.
            made = _engine->GetScene().Roots().back();
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Name(), c.name);
        EXPECT_EQ(made->Parent(), c.onHolder ? holder : nullptr);
        if (!c.onHolder) {
            ExpectNear(made->GetTransform().Position(), At);
        } else if (c.local) {
            ExpectNear(made->GetTransform().LocalPosition(), *c.local);
        }
        // Ref can tell when the object has gone, whereas the raw pointer would dangle once a timed
        // effect expires.
        engine::Ref<GameObject> effect(made);
        // A lifetime of 2 is checked at 1.95 seconds, still alive, and at 2.05, gone. Rows with
        // lifetime 0 are checked at 3.95 and 4.05 seconds, later than the longest timed row at
        // 3.5, and must be alive both times.
        RunGameSeconds((c.lifetime > 0 ? c.lifetime : 4) - 0.05);
        EXPECT_TRUE(Alive(effect));
        RunGameSeconds(0.1);
        EXPECT_EQ(Alive(effect), c.lifetime == 0);
        // Effects with lifetime 0 don't end by themselves, so each row clears up its own objects.
        // The extra frame lets the destruction go through before the next row looks for its newest
        // object.
        engine::Destroy(holder);
        engine::Destroy(effect.Get());
        RunFrames(1);
    }
}

// The stunned stars come with the helmets; here they are asked for directly, over an enemy's head.
TEST_F(EffectManagerTest, StunnedStarsCircleOverTheHeadForTwoSeconds) {
    GameObject* enemy = Holder({200, 0, 0}, "Enemy");
    // Mirrored and halved, so the stars' offset has to be checked under a scale other than one.
    enemy->GetTransform().SetLocalScale({-0.5f, 0.5f, 1});
    Effects().CreateEnemyStunned(*enemy);
    engine::Ref<GameObject> stars(enemy->Children().back());
    const auto shown = stars->GetComponentsInChildren<engine::SpriteRenderer>();
    // Fatal, because the first star is indexed just below.
    ASSERT_GE(shown.size(), 3u);
    const Vec3 before = shown[0]->GetTransform().Position();
    RunGameSeconds(0.5);
    const Vec3 after = shown[0]->GetTransform().Position();
    EXPECT_GT(std::hypot(after.x - before.x, after.y - before.y), 5) << "the stars go round";
    // Above the head: 130 units up in the enemy's own (halved) scale.
    EXPECT_NEAR(stars->GetTransform().Position().y, 65, 0.01f);
    // With the half second already run, this reaches 2.1 seconds, just past the stars' two-second
    // life.
    RunGameSeconds(1.6);
    EXPECT_FALSE(Alive(stars));
}

TEST_F(EffectManagerTest, GoldLevelEffectWithNoCoinsHidesItsCoinAndGoesAway) {
    Effects().CreateGoldLevelEffect({0, 0, 0}, 0);
    GameObject* effect = GoldEffect();
    ASSERT_NE(effect, nullptr);
    engine::Ref<GameObject> kept(effect);
    EXPECT_TRUE(FlyingCoins(*effect).empty());
    // The empty effect must still be there at 1.15 seconds and be gone by 1.25, so zero coins
    // doesn't mean it ends at once.
    RunGameSeconds(1.15);
    EXPECT_TRUE(Alive(kept));
    RunGameSeconds(0.1);
    EXPECT_FALSE(Alive(kept));
}

// The gold runner's coin burst comes with the melee enemies; here it is asked for directly.
TEST_F(EffectManagerTest, GoldLevelCoinsScatterThenFlyToTheGoldCounter) {
    const Vec3 from{100, -200, 0};
    Effects().CreateGoldLevelEffect(from, 6);
    GameObject* effect = GoldEffect();
    ASSERT_NE(effect, nullptr);
    // The same coin pointers are used through both phases, so the coins have to outlive the
    // scatter and the flight.
    const std::vector<GameObject*> coins = FlyingCoins(*effect);
    ASSERT_EQ(coins.size(), 6u);
    for (GameObject* coin : coins) {
        ExpectNear(coin->GetTransform().Position(), from);
    }
    // The small extra time carries the coins past the end of the scatter, so their distance from
    // the start can be measured.
    RunGameSeconds(GoldLevelEffect::ScatterTime + 0.001);
    for (GameObject* coin : coins) {
        const Vec3 p = coin->GetTransform().Position();
        const float distance = std::hypot(p.x - from.x, p.y - from.y);
        // The coins land at differing distances, so each is checked against a ring around the
        // start, with two units of slack on both edges.
        EXPECT_GE(distance, GoldLevelEffect::MinScatter - 2.0f);
        EXPECT_LE(distance, GoldLevelEffect::MaxScatterExclusive + 2.0f);
    }
    // Waiting for the longest allowed flight means every coin should have arrived, whatever its
    // own flight time.
    RunGameSeconds(GoldLevelEffect::MaxFlyTime);
    for (GameObject* coin : coins) {
        ExpectNear(coin->GetTransform().Position(), counter.Position, 0.5f);
    }
}

TEST_F(EffectManagerTest, TheGameSendsCoinsToTheGoldCounterInTheTopLeftCorner) {
    StartView* view = StartView::Instance();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GoldTrans);
    // Uses the game's own locator, where the burst test above compares against the fixture's
    // counter.
    const Vec3 counterAt = GameGoldCounterLocator().GoldTransPosition();
    // A negative x with a positive y means left and up, so the origin lies away from the corner,
    // towards the middle of the screen.
    EXPECT_LT(counterAt.x, -300);
    EXPECT_GT(counterAt.y, 600);
    ExpectNear(counterAt, Vec3(view->GoldTrans->WorldCenter()), 1);
}
