/*
 * Checks how template and sprite sources become two packages, and what is reported when they
 * cannot. Most tests hand the packer JSON literals held in memory, run Pack, and then read either
 * its error list or the packed JSON. The round trip goes on from there: it parses the packed text,
 * links the sprites and instantiates a template in a scene. The last test works on real folders,
 * from reading the sources to writing the packages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/assets/AssetPacker.h"
#include "engine/assets/PackageFiles.h"
#include "engine/assets/TemplatePackage.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/assets/TemplateTestTypes.h"
#include "tests/engine/core/EngineFixture.h"

using assettest::Sample;
using engine::AssetJson;
using engine::AssetPacker;
using engine::PackSources;

namespace {

// Takes each template's name from its file name, so "UI/Bad.json" becomes Bad, as the expected
// messages assume. A sprite file is always added, by default one that defines no sprites. A
// literal that is not valid JSON throws here, before any packing.
PackSources Sources(std::vector<std::pair<std::string, const char*>> templates, const char* sprites = "{}") {
    PackSources sources;
    for (const auto& [path, json] : templates) {
        std::string stem = std::filesystem::path(path).stem().string();
        sources.templates.push_back({stem, path, engine::SourceJson::parse(json)});
    }
    sources.sprites.push_back({"Icons.json", AssetJson::parse(sprites)});
    return sources;
}

// Coin2 has no shapes but is still a known sprite name; Coin3, used below, is not.
const char* const Coins = R"({"Coin1": {"shapes": [{"kind": "circle", "points": [[0, 0]], "radius": 10,
                                                    "fill": "#ffd700"}]},
                              "Coin2": {"shapes": []}})";

// Ignores the result of Pack because the errors are what the caller wants. They are returned by
// value, since the packer ends with this function.
std::vector<std::string> PackErrors(const PackSources& sources) {
    AssetPacker packer(assettest::TestRegistry());
    packer.Pack(sources);
    return packer.Errors();
}

// Looks for a part of a message, so the expected text need not be the whole error, nor the only
// one.
bool HasError(const std::vector<std::string>& errors, const std::string& text) {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& error) { return error.find(text) != std::string::npos; });
}

} // namespace

TEST(AssetPackerTest, EachPackingErrorNamesItsTemplate) {
    struct Case {
        const char* what;
        PackSources sources;
        const char* expected;
    };
    // In the messages "." is the root node, and other nodes go by their path. The misspelt names
    // are intended. In the bad reference the child is called Btn while the field asks for Button.
    // For the broken override, Rig is valid by itself: its Target is lost only when Bad removes
    // Arm, so references have to be checked on the merged tree. In the undeclared tag case,
    // likewise, only the override's tag is wrong, and the error belongs to Bad and not to its
    // base.
    const Case cases[] = {
        {"unknown type", Sources({{"UI/Bad.json", R"({"root": {"components": [{"type": "Spinner"}]}})"}}),
         "template Bad: node .: unknown component type \"Spinner\""},
        {"unknown field",
         Sources({{"UI/Bad.json", R"({"root": {"components": [{"type": "Sample", "Cuont": 1}]}})"}}),
         "template Bad: node .: component Sample: unknown field Cuont"},
        {"bad reference",
         Sources({{"UI/Bad.json",
                   R"({"root": {"children": [{"name": "Btn"}],
                                "components": [{"type": "Sample", "Target": "Button"}]}})"}}),
         "template Bad: node .: component Sample: field Target: no node at path \"Button\""},
        {"reference broken by an override",
         Sources({{"Base/Rig.json", R"({"root": {"children": [{"name": "Arm"}],
                                                  "components": [{"type": "Sample", "Target": "Arm"}]}})"},
                  {"Enemy/Bad.json", R"({"base": "Rig", "overrides": {"Arm": {"remove": true}}})"}}),
         "template Bad: node .: component Sample: field Target: no node at path \"Arm\""},
        {"undeclared tag",
         Sources({{"Base/Rig.json", R"({"root": {"children": [{"name": "Arm", "tag": "Enemy"}]}})"},
                  {"Enemy/Bad.json", R"({"base": "Rig", "overrides": {"Arm": {"tag": "Enemey"}}})"}}),
         "template Bad: node Arm: tag: no tag named \"Enemey\""},
        {"missing base", Sources({{"Enemy/Bad.json", R"({"base": "Humanoid"})"}}),
         "template Bad: base template Humanoid does not exist"},
        {"cycle of bases",
         Sources({{"Enemy/Bad.json", R"({"base": "Worse"})"}, {"Enemy/Worse.json", R"({"base": "Bad"})"}}),
         "template Bad: cycle of base templates: Bad -> Worse -> Bad"},
        {"unknown sprite",
         Sources({{"UI/Bad.json",
                   R"({"root": {"components": [{"type": "SpriteRenderer", "Sprite": "Coin3"}]}})"}},
                 Coins),
         "template Bad: node .: component SpriteRenderer: field Sprite: no sprite named Coin3"},
        {"two files of a name",
         Sources({{"UI/Bad.json", R"({"root": {}})"}, {"Other/Bad.json", R"({"root": {}})"}}),
         "template Bad: two files, UI/Bad.json and Other/Bad.json"},
        {"bad sprite", Sources({}, R"({"Gem": {"shapes": [{"kind": "star"}]}})"),
         "sprite file Icons.json: sprite Gem: shape 0: kind: expected polygon, circle, capsule or polyline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors = PackErrors(c.sources);
        // The empty check guards front(), which may not be called on an empty vector.
        EXPECT_TRUE(HasError(errors, c.expected)) << (errors.empty() ? "no error" : errors.front());
    }
}

TEST(AssetPackerTest, EveryTemplateTheGameAsksForMustBeThereAtItsPath) {
    AssetPacker packer(assettest::TestRegistry());
    // The requirements are given before Pack, which checks them along with the sources. Each entry
    // stands for one outcome: Bg1 is in place, Boss999 is absent, Guide lies in another folder,
    // and Shield1 is in place but has an unknown key.
    packer.Require({{"Bg1", "Bg/Bg1.json"},
                    {"Boss999", "Boss/Boss999.json"},
                    {"Guide", "Other/Guide.json"},
                    {"Shield1", "Shield/Shield1.json"}});
    EXPECT_FALSE(packer.Pack(Sources({{"Bg/Bg1.json", R"({"root": {}})"},
                                      {"UI/Guide.json", R"({"root": {}})"},
                                      {"Shield/Shield1.json", R"({"root": {"colour": 1}})"}})));
    // The whole list is compared, so Bg1 must cause no error and Shield1 must not be called
    // missing as well.
    EXPECT_EQ(packer.Errors(), (std::vector<std::string>{
                                   "template Boss999: missing; the game loads it from Boss/Boss999.json",
                                   "template Guide: expected at Other/Guide.json, found at UI/Guide.json",
                                   "template Shield1: node .: unknown key \"colour\"",
                               }))
        << "a template that is there but broken is reported for what is wrong with it";
}

TEST(AssetPackerTest, APackageListsEveryTemplateWithItsPathAndPlaceholderFlag) {
    AssetPacker packer(assettest::TestRegistry());
    // The message is built only if the assertion fails; then Pack has returned false and an error
    // is expected to be there for front().
    ASSERT_TRUE(packer.Pack(Sources(
        {{"Bg/Bg1.json", R"({"root": {}})"}, {"Boss/Boss999.json", R"({"placeholder": true, "root": {}})"}})))
        << packer.Errors().front();
    // The catalogue is read from the package text alone, without a component registry.
    std::vector<engine::TemplatePackage::Entry> entries =
        engine::TemplatePackage::ReadCatalogue(packer.TemplatePackageJson().dump());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Bg1");
    EXPECT_EQ(entries[0].path, "Bg/Bg1.json");
    // Bg1's source does not mention the flag, so leaving it out means false.
    EXPECT_FALSE(entries[0].placeholder);
    EXPECT_EQ(entries[1].name, "Boss999");
    EXPECT_TRUE(entries[1].placeholder);
    EXPECT_EQ(packer.PlaceholderCount(), 1u);
}

TEST(AssetPackerTest, PackingDoesNotDependOnTheOrderTheFilesWereFound) {
    // Two is based on One. After the reversal it comes before its base, so the packer may not
    // expect bases first.
    std::vector<std::pair<std::string, const char*>> files = {{"A/One.json", R"({"root": {"tag": "Enemy"}})"},
                                                              {"B/Two.json", R"({"base": "One"})"},
                                                              {"C/Three.json", R"({"root": {}})"}};
    AssetPacker forward(assettest::TestRegistry());
    ASSERT_TRUE(forward.Pack(Sources(files, Coins)));
    std::reverse(files.begin(), files.end());
    AssetPacker backward(assettest::TestRegistry());
    ASSERT_TRUE(backward.Pack(Sources(files, Coins)));
    // Comparing the dumped text also covers the order in which entries are written.
    EXPECT_EQ(forward.TemplatePackageJson().dump(), backward.TemplatePackageJson().dump());
    EXPECT_EQ(forward.SpritePackageJson().dump(), backward.SpritePackageJson().dump());
}

// Unlike the tests above, this one needs the scene that the engine fixture provides.
class AssetPackerRoundTripTest : public enginetest::EngineFixture {};

TEST_F(AssetPackerRoundTripTest, APackedTemplateReadsBackAndInstantiatesWithItsOverridesAndSprites) {
    AssetPacker packer(assettest::TestRegistry());
    // GoldBadge changes its base in three ways: the root's existing renderer goes from Coin1 to
    // Coin2, the root gains a Sample that refers to Label, and Label gets a position.
    ASSERT_TRUE(packer.Pack(Sources(
        {{"Base/Badge.json", R"({"root": {"components": [{"type": "SpriteRenderer", "Sprite": "Coin1"}],
                                          "children": [{"name": "Label"}]}})"},
         {"UI/GoldBadge.json", R"({"base": "Badge", "overrides": {
             ".": {"components": [{"type": "SpriteRenderer", "Sprite": "Coin2"},
                                  {"type": "Sample", "Count": 5, "Target": "Label"}]},
             "Label": {"position": [0, -30]}}})"}},
        Coins)));

    // Both packages pass through text, as they would through a file, so anything lost in writing
    // shows up here.
    engine::TemplatePackage templates =
        engine::TemplatePackage::Parse(packer.TemplatePackageJson().dump(), assettest::TestRegistry());
    engine::SpritePackage sprites = engine::SpritePackage::Parse(packer.SpritePackageJson().dump());
    // Linking comes before Instantiate, because the new renderer is expected to hold the sprite
    // object of this package and not just its name.
    templates.LinkSprites(sprites);

    const engine::Template* badge = templates.Find("GoldBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Path(), "UI/GoldBadge.json");
    engine::GameObject* root = badge->Instantiate(GetScene());
    // Neither source names the root node, so it takes the name of the template.
    EXPECT_EQ(root->Name(), "GoldBadge");
    EXPECT_EQ(root->GetComponent<engine::SpriteRenderer>()->Sprite(), sprites.Find("Coin2"));
    auto* sample = root->GetComponent<Sample>();
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->Count, 5);
    // The path in the source must have become a reference to the Label of this very instance.
    EXPECT_EQ(sample->Target.Get(), root->Find("Label"));
    // A position of two numbers leaves z at 0.
    EXPECT_EQ(root->Find("Label")->GetTransform().LocalPosition(), engine::Vec3(0, -30, 0));
    EXPECT_EQ(templates.Find("Missing"), nullptr);
}

TEST(AssetPackerFilesTest, ReadsNestedFoldersAndReportsFilesThatAreNotJson) {
    // The process id keeps test runs at the same time out of each other's folder.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("spearfight-packer-" + std::to_string(getpid()));
    // Clears what an earlier run with the same id may have left.
    std::filesystem::remove_all(root);
    auto write = [](const std::filesystem::path& file, const char* text) {
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the sources are read.
        std::ofstream(file) << text;
    };
    write(root / "Templates/Weapon/Enemy/Arrow.json", R"({"root": {}})");
    write(root / "Templates/UI/Broken.json", R"({"root": )");
    // A file without the .json ending must be passed over without an error.
    write(root / "Templates/README.md", "not a template");
    write(root / "Sprites/Icons.json", Coins);

    PackSources sources = AssetPacker::ReadSources(root / "Templates", root / "Sprites");
    ASSERT_EQ(sources.templates.size(), 1u);
    EXPECT_EQ(sources.templates[0].name, "Arrow");
    // The path is relative to the templates folder and keeps the nested folders; the name is the
    // file name alone.
    EXPECT_EQ(sources.templates[0].path, "Weapon/Enemy/Arrow.json");
    ASSERT_EQ(sources.errors.size(), 1u);
    // The broken file yields no template, only an error with its name and path.
    EXPECT_NE(sources.errors[0].find("template Broken (UI/Broken.json)"), std::string::npos);

    AssetPacker packer(assettest::TestRegistry());
    EXPECT_FALSE(packer.Pack(sources)) << "a file that does not parse fails the packing";
    // With the read error cleared, nothing else stands in the way. The same packer is used again,
    // so its failed attempt must not spoil the next one.
    sources.errors.clear();
    ASSERT_TRUE(packer.Pack(sources));
    // The test never creates this folder; Write has to.
    packer.Write(root / "out");
    EXPECT_TRUE(std::filesystem::exists(root / "out" / engine::PackageFiles::TemplatePackageName));
    EXPECT_TRUE(std::filesystem::exists(root / "out" / engine::PackageFiles::SpritePackageName));
    std::filesystem::remove_all(root);
}
