#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/TemplatePackage.h"
#include "tests/engine/assets/TemplateTestTypes.h"

namespace {

// A package of one template "Hero" whose entry is the given JSON.
std::string PackageWithEntry(const std::string& entry) {
    return R"({"format": 1, "templates": {"Hero": )" + entry + "}}";
}

struct BadEntry {
    const char* name;
    std::string entry;
    const char* message;
};

// The message of the AssetError reading the package raises; anything else thrown fails the test.
std::string ErrorOf(const std::string& text, bool catalogueOnly) {
    try {
        if (catalogueOnly) {
            (void)engine::TemplatePackage::ReadCatalogue(text);
        } else {
            (void)engine::TemplatePackage::Parse(text, assettest::TestRegistry());
        }
    } catch (const engine::AssetError& error) {
        return error.what();
    }
    return {};
}

} // namespace

// Values of the wrong kind are named with their template in plain words, never as a bare JSON error, by
// both the full reader and the catalogue reader start-up lists names with.
TEST(TemplatePackageTest, AnEntryOfTheWrongKindIsNamedWithItsTemplate) {
    const BadEntry cases[] = {
        {"entry not an object", "[1, 2]", "template Hero: the entry must be an object, found array"},
        {"path a number", R"({"path": 7, "root": {}})",
         "template Hero: \"path\" must be a text, found number"},
        {"placeholder a text", R"({"path": "Hero.json", "placeholder": "yes", "root": {}})",
         "template Hero: \"placeholder\" must be true or false, found string"},
    };
    for (const BadEntry& bad : cases) {
        for (bool catalogueOnly : {false, true}) {
            EXPECT_EQ(ErrorOf(PackageWithEntry(bad.entry), catalogueOnly), bad.message)
                << bad.name << (catalogueOnly ? " (catalogue)" : "");
        }
    }
}

TEST(TemplatePackageTest, ARootNameThatIsNotATextIsNamedWithItsTemplate) {
    EXPECT_EQ(ErrorOf(PackageWithEntry(R"({"path": "Hero.json", "root": {"name": 3}})"), false),
              "template Hero: node .: name: expected a text");
}

TEST(TemplatePackageTest, AGoodEntryReadsItsPathAndPlaceholderFlag) {
    const std::string text = PackageWithEntry(R"({"path": "Hero.json", "placeholder": true, "root": {}})");
    const std::vector<engine::TemplatePackage::Entry> entries = engine::TemplatePackage::ReadCatalogue(text);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "Hero");
    EXPECT_EQ(entries[0].path, "Hero.json");
    EXPECT_TRUE(entries[0].placeholder);
    const engine::TemplatePackage package = engine::TemplatePackage::Parse(text, assettest::TestRegistry());
    ASSERT_NE(package.Find("Hero"), nullptr);
    EXPECT_EQ(package.Find("Hero")->Path(), "Hero.json");
    EXPECT_TRUE(package.Find("Hero")->IsPlaceholder());
}

// A format number far beyond an int (found by fuzzing) is another format, not a conversion out of range.
TEST(TemplatePackageTest, AFormatOfAnotherKindOrSizeIsAnotherFormat) {
    for (const char* format : {"1e100", "18888888888888888888888", "1.0", "\"1\"", "-1"}) {
        const std::string text = std::string(R"({"format": )") + format + R"(, "templates": {}})";
        for (bool catalogueOnly : {false, true}) {
            EXPECT_EQ(ErrorOf(text, catalogueOnly), "the template package has another format than 1")
                << format;
        }
    }
}
