#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/PackageFiles.h"
#include "game/battle/KindTableCheck.h"
#include "game/boot/ComponentTypes.h"

namespace {

// A few small templates as the packer writes them, enough for every rule of the check.
const engine::AssetJson& SmallPackage() {
    static const engine::AssetJson package = engine::AssetJson::parse(R"({"format": 1, "templates": {
        "Spear": {"root": {"components": [{"type": "Rigidbody2D", "Mass": 1, "GravityScale": 3},
                                          {"type": "WeaponSpear"}]}},
        "Axe": {"root": {"components": [{"type": "Rigidbody2D"}, {"type": "WeaponSpearRotate"}]}},
        "Ball": {"root": {"children": [{"name": "Body", "components": [{"type": "Rigidbody2D"}]}]}},
        "Weightless": {"root": {"components": [{"type": "Rigidbody2D", "Mass": 0}]}},
        "Rising": {"root": {"components": [{"type": "Rigidbody2D", "GravityScale": -1}]}},
        "Picture": {"root": {"components": [{"type": "SpriteRenderer"}]}}
    }})");
    return package;
}

std::vector<std::string> CheckProjectiles(const std::string& rows) {
    return KindTableCheck::Check(SmallPackage(), ComponentTypes::Shared(), {rows});
}

struct ProjectileCase {
    const char* rows;
    const char* error;
};

class ProjectileRowTest : public testing::TestWithParam<ProjectileCase> {};

} // namespace

TEST(KindTableCheck, ShippedTablesHoldAgainstTheBuiltPackage) {
    std::ifstream file(engine::PackageFiles::Directory() / engine::PackageFiles::TemplatePackageName);
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const engine::AssetJson package = engine::AssetJson::parse(text.str());
    EXPECT_EQ(KindTableCheck::CheckShipped(package, ComponentTypes::Shared()), std::vector<std::string>{});
}

TEST(KindTableCheck, SpearsMayTumbleAndBodiesMaySitBelowTheRoot) {
    EXPECT_EQ(CheckProjectiles("-- Template,Name,HandScale,Launch\nSpear,spear,1,Spear\nAxe,axe,1,Spear\n"
                               "Ball,ball,0,Forward\n"),
              std::vector<std::string>{});
}

TEST_P(ProjectileRowTest, ABadRowIsNamedWithItsValue) {
    const ProjectileCase& c = GetParam();
    EXPECT_EQ(CheckProjectiles(c.rows), std::vector<std::string>{c.error});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProjectileRowTest,
    testing::Values(
        ProjectileCase{"-- header\nSpaer,spear,1,Spear\n",
                       "table Config/projectile line 2: unknown template 'Spaer'"},
        ProjectileCase{"Ball,ball,1,Sideways\n",
                       "table Config/projectile line 1: field 4 \"Sideways\" is not one "
                       "of Spear, Forward, Backward, Left, None"},
        ProjectileCase{"Ball,ball,2,Forward\n",
                       "table Config/projectile line 1: field 3 \"2\" is not 1 or 0"},
        ProjectileCase{"Ball,ball,1\n", "table Config/projectile line 1: field 4 missing (3 fields)"},
        ProjectileCase{
            "Ball,ball,1,Spear\n",
            "table Config/projectile line 1: 'Ball' is launched as a spear but has no WeaponSpear"},
        ProjectileCase{"Weightless,w,1,Forward\n",
                       "table Config/projectile line 1: Invalid mass on 'Weightless'"},
        ProjectileCase{"Rising,r,1,Forward\n",
                       "table Config/projectile line 1: Invalid gravity scale on 'Rising'"},
        ProjectileCase{"Picture,p,1,None\n", "table Config/projectile line 1: 'Picture' has no Rigidbody2D"},
        ProjectileCase{"Ball,a,1,Forward\nBall,b,1,Forward\n",
                       "table Config/projectile line 2: a second row for 'Ball'"}));
