/*
 * Exercises a caster's starting state, the aim limits it gets from a weapon tag, and the clamping
 * of its upper body angle. The tests build a bare object with a single pivot through CasterOf,
 * call one setter and read the result back from the role or from the pivot's transform. The two
 * table-driven suites feed tags and angles through the same path.
 */
#include <cmath>
#include <limits>

#include "game/roles/CasterRole.h"
#include "game/roles/RoleFixture.h"

using rolestest::RoleFixture;

namespace {

class CasterRoleTest : public RoleFixture {
protected:
    // The object is inactive while its kind and pivot are filled in, so whatever runs on
    // activation finds both already set.
    CasterRole& CasterOf(EnemyType kind) {
        engine::GameObject* root = Scene().CreateObject("Caster");
        root->SetActive(false);
        auto* role = root->AddComponent<CasterRole>();
        role->EnemyType = kind;
        role->UpperTrans = Scene().CreateObject("Upper", root);
        root->SetActive(true);
        return *role;
    }
    // Brings the pivot's angle into the signed form the limits use: a reading of 320 becomes -40.
    static float UpperAngle(const CasterRole& role) {
        float angle = role.UpperTrans->GetTransform().LocalEulerZ();
        return angle > 180 ? angle - 360 : angle;
    }
};

struct TagCase {
    int tag;
    float min;
    float max;
};

class CasterRoleTagTest : public CasterRoleTest, public testing::WithParamInterface<TagCase> {};

struct AngleCase {
    float asked;
    float turned;
};

class CasterRoleAngleTest : public CasterRoleTest, public testing::WithParamInterface<AngleCase> {};

} // namespace

TEST_F(CasterRoleTest, ACasterIsMadeAliveWithTheSpearsLimitsWhateverItsKind) {
    // An enemy's own limits come from its kind's row when the waves make it.
    CasterRole& role = CasterOf(EnemyType::Axeman);
    EXPECT_FLOAT_EQ(role.MinEulerAngle, -40);
    EXPECT_FLOAT_EQ(role.MaxEulerAngle, 48);
    EXPECT_EQ(role.Hp(), 100);
    EXPECT_TRUE(role.IsFullHp());
    EXPECT_FALSE(role.IsDead);
    EXPECT_FALSE(role.IsPlayer) << "only the player's aiming marks it";
}

TEST_P(CasterRoleTagTest, TheWeaponFamilyGivesThePlayersLimits) {
    const TagCase& c = GetParam();
    CasterRole& role = CasterOf(EnemyType::Caster);
    role.SetMinMaxEulerAngle(c.tag);
    EXPECT_FLOAT_EQ(role.MinEulerAngle, c.min);
    EXPECT_FLOAT_EQ(role.MaxEulerAngle, c.max);
    EXPECT_TRUE(role.IsPlayer);
}

// Tags 0 and 7 expect the same range, so 7 stands for a tag without limits of its own.
INSTANTIATE_TEST_SUITE_P(Tags, CasterRoleTagTest,
                         testing::Values(TagCase{1, -40, 48}, TagCase{2, -100, -20}, TagCase{0, -78, 10},
                                         TagCase{7, -78, 10}));

TEST_P(CasterRoleAngleTest, TheUpperBodyTurnsWithinTheLimits) {
    const AngleCase& c = GetParam();
    CasterRole& role = CasterOf(EnemyType::Caster);
    role.SetUpperBodyAngle(c.asked);
    EXPECT_NEAR(UpperAngle(role), c.turned, 1e-4);
}

// The limits are the starting ones, -40 to 48. A full turn of -360 is clamped to -40, not wrapped
// round to 0.
INSTANTIATE_TEST_SUITE_P(Angles, CasterRoleAngleTest,
                         testing::Values(AngleCase{10, 10}, AngleCase{-360, -40}, AngleCase{100, 48},
                                         AngleCase{48, 48}, AngleCase{-40, -40}, AngleCase{-12.5f, -12.5f}));

TEST_F(CasterRoleTest, ADeadOrDegenerateAimLeavesTheArm) {
    CasterRole& role = CasterOf(EnemyType::Caster);
    role.SetUpperBodyAngle(20);
    role.SetUpperBodyAngle(std::numeric_limits<float>::quiet_NaN());
    // Infinity is ignored like NaN; clamping it would have moved the arm to 48.
    role.SetUpperBodyAngle(std::numeric_limits<float>::infinity());
    EXPECT_NEAR(UpperAngle(role), 20, 1e-4);
    role.SetStatus(true);
    // -30 lies inside the limits, so only the status set just before can keep the arm at 20.
    role.SetUpperBodyAngle(-30);
    EXPECT_NEAR(UpperAngle(role), 20, 1e-4);
}
