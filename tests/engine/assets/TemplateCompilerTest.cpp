/*
 * Checks how JSON descriptions of node trees are compiled into templates. The tests build small
 * trees, pass them to the assettest helpers and compare either the error text or the compiled
 * nodes. Sprite names can be checked in two ways: during compiling when a sprite package is
 * supplied, or later through SpriteLinks. Node paths are written from the template's root, which
 * is itself ".".
 */
#include <gtest/gtest.h>

#include "tests/engine/assets/TemplateTestTypes.h"

using engine::AssetJson;

namespace {

// Builds a root with one Sample component around the given fields. Below it are Body, which has a
// SpecialMarker, and Body/Head, which has no components, so reference fields have both a fitting
// and an unfitting node to name. The parameter is a copy, so adding the type does not touch the
// caller's value.
AssetJson WithSample(AssetJson sampleFields) {
    sampleFields["type"] = "Sample";
    return AssetJson{
        {"components", AssetJson::array({sampleFields})},
        {"children", AssetJson::array({{{"name", "Body"},
                                        {"components", AssetJson::array({{{"type", "SpecialMarker"}}})},
                                        {"children", AssetJson::array({{{"name", "Head"}}})}}})}};
}

struct ErrorCase {
    const char* what;
    AssetJson root;
    // Only a part of the message; the full prefix with template and node is spelled out in some
    // cases and left out in the rest.
    const char* expected;
};

} // namespace

TEST(TemplateCompilerTest, RefusesWhatTheRegistryDoesNotKnowNamingTheTemplateNodeComponentAndField) {
    // Most cases spoil a single field of Sample. 3000000000 is whole but above the int limit of
    // 2147483647. "Head" fails although such a node exists, because its path from the root is
    // "Body/Head". List items are counted from 0, so the "x" in {1, "x"} is item 1.
    const ErrorCase cases[] = {
        {"unknown type",
         {{"components", {{{"type", "Nope"}}}}},
         "template T: node .: unknown component type \"Nope\""},
        {"unknown field", WithSample({{"Colour", 1}}),
         "template T: node .: component Sample: unknown field Colour"},
        {"int as fraction", WithSample({{"Count", 1.5}}),
         "component Sample: field Count: expected a whole number"},
        {"int out of range", WithSample({{"Count", 3000000000LL}}), "field Count: expected a whole number"},
        {"float as text", WithSample({{"Speed", "fast"}}), "field Speed: expected a number"},
        {"bool as number", WithSample({{"Flag", 1}}), "field Flag: expected true or false"},
        {"text as number", WithSample({{"Label", 3}}), "field Label: expected a text"},
        {"vec2 of three", WithSample({{"Offset", {1, 2, 3}}}), "field Offset: expected [x, y]"},
        {"vec3 of one", WithSample({{"Point", {1}}}), "field Point: expected [x, y] or [x, y, z]"},
        {"short colour", WithSample({{"Tint", "#12345"}}), "field Tint: expected a colour"},
        {"colour not hex", WithSample({{"Tint", "#12345g"}}), "field Tint: expected a colour"},
        {"unknown enumerator", WithSample({{"Temper", "Sad"}}), "field Temper: expected one of Calm, Angry"},
        {"bad list item", WithSample({{"Numbers", {1, "x"}}}),
         "field Numbers item 1: expected a whole number"},
        {"list as number", WithSample({{"Numbers", 1}}), "field Numbers: expected a list"},
        {"missing node", WithSample({{"Target", "Body/Nope"}}),
         "field Target: no node at path \"Body/Nope\""},
        {"path from the node", WithSample({{"Target", "Head"}}), "no node at path \"Head\""},
        {"node without the component", WithSample({{"MarkerRef", "Body/Head"}}),
         "field MarkerRef: node \"Body/Head\" has no Marker component"},
        {"bad reference in a list", WithSample({{"Parts", {"Body", "Legs"}}}),
         "field Parts item 1: no node at path"},
        {"refused by its check",
         {{"components", {{{"type", "Marker"}, {"Value", -1}}}}},
         "component Marker: field Value: must not be negative"},
        {"unknown sorting layer",
         {{"components", {{{"type", "SpriteRenderer"}, {"SortingLayer", "Sky"}}}}},
         "component SpriteRenderer: field SortingLayer: no sorting layer named Sky"},
        {"unknown node key", {{"colour", "red"}}, "template T: node .: unknown key \"colour\""},
        {"unnamed child", {{"children", {{{"active", true}}}}}, "node .: children: every child needs a name"},
        {"slash in a name", {{"children", {{{"name", "A/B"}}}}}, "every child needs a name"},
        {"twin children", {{"children", {{{"name", "A"}}, {{"name", "A"}}}}}, "two children named A"},
        {"unknown layer",
         {{"children", {{{"name", "A"}, {"layer", "Ghosts"}}}}},
         "node A: layer: no layer named"},
        {"bad position", {{"position", {1, "up"}}}, "node .: position: expected [x, y] or [x, y, z]"},
        {"component without type", {{"components", {{{"Count", 1}}}}}, "every component needs a \"type\""},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // CompileError gives an empty string for a template that compiles, so a tree accepted by
        // mistake fails here too.
        EXPECT_NE(assettest::CompileError(c.root).find(c.expected), std::string::npos)
            << assettest::CompileError(c.root);
    }
}

TEST(TemplateCompilerTest, ANodeMayGiveADeclaredTagOrTheDefaultOneUndeclared) {
    EXPECT_EQ(
        assettest::CompileError({{"tag", "Enemy"}, {"children", {{{"name", "A"}, {"tag", "Untagged"}}}}}),
        "");
}

TEST(TemplateCompilerTest, AcceptsAReferenceToADerivedComponentAndNullReferences) {
    EXPECT_EQ(assettest::CompileError(
                  WithSample({{"MarkerRef", "Body"}, {"Target", nullptr}, {"Picture", nullptr}})),
              "");
}

TEST(TemplateCompilerTest, ASpriteNameTheSpritesLackIsAnErrorWhenTheSpritesAreKnown) {
    engine::SpritePackage sprites;
    sprites.Add(assettest::Dot("Coin1"));
    // Passing the sprites makes the compiler look the name up at once. Without them, as in the
    // next test, an unknown name compiles and shows up only when linking.
    EXPECT_EQ(assettest::CompileError(WithSample({{"Picture", "Coin1"}}), &sprites), "");
    EXPECT_NE(assettest::CompileError(WithSample({{"Picture", "Coin2"}}), &sprites)
                  .find("component Sample: field Picture: no sprite named Coin2"),
              std::string::npos);
}

TEST(TemplateCompilerTest, SpriteNamesAreLinkedOnceTheSpritesArriveAndMissingOnesAreListed) {
    engine::SpriteLinks links;
    // Both names are only recorded in links at this point, so the template compiles although no
    // sprite exists yet.
    engine::Template compiled = assettest::Compile(
        {{"components",
          {{{"type", "Sample"}, {"Picture", "Coin1"}}, {{"type", "Sample"}, {"Picture", "Gem"}}}}},
        links);
    engine::SpritePackage sprites;
    sprites.Add(assettest::Dot("Coin1"));
    std::vector<std::string> missing = links.Link(sprites);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], "template T: no sprite named Gem");
    // Linking does not use up the records: both still count, the one that found Coin1 and the one
    // that missed Gem.
    EXPECT_EQ(links.Size(), 2u);
}

TEST(TemplateCompilerTest, FlattensNodesParentFirstWithPathsFromTheRoot) {
    engine::SpriteLinks links;
    engine::Template compiled = assettest::Compile(
        {{"children",
          {{{"name", "Body"}, {"children", {{{"name", "Head"}}, {{"name", "Arm"}}}}}, {{"name", "Shadow"}}}}},
        links);
    std::vector<std::string> paths;
    std::vector<int> parents;
    for (const auto& node : compiled.Nodes()) {
        paths.push_back(node.path);
        parents.push_back(node.parent);
    }
    // The order is depth first: Body's children come before its sibling Shadow.
    EXPECT_EQ(paths, (std::vector<std::string>{".", "Body", "Body/Head", "Body/Arm", "Shadow"}));
    // Each parent is an index into the same list, and -1 marks the root. Head and Arm point to 1,
    // which is Body, and Shadow points to 0. A parent's index is smaller than its child's, so one
    // forward pass can rely on the parent being there already.
    EXPECT_EQ(parents, (std::vector<int>{-1, 0, 1, 1, 0}));
    EXPECT_EQ(compiled.Nodes()[0].name, "T") << "the root takes the template's name";
}
