/*
 * Checks RoleBase::Hit against a table in which each row holds a body, one hit and everything that
 * hit should cause. The test builds a role, brings it to the row's state, clears the recorded
 * feedback and calls Hit once. It then compares the return value, the hit points, the reaction and
 * each recorded list. An empty list in a row means that kind of call must not happen.
 */
#include <optional>
#include <string>
#include <vector>

#include "game/roles/RoleFixture.h"

using rolestest::RoleFixture;

namespace {

// The rows fill these fields by position, so adding or moving a field means changing every row.
struct HitCase {
    // Also becomes part of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    std::string name;
    // The body before the hit.
    int hp;
    // Expected to be the same after the hit as well, even when the hit points reach 0.
    bool isDead;
    bool isPlayerBody;
    bool isBoss;
    EnemyType kind;
    // The hit.
    int damage;
    RoleBase::HitOptions options;
    // What it does.
    int hpAfter;
    // What Hit returns: true when no hit points are left, including for a body that was already
    // dead.
    bool reportsEmpty;
    std::vector<AudioPlayType> sounds;
    // Covers three things at once: the behaviour's hit action, the "hit" trigger and the hurt
    // face.
    bool reacts;
    // One entry per camera shake, true for a small one and false for a big one.
    std::vector<bool> shakes;
    // Filled only by hits with IsPlayer set, with the damage really taken: 30 on a body with 20
    // left counts 20, and a hit that takes nothing still counts 0.
    std::vector<int> countedDamage;
    // The share of the maximum that was taken, such as 51 / 300 = 0.17. A hit that takes nothing
    // adds no entry.
    std::vector<float> gold;
    // The share left on a boss after the hit, reported even when the damage is 0.
    std::vector<float> bossHp;
};

// Lets GoogleTest print a failing row by its name.
std::ostream& operator<<(std::ostream& out, const HitCase& c) {
    return out << c.name;
}

const HitCase Cases[] = {
    {"OverkillIsClampedAndPlaysNoReaction",
     20,
     false,
     false,
     false,
     EnemyType::Caster,
     30,
     {.IsPlayer = true, .isPlayHitAction = true},
     0,
     true,
     {AudioPlayType::EnemyBeHitDead},
     false,
     {},
     {20},
     {0.2f},
     {}},
    {"LivingEnemyReacts",
     100,
     false,
     false,
     false,
     EnemyType::Caster,
     30,
     {.IsPlayer = true, .isPlayHitAction = true},
     70,
     false,
     {AudioPlayType::EnemyBeHitDead},
     true,
     {},
     {30},
     {0.3f},
     {}},
    {"DeadBodyTakesNothingAndMakesNoSound",
     0,
     true,
     false,
     false,
     EnemyType::Caster,
     30,
     {.IsPlayer = true, .isPlayHitAction = true, .isShake = true},
     0,
     true,
     {},
     false,
     {},
     {0},
     {},
     {}},
    {"DeadPlayerBodyStillShakesTheCamera",
     0,
     true,
     true,
     false,
     EnemyType::Caster,
     30,
     {.isPlayHitAction = true, .isShake = true},
     0,
     true,
     {},
     false,
     {false},
     {},
     {},
     {}},
    {"QuietHitOnlyLowersTheHitPoints",
     100,
     false,
     false,
     false,
     EnemyType::Caster,
     25,
     {},
     75,
     false,
     {},
     false,
     {},
     {},
     {0.25f},
     {}},
    {"ShakeOnAnEnemyNeverShakes",
     100,
     false,
     false,
     false,
     EnemyType::Caster,
     10,
     {.isPlayHitAction = true, .isShake = true},
     90,
     false,
     {AudioPlayType::EnemyBeHitDead},
     true,
     {},
     {},
     {0.1f},
     {}},
    {"PlayerBodyHurtShakesSmall",
     300,
     false,
     true,
     false,
     EnemyType::Caster,
     51,
     {.isPlayHitAction = true, .isSmallShake = true, .isShake = true},
     249,
     false,
     {AudioPlayType::PlayerBeHitNoDead},
     true,
     {true},
     {},
     {0.17f},
     {}},
    {"PlayerBodyHurtShakesBig",
     300,
     false,
     true,
     false,
     EnemyType::Caster,
     51,
     {.isPlayHitAction = true, .isShake = true},
     249,
     false,
     {AudioPlayType::PlayerBeHitNoDead},
     true,
     {false},
     {},
     {0.17f},
     {}},
    {"SmallShakeAloneDoesNotShake",
     300,
     false,
     true,
     false,
     EnemyType::Caster,
     51,
     {.isSmallShake = true},
     249,
     false,
     {},
     false,
     {},
     {},
     {0.17f},
     {}},
    {"WolfmanHowls",
     100,
     false,
     false,
     false,
     EnemyType::Wolfman,
     10,
     {.IsPlayer = true, .isPlayHitAction = true},
     90,
     false,
     {AudioPlayType::WolfmanBeHit},
     true,
     {},
     {10},
     {0.1f},
     {}},
    {"BossBarFollowsEvenAZeroHit",
     50,
     false,
     false,
     true,
     EnemyType::Archer,
     0,
     {.IsPlayer = true},
     50,
     false,
     {},
     false,
     {},
     {0},
     {},
     {0.5f}},
    {"BossBarShowsTheFractionLeft",
     100,
     false,
     false,
     true,
     EnemyType::Archer,
     40,
     {.IsPlayer = true, .isPlayHitAction = true},
     60,
     false,
     {AudioPlayType::EnemyBeHitDead},
     true,
     {},
     {40},
     {0.4f},
     {0.6f}},
    {"NegativeDamageHealsNothing",
     80,
     false,
     false,
     false,
     EnemyType::Caster,
     -20,
     {.IsPlayer = true},
     80,
     false,
     {},
     false,
     {},
     {0},
     {},
     {}},
};

class RoleBaseHitTest : public RoleFixture, public testing::WithParamInterface<HitCase> {};

} // namespace

TEST_P(RoleBaseHitTest, FollowsTheHitOrder) {
    const HitCase& c = GetParam();
    auto& role = BuildRole(2);
    // Gives the rows their scale: 51 damage is 0.17 of a player's body but would be 0.51 of an
    // enemy's.
    const int maxHp = c.isPlayerBody ? 300 : 100;
    role.SetHp(maxHp);
    // Lowers the body from full to the row's value; for 20 of 100 this is a hit of 80. It runs
    // before the flags below are set, so it acts on a plain living body.
    role.Hit(maxHp - c.hp, {});
    // Even a hit without options records gold, so the preparing hit has to be wiped before the
    // real one.
    feedback = {};
    // Set directly rather than through SetStatus, which would also run the death sequence.
    role.IsDead = c.isDead;
    role.IsPlayer = c.isPlayerBody;
    role.IsBoss = c.isBoss;
    role.EnemyType = c.kind;
    auto* anim = role.Anim();

    const bool empty = role.Hit(c.damage, c.options);

    EXPECT_EQ(empty, c.reportsEmpty);
    EXPECT_EQ(role.Hp(), c.hpAfter);
    EXPECT_EQ(role.IsDead, c.isDead) << "Hit leaves the ragdoll switch to the caller";
    EXPECT_EQ(feedback.sounds, c.sounds);
    EXPECT_EQ(control->hitActions, c.reacts ? 1 : 0);
    EXPECT_EQ(anim->GetTrigger("hit"), c.reacts);
    // A boss keeps its face even when it reacts, so the expectation below does not fit it.
    if (!c.isBoss) {
        EXPECT_EQ(ShownFace(role), c.reacts ? static_cast<int>(FaceEnum::Hit) : -2)
            << "faces are only switched by a reaction (all four show as built)";
    }
    EXPECT_EQ(feedback.shakes, c.shakes);
    EXPECT_EQ(feedback.hitEnemyDamage, c.countedDamage);
    // Stops the test on a length mismatch, so the loop cannot index past the end of either list.
    ASSERT_EQ(feedback.gold.size(), c.gold.size());
    for (std::size_t i = 0; i < c.gold.size(); ++i) {
        EXPECT_NEAR(feedback.gold[i], c.gold[i], 0.001f);
    }
    ASSERT_EQ(feedback.bossHp.size(), c.bossHp.size());
    for (std::size_t i = 0; i < c.bossHp.size(); ++i) {
        EXPECT_FLOAT_EQ(feedback.bossHp[i], c.bossHp[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoleBaseHitTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<HitCase>& info) { return info.param.name; });
