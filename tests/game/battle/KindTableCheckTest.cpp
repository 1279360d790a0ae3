/*
 * Feeds KindTableCheck projectile and kind tables as plain text, together with a package of
 * templates, and compares the whole list of errors it returns with the expected one. Most tests
 * use a small package held in memory. Two helpers put the rows under test into one table and a
 * known good row into the other, so an error can come only from the tested rows. The parameterised
 * cases break one rule at a time and expect a single error, while the accepting tests expect an
 * empty list. One test reads the built package from disk instead and checks the shipped tables
 * against it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/PackageFiles.h"
#include "engine/assets/TableReader.h"
#include "engine/core/Log.h"
#include "game/battle/KindTableCheck.h"
#include "game/boot/ComponentTypes.h"
#include "game/data/EnemyKindTable.h"
#include "game/data/ProjectileTable.h"

namespace {

// A few small templates as the packer writes them, enough for every rule of the check.
const engine::AssetJson& SmallPackage() {
    // Parsed on the first call and then shared by the tests, so it must stay constant. The
    // templates differ in one respect each: Ball keeps its body on a child, Weightless has mass 0,
    // Rising has negative gravity and Picture has no body at all. Archer is the one template with
    // a role, a controller and a child that a kind row can name. Renaming a part here changes
    // which error a case below gets.
    static const engine::AssetJson package = engine::AssetJson::parse(R"({"format": 1, "templates": {
        "Spear": {"root": {"components": [{"type": "Rigidbody2D", "Mass": 1, "GravityScale": 3},
                                          {"type": "WeaponSpear"}]}},
        "Axe": {"root": {"components": [{"type": "Rigidbody2D"}, {"type": "WeaponSpearRotate"}]}},
        "Ball": {"root": {"children": [{"name": "Body", "components": [{"type": "Rigidbody2D"}]}]}},
        "Weightless": {"root": {"components": [{"type": "Rigidbody2D", "Mass": 0}]}},
        "Rising": {"root": {"components": [{"type": "Rigidbody2D", "GravityScale": -1}]}},
        "Picture": {"root": {"components": [{"type": "SpriteRenderer"}]}},
        "Archer": {"root": {"components": [{"type": "CasterRole"}, {"type": "EnemyStandControl"}],
                            "children": [{"name": "Bow"}]}}
    }})");
    return package;
}

// The fields are template, name, hand scale (1 or 0) and launch. The kind rows below throw this
// projectile by its template name.
constexpr const char* SpearRow = "Spear,spear,1,Spear\n";
constexpr const char* ArcherRow =
    "1,Archer,Archer,CasterRole,EnemyStandControl,Spear,-40,48,0,Column,Loose,Helmet,1,-\n";

// The rows, then the spear the archer throws.
std::vector<std::string> CheckProjectiles(const std::string& rows) {
    // The tested rows come first, so their line numbers count from 1 whatever follows. The spear
    // row must stay in the table, or the archer's row would add an error about an unknown
    // projectile to each expected list.
    return KindTableCheck::Check(SmallPackage(), ComponentTypes::Shared(), {rows + SpearRow, ArcherRow});
}

// The rows are the entire kind table here, so a caller has to include the archer's row itself
// unless it wants the error about the missing type 1.
std::vector<std::string> CheckKinds(const std::string& rows) {
    return KindTableCheck::Check(SmallPackage(), ComponentTypes::Shared(), {SpearRow, rows});
}

// The error as the check words it: the table named with its file, then what follows (" line 2: ...").
std::string Located(std::string_view table, std::string_view rest) {
    // The table's description comes from the reader itself, so the cases hold only the part after
    // it. That part brings its own leading space or colon, because nothing is put in between.
    return engine::TableReader::Describe(table) + std::string(rest);
}

// Holds a whole piece of table text, not a single row, since one case needs a header line and
// another needs two rows for the same template.
struct ProjectileCase {
    const char* rows;
    const char* error; // after the table and its file
};

class ProjectileRowTest : public testing::TestWithParam<ProjectileCase> {};

// Holds one row only; the test puts the archer's row in front of it.
struct KindCase {
    const char* row;
    const char* error; // after the table and its file
};

class KindRowTest : public testing::TestWithParam<KindCase> {};

} // namespace

TEST(KindTableCheck, ShippedTablesHoldAgainstTheBuiltPackage) {
    // Stopping here when the file cannot be opened keeps the parser from being handed empty text,
    // which would hide the real cause.
    std::ifstream file(engine::PackageFiles::Directory() / engine::PackageFiles::TemplatePackageName);
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const engine::AssetJson package = engine::AssetJson::parse(text.str());
    // Comparing with an empty list, instead of asking whether the result is empty, makes a failure
    // print the errors themselves.
    EXPECT_EQ(KindTableCheck::CheckShipped(package, ComponentTypes::Shared()), std::vector<std::string>{});
}

TEST(KindTableCheck, SpearsMayTumbleAndBodiesMaySitBelowTheRoot) {
    // Axe has WeaponSpearRotate and no WeaponSpear, yet Spear is an allowed launch for it. Ball
    // passes although its Rigidbody2D is on the child Body. The line starting with two dashes is a
    // header and must not be read as a row.
    EXPECT_EQ(CheckProjectiles("-- Template,Name,HandScale,Launch\nAxe,axe,1,Spear\nBall,ball,0,Forward\n"),
              std::vector<std::string>{});
}

TEST_P(ProjectileRowTest, ABadRowIsNamedWithItsValue) {
    const ProjectileCase& c = GetParam();
    // The full list is compared, so a bad row must give its one error and no further ones that
    // follow from it.
    EXPECT_EQ(CheckProjectiles(c.rows),
              std::vector<std::string>{Located(ProjectileTable::TableName, c.error)});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProjectileRowTest,
    testing::Values(ProjectileCase{"-- header\nSpaer,spear,1,Spear\n", " line 2: unknown template 'Spaer'"},
                    ProjectileCase{"Ball,ball,1,Sideways\n", " line 1: field 4 \"Sideways\" is not one "
                                                             "of Spear, Forward, Backward, Left, None"},
                    ProjectileCase{"Ball,ball,2,Forward\n", " line 1: field 3 \"2\" is not 1 or 0"},
                    ProjectileCase{"Ball,ball,1\n", " line 1: field 4 missing (3 fields)"},
                    ProjectileCase{"Ball,ball,1,Spear\n",
                                   " line 1: 'Ball' is launched as a spear but has no WeaponSpear"},
                    ProjectileCase{"Weightless,w,1,Forward\n", " line 1: Invalid mass on 'Weightless'"},
                    ProjectileCase{"Rising,r,1,Forward\n", " line 1: Invalid gravity scale on 'Rising'"},
                    ProjectileCase{"Picture,p,1,None\n", " line 1: 'Picture' has no Rigidbody2D"},
                    ProjectileCase{"Ball,a,1,Forward\nBall,b,1,Forward\n",
                                   " line 2: a second row for 'Ball'"}));

// Type 90 reuses the archer's template under another name, with its own angles, and hides the
// child Bow, which that template does have. The row's name need not match the template's.
TEST(KindTableCheck, AKindOfItsOwnIsARowOverATemplateThatHasItsParts) {
    EXPECT_EQ(
        CheckKinds(std::string(ArcherRow) +
                   "90,Marksboy,Archer,CasterRole,EnemyStandControl,Spear,-10,78,1,Rows,Held,-,0,Bow\n"),
        std::vector<std::string>{});
}

TEST(KindTableCheck, TheFallbackKindMustHaveARow) {
    // The row for type 2 is valid in itself, so the missing type 1 is the only error. It concerns
    // the table as a whole and therefore carries no line number.
    EXPECT_EQ(CheckKinds("2,Caster,Archer,CasterRole,EnemyStandControl,Spear,-40,48,0,Column,-,-,0,-\n"),
              std::vector<std::string>{
                  Located(EnemyKindTable::TableName,
                          ": no row for type 1 (Archer), which makes every type without a row")});
}

// Each row follows the archer's row (line 1), so its errors are on line 2.
TEST_P(KindRowTest, ABadRowIsNamedWithItsValue) {
    const KindCase& c = GetParam();
    // The log is shared by the tests in the process. Without clearing it, a line logged by an
    // earlier test could fail the search below.
    engine::Log::ClearRecent();
    EXPECT_EQ(CheckKinds(std::string(ArcherRow) + c.row),
              std::vector<std::string>{Located(EnemyKindTable::TableName, c.error)});
    // The check's own list is the one report: the table reader does not log the row as well.
    EXPECT_EQ(engine::Log::Recent().find("line 2"), std::string::npos) << engine::Log::Recent();
}

// An unknown class and a known class of the wrong sort get different errors, and ZombieControl is
// a real controller that the Archer template merely lacks. The angle case has 50 above 48, and the
// short row drops its last dash, leaving 13 fields. Type 22 already has a name, so its row must
// use that name, whereas the unnamed type 90 may be called X.
INSTANTIATE_TEST_SUITE_P(
    Rows, KindRowTest,
    testing::Values(KindCase{"90,X,Archr,CasterRole,EnemyStandControl,Spear,-40,48,0,Column,-,-,0,-\n",
                             " line 2: X: unknown template 'Archr'"},
                    KindCase{"90,X,Archer,BowmanRole,EnemyStandControl,Spear,-40,48,0,Column,-,-,0,-\n",
                             " line 2: X: unknown role class 'BowmanRole'"},
                    KindCase{
                        "90,X,Archer,EnemyStandControl,EnemyStandControl,Spear,-40,48,0,Column,-,-,0,-\n",
                        " line 2: X: 'EnemyStandControl' is not a role class"},
                    KindCase{"90,X,Archer,CasterRole,BowmanControl,Spear,-40,48,0,Column,-,-,0,-\n",
                             " line 2: X: unknown controller 'BowmanControl'"},
                    KindCase{"90,X,Archer,CasterRole,CasterRole,Spear,-40,48,0,Column,-,-,0,-\n",
                             " line 2: X: 'CasterRole' is not a controller"},
                    KindCase{"90,X,Archer,CasterRole,ZombieControl,Spear,-40,48,0,Column,-,-,0,-\n",
                             " line 2: X: template 'Archer' has no ZombieControl on its root"},
                    KindCase{"90,X,Archer,CasterRole,EnemyStandControl,Arrow,-40,48,0,Column,-,-,0,-\n",
                             " line 2: X: unknown projectile 'Arrow' (no row in Config/projectile)"},
                    KindCase{"90,X,Archer,CasterRole,EnemyStandControl,Spear,-40,48,0,Column,-,-,0,Quiver\n",
                             " line 2: X: template 'Archer' has no child 'Quiver' to hide"},
                    KindCase{"90,X,Archer,CasterRole,EnemyStandControl,Spear,-40,48,0,Sideways,-,-,0,-\n",
                             " line 2: field 10 \"Sideways\" is not one of Column, WalkIn, "
                             "WalkInAnyHeight, Rows, Guard"},
                    KindCase{"90,X,Archer,CasterRole,EnemyStandControl,Spear,50,48,0,Column,-,-,0,-\n",
                             " line 2: MinAngle 50 above MaxAngle 48"},
                    KindCase{"90,X,Archer,CasterRole,EnemyStandControl,Spear,-40,48,0,Column,-,-,0\n",
                             " line 2: field 14 missing (13 fields)"},
                    KindCase{"1,Archer,Archer,CasterRole,EnemyStandControl,Spear,-40,48,0,Column,-,-,0,-\n",
                             " line 2: Archer: a second row for type 1"},
                    KindCase{"22,Axman,Archer,CasterRole,EnemyStandControl,Spear,-10,78,1,Column,-,-,0,-\n",
                             " line 2: Axman: type 22 is Axeman"}));
