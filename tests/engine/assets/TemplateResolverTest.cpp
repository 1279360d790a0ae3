/*
 * Pins how a template and its chain of bases are flattened into one JSON tree, and which broken
 * inputs are refused. Each test builds its sources in memory, hands them to a resolver and
 * compares either the resolved tree or the text of the raised AssetError. Many cases derive from
 * one shared base tree, so a change to that tree shifts the paths, child positions and component
 * counts that the expectations rely on.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/TemplateResolver.h"

using engine::SourceJson;
using engine::TemplateSource;

namespace {

// The path follows from the name, so two sources made with one name also share a path until a test
// changes it.
TemplateSource Source(const std::string& name, const char* json) {
    return {name, "Test/" + name + ".json", SourceJson::parse(json)};
}

// Brain occurs once and can be matched by type alone, while the two Voice components can only be
// told apart by id. Body holds Head and Hat in that order, so a child added to Body lands at index
// 2.
const char* const Humanoid = R"({"root": {"name": "Humanoid", "tag": "Enemy", "components": [
      {"type": "Brain", "Speed": 1, "Range": 5},
      {"type": "Voice", "id": "low", "Pitch": 1},
      {"type": "Voice", "id": "high", "Pitch": 2}],
    "children": [
      {"name": "Body", "children": [{"name": "Head", "components": [{"type": "Sprite", "Name": "Face1"}]},
                                    {"name": "Hat"}]},
      {"name": "Shadow"}]}})";

// The message of the AssetError that resolving name raises; empty when it resolves.
std::string ResolveError(const std::vector<TemplateSource>& sources, const std::string& name) {
    // The resolver is built inside the try, so that an error raised by its constructor is reported
    // as well as one raised by Resolve.
    try {
        engine::TemplateResolver resolver(sources);
        resolver.Resolve(name);
    } catch (const engine::AssetError& error) {
        return error.what();
    }
    // A search for a message in an empty string finds nothing, so a case that unexpectedly
    // resolves fails its check.
    return "";
}

} // namespace

TEST(TemplateResolverTest, OverridesReplaceMergeAddAndRemoveByPath) {
    // The path "." addresses the root and the others join child names with slashes. Brain takes
    // Speed 3 and keeps Range 5, Bow matches no component and is appended, and the Voice with id
    // "high" goes while "low" stays.
    std::vector<TemplateSource> sources = {Source("Humanoid", Humanoid),
                                           Source("Archer", R"({"base": "Humanoid",
        "overrides": {
          ".": {"tag": "Archer", "components": [{"type": "Brain", "Speed": 3}, {"type": "Bow", "Pull": 9},
                                                {"id": "high", "remove": true}]},
          "Body/Head": {"position": [0, 4], "components": [{"type": "Sprite", "Name": "Face2"}]},
          "Body": {"children": [{"name": "Quiver", "active": false}, {"name": "Hat", "remove": true}]},
          "Shadow": {"remove": true}}})")};
    engine::TemplateResolver resolver(sources);
    SourceJson expected = SourceJson::parse(R"({"tag": "Archer", "components": [
          {"type": "Brain", "Speed": 3, "Range": 5},
          {"type": "Voice", "id": "low", "Pitch": 1},
          {"type": "Bow", "Pull": 9}],
        "children": [{"name": "Body", "children": [
          {"name": "Head", "components": [{"type": "Sprite", "Name": "Face2"}], "position": [0, 4]},
          {"name": "Quiver", "active": false}]}]})");
    EXPECT_EQ(resolver.Resolve("Archer"), expected) << resolver.Resolve("Archer").dump(2);
    // Archer removes Shadow, so finding both Body and Shadow here shows that the overrides worked
    // on a copy.
    EXPECT_EQ(resolver.Resolve("Humanoid")["children"].size(), 2u) << "the base itself is left alone";
}

TEST(TemplateResolverTest, BasesChainAndEachLevelAppliesItsOwnOverridesInOrder) {
    // The second override of GoldSwordman names a node that exists only once the first has renamed
    // Sword to GoldSword. The order of the source text must therefore survive parsing: sorted by
    // key, "Body/GoldSword" would come before "Body/Sword" and its path would not be found.
    std::vector<TemplateSource> sources = {
        Source("Humanoid", Humanoid),
        Source("Swordman",
               R"({"base": "Humanoid", "overrides": {"Body": {"children": [{"name": "Sword"}]}}})"),
        Source("GoldSwordman", R"({"placeholder": true, "base": "Swordman", "overrides": {
            "Body/Sword": {"name": "GoldSword"}, "Body/GoldSword": {"scale": [2, 2]}}})")};
    engine::TemplateResolver resolver(sources);
    const SourceJson& gold = resolver.Resolve("GoldSwordman");
    // Head and Hat fill indices 0 and 1, Swordman appends Sword at 2, and the rename keeps it in
    // that place.
    EXPECT_EQ(gold["children"][0]["children"][2],
              SourceJson::parse(R"({"name": "GoldSword", "scale": [2, 2]})"));
    EXPECT_FALSE(gold.contains("name")) << "the root is named after the template instantiated";
    EXPECT_TRUE(resolver.IsPlaceholder("GoldSwordman"));
    // The mark belongs to the template whose source gives it and does not spread to its base.
    EXPECT_FALSE(resolver.IsPlaceholder("Swordman"));
}

TEST(TemplateResolverTest, RefusesBrokenBasesAndOverridesNamingTheTemplate) {
    // The expected text is matched as a substring, so a case may leave out the leading template
    // name.
    struct Case {
        const char* what;
        std::vector<TemplateSource> sources;
        const char* expected;
    };
    const Case cases[] = {
        {"missing base",
         {Source("A", R"({"base": "Ghost"})")},
         "template A: base template Ghost does not exist"},
        {"cycle of two",
         {Source("A", R"({"base": "B"})"), Source("B", R"({"base": "A"})")},
         "template A: cycle of base templates: A -> B -> A"},
        {"own base", {Source("A", R"({"base": "A"})")}, "template A: cycle of base templates: A -> A"},
        {"no tree", {Source("A", R"({"placeholder": true})")}, "template A: needs \"root\" or \"base\""},
        {"root and base",
         {Source("H", Humanoid), Source("A", R"({"base": "H", "root": {}})")},
         "template A: \"root\" and \"base\" exclude each other"},
        {"unknown top-level key",
         {Source("A", R"({"root": {}, "extends": "H"})")},
         "template A: unknown key \"extends\""},
        {"override path",
         {Source("H", Humanoid), Source("A", R"({"base": "H", "overrides": {"Body/Arm": {}}})")},
         "template A: override \"Body/Arm\": no node at that path"},
        {"remove the root",
         {Source("H", Humanoid), Source("A", R"({"base": "H", "overrides": {".": {"remove": true}}})")},
         "override \".\": the root cannot be removed"},
        {"two components of a type",
         {Source("H", Humanoid),
          Source("A",
                 R"({"base": "H", "overrides": {".": {"components": [{"type": "Voice", "Pitch": 3}]}}})")},
         "template A: override \".\": component \"Voice\" matches 2 components: give them ids"},
        {"nothing to remove",
         {Source("H", Humanoid),
          Source(
              "A",
              R"({"base": "H", "overrides": {"Body": {"children": [{"name": "Tail", "remove": true}]}}})")},
         "template A: override \"Body\": child Tail: nothing to remove"},
        {"id of another type",
         {Source("H", Humanoid),
          Source("A",
                 R"({"base": "H", "overrides": {".": {"components": [{"id": "low", "type": "Brain"}]}}})")},
         "component id \"low\" is a \"Voice\", not a \"Brain\""},
        {"unknown override key",
         {Source("H", Humanoid), Source("A", R"({"base": "H", "overrides": {"Shadow": {"colour": 1}}})")},
         "override \"Shadow\": unknown key \"colour\""},
    };
    // The helper is asked for "A" each time, so the faulty template of a new case has to carry
    // that name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error = ResolveError(c.sources, "A");
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// C lies outside the cycle but its base leads into it. The message is headed by C, the template
// asked for, while the listed chain holds just the cycle itself, from A back to A.
TEST(TemplateResolverTest, ADerivedTemplateOfABrokenCycleFailsToo) {
    std::vector<TemplateSource> sources = {Source("A", R"({"base": "B"})"), Source("B", R"({"base": "A"})"),
                                           Source("C", R"({"base": "A"})")};
    EXPECT_NE(ResolveError(sources, "C").find("template C: cycle of base templates: A -> B -> A"),
              std::string::npos);
}

TEST(TemplateResolverTest, TwoFilesOfOneShortNameAreRefused) {
    std::vector<TemplateSource> sources = {Source("A", R"({"root": {}})"), Source("A", R"({"root": {}})")};
    // Both sources got the same path from the helper, so this turns them into two different files
    // that share the name A.
    sources[1].path = "Other/A.json";
    // The constructor itself must throw, as nothing is resolved here. The braces make a temporary;
    // with parentheses the statement would be read as declaring a variable called sources.
    EXPECT_THROW(engine::TemplateResolver{sources}, engine::AssetError);
}
