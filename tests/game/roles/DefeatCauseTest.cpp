#include <gtest/gtest.h>

#include "game/roles/DefeatCause.h"

namespace {

// A projectile whose thrower is gone is named alone, with the article its name takes.
TEST(DefeatCauseTest, AProjectileWithoutThrowerTakesItsArticle) {
    const struct {
        const char* weapon;
        const char* expected;
    } cases[] = {
        {"axemanspear", "killed by an axemanspear"},
        {"Arrow", "killed by an Arrow"},
        {"grenade", "killed by a grenade"},
        {"fire", "killed by a fire"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DefeatCause::Describe(nullptr, c.weapon), c.expected) << c.weapon;
    }
}

} // namespace
