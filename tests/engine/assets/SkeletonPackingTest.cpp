/*
 * Checks the packer's handling of skeletons: a valid one lands in the sprite package, a faulty one
 * is reported with its file, and files are found in their own folder below the sprites. The shared
 * arm rig serves as the source, whole or with one fault, together with a sprite file that the
 * packer checks its regions against.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/anim/SkeletonFixture.h"
#include "engine/assets/AssetPacker.h"
#include "tests/engine/assets/TemplateTestTypes.h"

namespace {

using engine::AssetJson;
using engine::AssetPacker;
using engine::PackSources;

// The two sprites that the rig's regions draw. Their names are what counts, so they need no
// shapes.
const char* const RigSprites = R"({"Torso": {"shapes": []}, "Arm": {"shapes": []}})";

PackSources RigSources(const AssetJson& rig, const char* sprites = RigSprites) {
    PackSources sources;
    sources.sprites.push_back({"Rig.json", AssetJson::parse(sprites)});
    sources.skeletons.push_back({"ArmRig", "Skeletons/ArmRig.json", rig});
    return sources;
}

TEST(SkeletonPackingTest, ACheckedSkeletonGoesIntoTheSpritePackage) {
    AssetPacker packer(assettest::TestRegistry());
    ASSERT_TRUE(packer.Pack(RigSources(skeletontest::ArmRigJson())));
    // The skeleton is stored under its name with its JSON unchanged.
    EXPECT_EQ(packer.SpritePackageJson()["skeletons"]["ArmRig"], skeletontest::ArmRigJson());
}

TEST(SkeletonPackingTest, FaultsNameTheSkeletonFile) {
    AssetJson concave = skeletontest::ArmRigJson();
    // Attachment 2 is ArmBox. Its third corner, (10, 10), now lies inside the triangle of the
    // other three, so the box is no longer convex.
    concave["skins"][0]["attachments"][2]["vertices"] = {0, 0, 50, 0, 10, 10, 0, 50};
    struct Case {
        PackSources sources;
        std::string expected;
    };
    // The first fault lies within the skeleton. In the second the skeleton is valid, but the
    // sprite file lacks Arm, which armSprite draws.
    const Case cases[] = {
        {RigSources(concave),
         "skeleton ArmRig (Skeletons/ArmRig.json): skeleton.skins[0].attachments[2].vertices"},
        {RigSources(skeletontest::ArmRigJson(), R"({"Torso": {"shapes": []}})"),
         "skeleton ArmRig (Skeletons/ArmRig.json): skin 'default' draws 'armSprite' with the unknown sprite "
         "'Arm'"},
    };
    for (const Case& c : cases) {
        AssetPacker packer(assettest::TestRegistry());
        EXPECT_FALSE(packer.Pack(c.sources));
        const auto& errors = packer.Errors();
        EXPECT_TRUE(
            std::any_of(errors.begin(), errors.end(),
                        [&](const std::string& e) { return e.find(c.expected) != std::string::npos; }))
            << c.expected << "\n got: " << (errors.empty() ? "nothing" : errors.front());
    }
}

TEST(SkeletonPackingTest, SkeletonFilesAreReadFromTheirFolderAmongTheSprites) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("skeleton-packing-" + std::to_string(getpid()));
    // Left empty, but there for ReadSources, which is given both folders.
    std::filesystem::create_directories(root / "Templates");
    std::filesystem::create_directories(root / "Sprites" / AssetPacker::SkeletonFolder);
    std::ofstream(root / "Sprites" / "Rig.json") << RigSprites;
    // As a temporary, the stream closes with this statement, before the folder is read.
    std::ofstream(root / "Sprites" / AssetPacker::SkeletonFolder / "ArmRig.json")
        << skeletontest::ArmRigJson();
    const PackSources sources = AssetPacker::ReadSources(root / "Templates", root / "Sprites");
    // The sources are already in memory, so the folder can go before the checks; a failing one
    // then leaves no files behind.
    std::filesystem::remove_all(root);
    ASSERT_EQ(sources.skeletons.size(), 1u);
    EXPECT_EQ(sources.skeletons[0].name, "ArmRig");
    // The skeleton file lies below the sprites folder but must not be taken for a sprite file too.
    ASSERT_EQ(sources.sprites.size(), 1u);
    EXPECT_EQ(sources.sprites[0].path, "Rig.json");
}

} // namespace
