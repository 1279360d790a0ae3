/*
 * Checks that text is loaded by a name relative to the asset root and without its extension, and
 * that a name which could lead out of the root is turned away. The tests that need files write
 * them through the fixture and then load them by name, while the name rules are tested directly,
 * without touching the disk.
 */
#include <gtest/gtest.h>

#include "TempAssetRoot.h"
#include "engine/assets/TextResources.h"

using engine::TextResources;

using TextResourcesTest = TempAssetRoot;

TEST(TextResourcesDefaultTest, RootIsTheBuildAssetFolder) {
    EXPECT_EQ(TextResources::Root(), std::filesystem::path(SPEARFIGHT_ASSET_DIR));
}

TEST_F(TextResourcesTest, LoadsByNameBelowTheRoot) {
    WriteFile(Root() / "Config" / "weapon.txt", "1,Spear\n");
    WriteFile(Root() / "Config" / "Enemy" / "1_1.txt", "a|b");
    EXPECT_EQ(TextResources::Load("Config/weapon"), "1,Spear\n");
    EXPECT_EQ(TextResources::Load("Config/Enemy/1_1"), "a|b");
}

TEST_F(TextResourcesTest, KeepsTheTextExactlyButDropsAByteOrderMark) {
    // The literal is split after the byte order mark because a hex escape takes in every hex digit
    // that follows, so the "1" would otherwise become part of \xBF.
    WriteFile(Root() / "Config" / "bom.txt", "\xEF\xBB\xBF"
                                             "1,\xE9\x95\xBF\xE7\x9F\x9B\r\n");
    EXPECT_EQ(TextResources::Load("Config/bom"), "1,\xE9\x95\xBF\xE7\x9F\x9B\r\n");
    WriteFile(Root() / "Config" / "empty.txt", "");
    EXPECT_EQ(TextResources::Load("Config/empty"), "");
}

TEST_F(TextResourcesTest, MissingResourceIsLoggedByName) {
    EXPECT_EQ(TextResources::Load("Config/nothing"), std::nullopt);
    EXPECT_TRUE(Logged("text resource Config/nothing missing"));
    // A folder of that name is not a resource.
    std::filesystem::create_directories(Root() / "Config" / "folder.txt");
    EXPECT_EQ(TextResources::Load("Config/folder"), std::nullopt);
}

TEST_F(TextResourcesTest, NamesLeavingTheRootAreRejectedEvenIfTheFileExists) {
    // The file lies beside the root and really exists, so an empty result cannot be put down to a
    // missing file.
    WriteFile(Folder() / "secret.txt", "outside");
    const std::string absolute = (Folder() / "secret").string();
    for (const std::string& name : {std::string("../secret"), std::string("Config/../../secret"), absolute}) {
        // Cleared for each name, so that the check below sees only what this load logged.
        engine::Log::ClearRecent();
        EXPECT_EQ(TextResources::Load(name), std::nullopt) << name;
        EXPECT_TRUE(Logged("text resource " + name + " rejected")) << name;
    }
}

TEST(TextResourcesNameTest, SafeNames) {
    // Dots matter only when they make up a whole segment, which is why "a..b" passes and ".." does
    // not.
    for (const char* name : {"Config/weapon", "Config/Enemy/1_1", "a..b", "x.y/z"}) {
        EXPECT_TRUE(TextResources::IsSafeName(name)) << name;
    }
    for (const char* name :
         {"", "/etc/passwd", "..", "../x", "a/../../x", "a/./b", "a//b", "a/", "a\\..\\b", "C:/x", "./a"}) {
        EXPECT_FALSE(TextResources::IsSafeName(name)) << name;
    }
    // The length is given because a view built from the pointer alone would end at the NUL and
    // hold just "a".
    EXPECT_FALSE(TextResources::IsSafeName(std::string_view("a\0b", 3)));
}
