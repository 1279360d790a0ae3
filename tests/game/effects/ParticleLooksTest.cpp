#include <gtest/gtest.h>

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/roles/RoleFixture.h"
#include "game/weapons/WeaponManager.h"

namespace {

// The battle's camera shows the 1080-unit design width on a 540-pixel phone: half a pixel per unit.
constexpr float PixelsPerUnitAt540 = 0.5f;
// The smallest particle that reads as a drop or a spark rather than a speck.
constexpr float SmallestVisiblePixels = 5;

class ParticleLooksTest : public rolestest::RoleFixture {};

struct EffectCase {
    const char* name;
    // How long the game keeps the effect's object; 0 when it is kept until its owner removes it.
    double objectLifetime;
};

class ParticleLooks : public ParticleLooksTest, public testing::WithParamInterface<EffectCase> {};

TEST_P(ParticleLooks, DrawsParticlesBigEnoughToSeeThatFinishBeforeTheObjectGoes) {
    const EffectCase& c = GetParam();
    engine::GameObject* effect = Instantiate(c.name);
    ASSERT_NE(effect, nullptr);
    ASSERT_FALSE(effect->GetComponentsInChildren<engine::Renderer>(true).empty()) << c.name;
    for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        const engine::ParticleSettings& s = particles->Settings();
        EXPECT_GE(s.startSize.min * PixelsPerUnitAt540, SmallestVisiblePixels) << c.name;
        if (c.objectLifetime > 0 && !s.looping) {
            EXPECT_LE(s.duration + s.lifetime.max, c.objectLifetime) << c.name << ": cut off while showing";
        }
    }
}

// The effect manager keeps its hit, soul and healing effects 2 s; the spear's blood goes after its own
// lifetime; head blood and the rest stay with their owners.
INSTANTIATE_TEST_SUITE_P(
    Effects, ParticleLooks,
    testing::Values(EffectCase{"BloodSpear", WeaponManager::BloodLifetime}, EffectCase{"BloodHead", 0},
                    EffectCase{"BloodHeadBroken", 0}, EffectCase{"HitSpark", 2}, EffectCase{"HitFloor", 2},
                    EffectCase{"HitApple", 2}, EffectCase{"EnemyDeadSoul", 2}, EffectCase{"Recover", 2},
                    EffectCase{"EnemyStunned", 2}, EffectCase{"EnemyAngryEffect", 0},
                    EffectCase{"HeadShotEffect1", 0}, EffectCase{"HeadShotEffect2", 0}),
    [](const testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

} // namespace
