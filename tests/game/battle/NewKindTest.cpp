/*
 * Adds an enemy of type 90 to the game from a fixture folder and checks that table rows and a
 * template are enough to make it work. The fixture's templates are merged with the shipped ones,
 * packed by AssetPacker and compiled once, and each resource loader is then built on that shared
 * result. SetUp installs the loader factory and writes the tables before a test starts the game.
 * The tests compare the new kind with the Axeman in angles, projectile, flight and grouping, and
 * look at a boss of that kind.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/assets/AssetPacker.h"
#include "engine/assets/PackageFiles.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/KindTableCheck.h"
#include "game/battle/WaveFixture.h"
#include "game/data/EnemyKindTable.h"
#include "game/weapons/CachedPackageLoader.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponSpearRotate.h"

namespace {

// The folders come from macros that the build has to define, so the tests do not depend on the
// working directory.
const std::filesystem::path FixtureFolder = std::filesystem::path(SPEARFIGHT_TEST_FIXTURE_DIR) / "TestKind";
const std::filesystem::path AssetFolder = SPEARFIGHT_ASSET_DIR;
// Cast from the number, so the new kind needs no enumerator. It has to agree with the type number
// in the tables written below.
constexpr auto TestKind = static_cast<EnemyType>(90);

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so a wrong path shows up only in the checks that use the text.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The shipped kinds with the fixture's rows after them.
std::string KindsWithFixture() {
    // Nothing is put between the two texts, so the shipped file has to end with a line break;
    // otherwise the fixture's first row would run into the last shipped one.
    return ReadText(AssetFolder / "Config/Enemy/kinds.txt") + ReadText(FixtureFolder / "kinds.txt");
}

// The shipped templates and sprites with the fixture's templates, packed by the packer as the build packs
// them; once per test run.
const engine::AssetPacker& FixturePacker() {
    // A static filled by a lambda, because packing takes several steps and the result must stay
    // constant afterwards. Packing errors are not looked at here; SetUp asserts that there are
    // none.
    static const engine::AssetPacker packer = [] {
        engine::PackSources sources =
            engine::AssetPacker::ReadSources(AssetFolder / "Templates", AssetFolder / "Sprites");
        // The fixture has templates only.
        engine::PackSources fixture =
            engine::AssetPacker::ReadSources(FixtureFolder / "Templates", FixtureFolder / "Sprites");
        // Appended after the shipped templates. The fixture's sprites are not taken over, so its
        // templates have to make do with shipped ones.
        sources.templates.insert(sources.templates.end(), fixture.templates.begin(), fixture.templates.end());
        engine::AssetPacker packed(ComponentTypes::Shared());
        packed.Pack(sources);
        return packed;
    }();
    return packer;
}

// The packages of FixturePacker, compiled once.
const CachedPackageLoader::Packages& FixturePackages() {
    // The template package is turned into text and parsed again, so it takes the path through JSON
    // text. The sprites are built straight from the entry of that name.
    static const CachedPackageLoader::Packages compiled{
        engine::TemplatePackage::Parse(FixturePacker().TemplatePackageJson().dump(),
                                       ComponentTypes::Shared()),
        engine::SpritePackage::FromJson(FixturePacker().SpritePackageJson()["sprites"])};
    return compiled;
}

// The real game on the shipped packages and tables plus the fixture's kind, every enemy of the stream
// being of that kind.
class NewKindTest : public WaveFixture {
protected:
    void SetUp() override {
        WaveFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a broken package is
        // reported once and not as a string of missing objects.
        ASSERT_EQ(FixturePacker().Errors(), std::vector<std::string>{});
        // The factory makes a new loader each time it is called, while the costly compiled
        // packages behind the loaders are shared.
        ResArchiveManager::UseLoaderFactory(
            [] { return std::make_unique<CachedPackageLoader>(FixturePackages()); });
        UseEnemyTables("0,1\n", "1,90\n");
        WriteTable(std::string(EnemyKindTable::TableName), KindsWithFixture());
    }

    static RoleBase* Release(EnemyType type) {
        Waves().ReleaseEnemy(0, type);
        // Relies on the new role being appended to the living list before ReleaseEnemy returns.
        return LivingRoles().back();
    }
    // The projectile the role throws now.
    static engine::GameObject* Throw(RoleBase& role) {
        role.Attack(false, 60000);
        // The newest weapon is the last in the list. If Attack made nothing, this would return an
        // older weapon, which is why the test below compares the two results.
        return WeaponManager::Instance().WeaponList().back().Get();
    }
};

} // namespace

TEST(NewKind, PassesTheChecksOfTheBuildOnlyWithItsTemplate) {
    const KindTableCheck::Tables tables{ReadText(AssetFolder / "Config/projectile.txt"), KindsWithFixture()};
    EXPECT_EQ(KindTableCheck::Check(FixturePacker().TemplatePackageJson(), ComponentTypes::Shared(), tables),
              std::vector<std::string>{});

    // The built package lacks the fixture's template. The same tables that passed above must now
    // give exactly one error, which shows that the check really depends on the package.
    const engine::AssetJson built = engine::AssetJson::parse(
        ReadText(engine::PackageFiles::Directory() / engine::PackageFiles::TemplatePackageName));
    const std::vector<std::string> errors = KindTableCheck::Check(built, ComponentTypes::Shared(), tables);
    // Fatal, because the next check reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TestAxeman: unknown template 'EnemyTestAxeman'"), std::string::npos)
        << errors[0];
}

TEST_F(NewKindTest, IsMadeFromItsTemplateAndThrowsLikeTheAxeman) {
    Launch(2);
    RoleBase* made = Release(TestKind);
    RoleBase* axeman = Release(EnemyType::Axeman);
    EXPECT_EQ(made->GetGameObject().Name(), "EnemyTestAxeman");
    EXPECT_EQ(made->MinEulerAngle, axeman->MinEulerAngle);
    EXPECT_EQ(made->MaxEulerAngle, axeman->MaxEulerAngle);

    // Asked beyond the limits, both stop at the axeman's upper limit and throw the axeman's tumbling spear.
    made->SetUpperBodyAngle(120);
    axeman->SetUpperBodyAngle(120);
    RunFrames(1);
    engine::GameObject* ours = Throw(*made);
    engine::GameObject* theirs = Throw(*axeman);
    // Were the axeman to throw nothing, the end of the weapon list would still be our own spear,
    // and the comparisons below would match it with itself.
    ASSERT_NE(ours, theirs);
    EXPECT_EQ(ours->Name(), "axemanspear");
    EXPECT_EQ(theirs->Name(), "axemanspear");
    ASSERT_NE(ours->GetComponent<WeaponSpearRotate>(), nullptr);
    EXPECT_EQ(ours->GetComponent<WeaponSpearRotate>()->Role(), made);
    // The velocities are read after one physics step, taken by both spears together, so they
    // differ only if the throws themselves did.
    engine::PhysicsWorld::Get().Step();
    const engine::Vec2 ourFlight = ours->GetComponent<engine::Rigidbody2D>()->Velocity();
    const engine::Vec2 theirFlight = theirs->GetComponent<engine::Rigidbody2D>()->Velocity();
    EXPECT_NEAR(ourFlight.x, theirFlight.x, 1e-3);
    EXPECT_NEAR(ourFlight.y, theirFlight.y, 1e-3);
}

TEST_F(NewKindTest, ComesFourAtATimeOnFreeColumnsLikeAxemen) {
    StartLevel(2);
    for (int member = 1; member <= EnemyManager::GroupSize; ++member) {
        // Each member may take the group's spacing and a tenth of a second more. Asserting the
        // count every time shows that they arrive one by one and not all at once.
        RunUntilLivingChanges(EnemyManager::GroupSpacingSeconds + 0.1);
        ASSERT_EQ(Living(), member);
    }
    // A set drops repeated values, so it reaches four entries only if no two enemies share a
    // column.
    std::set<float> columns;
    for (RoleBase* role : LivingRoles()) {
        EXPECT_EQ(role->GetGameObject().Name(), "EnemyTestAxeman");
        columns.insert(role->GetTransform().LocalPosition().x);
    }
    EXPECT_EQ(columns.size(), 4u);
}

// The fixture's boss carries its apple shown, so only the boss's entry can hide it.
TEST_F(NewKindTest, ABossEntersWithItsAppleHiddenEvenWhenItsTemplateShowsIt) {
    WriteTable("Config/boss", "90,Fixture,500,1\n");
    StartLevel(2);
    // The boss is called in directly, without first fighting through the stream.
    EnemyManager::Instance().EnterBossStatus();
    RoleBase* boss = Boss();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->AppleObj);
    const engine::Template* source = ResArchiveManager::Instance()->GetTemplate("Boss90");
    ASSERT_NE(source, nullptr);
    // A second copy of the same template, which never goes through a boss's entry. Its apple is
    // active, so the hidden one below cannot be explained by the template.
    engine::GameObject* made = source->Instantiate(boss->GetGameObject().GetScene(), nullptr);
    ASSERT_TRUE(made->GetComponent<RoleBase>()->AppleObj->ActiveSelf()) << "the fixture shows its apple";

    EXPECT_FALSE(boss->AppleObj->ActiveSelf());
}
