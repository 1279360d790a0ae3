#include <ostream>
#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "game/weapons/WeaponFixture.h"

using engine::Vec3;

namespace {

// Flown for real at 8000 units/s, level with the trunk: in the physics step that reaches the target the
// projectile touches a piece in front of (or behind) the trunk and the trunk itself, and the trunk was made
// first, so the engine delivers its contact first. A grenade blows up on a shield as on the trunk, so its
// order shows with the player's weapon in front: sent back, it never reaches the trunk.
enum class ProjectileKind { Bullet, Arrow, Grenade, EnemySpear, PlayerSpear };

struct OrderCase {
    const char* name;
    ProjectileKind kind;
    // The piece: "Shield" (a worn shield) or "Weapon" (the player's weapon in flight).
    const char* piece;
    // Its place across the trunk, in the rig's units: negative is in front.
    float pieceX;
    bool pieceTaken;
};

void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

class ContactOrderTest : public WeaponFixture, public testing::WithParamInterface<OrderCase> {
protected:
    static constexpr float Force = 400000;
    static constexpr Vec3 From = {-600, 0, 0};

    engine::GameObject* Launch(ProjectileKind kind) {
        switch (kind) {
        case ProjectileKind::Bullet:
            return Weapons().CreateProjectile("GunBullet", *Hand(From, 180), Force, false, nullptr);
        case ProjectileKind::Arrow:
            return Weapons().CreateProjectile("Arrow", *Hand(From, 180), Force, false, nullptr);
        case ProjectileKind::Grenade:
            return Weapons().CreateProjectile("Grenade", *Hand(From), Force, false, nullptr);
        case ProjectileKind::EnemySpear:
            return Weapons().CreateSpear(*Hand(From), Force, false, nullptr, -1);
        case ProjectileKind::PlayerSpear:
            return Weapons().CreateSpear(*Hand(From), Force, true, nullptr, 1);
        }
        return nullptr;
    }
};

TEST_P(ContactOrderTest, OfTwoCollidersMetInOneStepTheNearerAlongThePathIsTakenAndOnlyOneHits) {
    const OrderCase& c = GetParam();
    TestRig target = Rig("Target", {0, 0, 0});
    target.role->SetHp(1000);
    auto* pieceBox = Part<engine::BoxCollider2D>(target.root, c.piece, c.piece, {c.pieceX, 0, 0}, false);
    pieceBox->SetSize({10, 100});
    auto* shield = pieceBox->GetGameObject().AddComponent<TestEquipment>();
    engine::GameObject* projectile = Launch(c.kind);
    ASSERT_NE(projectile, nullptr);
    auto* body = projectile->GetComponent<engine::Rigidbody2D>();

    RunFrames(2);
    ASSERT_GT(body->Velocity().x, 7000) << "it flies to the right";
    RunFrames(10);

    const bool isClash = std::string(c.piece) == "Weapon";
    const bool trunkHit = target.role->Hp() < 1000;
    EXPECT_EQ(trunkHit, !c.pieceTaken);
    if (isClash) {
        EXPECT_EQ(feedback.Count("spark"), c.pieceTaken ? 1 : 0) << "sent back by the weapon";
    } else {
        EXPECT_EQ(shield->blows.size(), c.pieceTaken ? 1u : 0u);
        EXPECT_EQ(target.control->hitActions, 1) << "a shield blow or a body hit, never both";
    }
    EXPECT_LE(feedback.Matching("hp:").size(), 1u) << "one projectile, one hit";
}

INSTANTIATE_TEST_SUITE_P(
    InFrontOrBehind, ContactOrderTest,
    testing::Values(OrderCase{"BulletShieldInFront", ProjectileKind::Bullet, "Shield", -40, true},
                    OrderCase{"BulletShieldBehind", ProjectileKind::Bullet, "Shield", 40, false},
                    OrderCase{"BulletWeaponInFront", ProjectileKind::Bullet, "Weapon", -40, true},
                    OrderCase{"ArrowShieldInFront", ProjectileKind::Arrow, "Shield", -40, true},
                    OrderCase{"ArrowShieldBehind", ProjectileKind::Arrow, "Shield", 40, false},
                    OrderCase{"ArrowWeaponInFront", ProjectileKind::Arrow, "Weapon", -40, true},
                    OrderCase{"GrenadeWeaponInFront", ProjectileKind::Grenade, "Weapon", -40, true},
                    OrderCase{"GrenadeWeaponBehind", ProjectileKind::Grenade, "Weapon", 40, false},
                    OrderCase{"EnemySpearShieldInFront", ProjectileKind::EnemySpear, "Shield", -40, true},
                    OrderCase{"EnemySpearShieldBehind", ProjectileKind::EnemySpear, "Shield", 40, false},
                    OrderCase{"PlayerSpearShieldInFront", ProjectileKind::PlayerSpear, "Shield", -40, true},
                    OrderCase{"PlayerSpearShieldBehind", ProjectileKind::PlayerSpear, "Shield", 40, false}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

} // namespace
